/*
 * Copies, stores and converts the settings of a printing layout. Write and Read run the same field
 * list, Transfer, with a writer or a reader, so both directions keep one order. The page tiles
 * stay outside that list, but they follow the object's tolerance and are duplicated by CopyFrom.
 * The remaining methods turn the stored millimetre values into drawing units or dots, or ask the
 * platform for the page behind the stored printer settings.
 */
#include "drawing/entities/PrintAreaData.h"

#include "drawing/entities/TLXCurves.h"

#include "platform/PrinterPage.h"

#include <algorithm>

namespace {

constexpr double kInchesPerMm = 0.03937007874015748;

// The raw byte array is handed to the platform's GetPrinterPage, so the sizes must agree. Transfer
// also stores it byte by byte, so another size would change the record layout.
static_assert(CPrintAreaData::kDeviceModeBytes == kPrinterSettingsBytes);

// Adding 0.5 before the truncating cast rounds non-negative lengths to the nearest dot: 210 mm at
// 150 dots per inch is 1240.16, so 1240.
int Dots(double mm, double dotsPerMm)
{
    return static_cast<int>(mm * dotsPerMm + 0.5);
}

} // namespace

CPrintAreaData::CPrintAreaData() : m_pageTiles(std::make_unique<CTLXCurves>()) {}

// Defined here, where CTLXCurves is complete; the header only declares it, and unique_ptr needs
// the full type to delete the tiles.
CPrintAreaData::~CPrintAreaData() = default;

void CPrintAreaData::SetTolerance(double tolerance)
{
    CCurveKindData::SetTolerance(tolerance);
    if (m_pageTiles)
        m_pageTiles->SetTolerance(tolerance);
}

// The fields are listed by hand, so a new member has to be added here as well as in Transfer. The
// tolerance is not taken over: the new tile collection gets this object's own. Without the self
// check, replacing m_pageTiles would destroy the tiles about to be copied.
void CPrintAreaData::CopyFrom(const CPrintAreaData& other)
{
    if (&other == this)
        return;
    m_name = other.m_name;
    m_description = other.m_description;
    m_defaultFlag = other.m_defaultFlag;
    m_printFullDrawing = other.m_printFullDrawing;
    m_current = other.m_current;
    m_formatName = other.m_formatName;
    m_hideBoxGrips = other.m_hideBoxGrips;
    m_width = other.m_width;
    m_height = other.m_height;
    m_centre = other.m_centre;
    m_rotation = other.m_rotation;
    m_applyClipping = other.m_applyClipping;
    m_printCentered = other.m_printCentered;
    m_leftMargin = other.m_leftMargin;
    m_bottomMargin = other.m_bottomMargin;
    m_scale = other.m_scale;
    m_unitFactor = other.m_unitFactor;
    m_tileOverlapX = other.m_tileOverlapX;
    m_tileOverlapY = other.m_tileOverlapY;
    m_fanfold = other.m_fanfold;
    m_tileMarkers = other.m_tileMarkers;
    m_firstCellTopLeft = other.m_firstCellTopLeft;
    std::copy(std::begin(other.m_deviceMode), std::end(other.m_deviceMode), m_deviceMode);
    m_printOnRasterFile = other.m_printOnRasterFile;
    m_rasterFileName = other.m_rasterFileName;
    m_rasterFileType = other.m_rasterFileType;
    m_rasterColours = other.m_rasterColours;
    m_rasterResolution = other.m_rasterResolution;
    m_rasterMarginX = other.m_rasterMarginX;
    m_rasterMarginY = other.m_rasterMarginY;
    m_forceBlack = other.m_forceBlack;
    m_pageTiles = std::make_unique<CTLXCurves>();
    m_pageTiles->SetTolerance(GetTolerance());
    if (other.m_pageTiles)
        m_pageTiles->CopyAllFrom(*other.m_pageTiles);
}

void CPrintAreaData::Write(CArchive& ar) const
{
    CStoredFieldWriter io(ar);
    Transfer(*this, io);
}

void CPrintAreaData::Read(CArchive& ar)
{
    CStoredFieldReader io(ar);
    Transfer(*this, io);
}

// With 10 mm per drawing unit and a scale of 1 : 50, 200 mm on paper become 200 / 10 * 50 = 1000
// units. DrawingToPaper inverts this, so unit factor and scale must both be nonzero.
double CPrintAreaData::PaperToDrawingUnits(double value) const
{
    return value / m_unitFactor * m_scale;
}

double CPrintAreaData::DrawingToPaper(double value) const
{
    return value * m_unitFactor / m_scale;
}

bool CPrintAreaData::GetPrinterPage(double& width, double& height, bool& landscape) const
{
    if (m_printOnRasterFile == 1)
        return false;
    const CPrinterPage page = ::GetPrinterPage(m_deviceMode);
    width = page.widthMm;
    height = page.heightMm;
    landscape = page.landscape;
    return true;
}

void CPrintAreaData::GetSizesInDots(int& width, int& height, int& marginX, int& marginY) const
{
    const double dotsPerMm = m_rasterResolution * kInchesPerMm;
    width = Dots(m_width, dotsPerMm);
    height = Dots(m_height, dotsPerMm);
    marginX = Dots(m_rasterMarginX, dotsPerMm);
    marginY = Dots(m_rasterMarginY, dotsPerMm);
}
