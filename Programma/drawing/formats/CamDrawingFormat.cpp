/*
 * Supplies the parts of the drawing file format that are a CAM drawing's own: the setup record
 * before the curves, the toolpath list at the end and the limits on the unit scale. The write and
 * read methods form pairs and must store and fetch the same things in the same order.
 */
#include "drawing/formats/CamDrawingFormat.h"

#include "drawing/entities/TLXCurves.h"
#include "drawing/formats/DrawingFileSections.h"

#include "platform/Archive.h"

namespace {

constexpr double kMaxUnitScale = 1e-9;
// The finer cap that follows the extents of a CAM file being read.
constexpr double kMaxUnitScaleOnRead = 1e-8;

} // namespace

const char* CCamDrawingFormat::GetMagic() const
{
    return kCamFileMagic;
}

std::unique_ptr<CDrawingContents> CCamDrawingFormat::NewContents() const
{
    return std::make_unique<CCamDrawingContents>();
}

CCurveTolerance CCamDrawingFormat::ToleranceForFile(const CCurveTolerance& current, const CBoundingBox& extents) const
{
    // With false the extents always decide, even when the current factor is already larger.
    return current.AdaptedTo(extents, kMaxUnitScaleOnRead, false);
}

double CCamDrawingFormat::GetMaxUnitScale() const
{
    return kMaxUnitScale;
}

void CCamDrawingFormat::WriteHead(CArchive& ar, const CDrawingContents& contents) const
{
    CCamDrawingContents::Of(contents).setup.Write(*ar.GetFile());
}

bool CCamDrawingFormat::ReadHead(CFile& file, CArchive&, const CString&, CDrawingContents& into) const
{
    CCamDrawingSetup& setup = CCamDrawingContents::Of(into).setup;
    // A failed read returns before the curves' tolerance is touched.
    if (!setup.Read(file))
        return false;
    // The entities read next work to the drawing's own tolerance.
    into.curves->SetTolerance(setup.m_Tolerance);
    return true;
}

void CCamDrawingFormat::WriteEnd(CArchive& ar, const CDrawingContents& contents) const
{
    CCamDrawingContents::Of(contents).toolpaths.Write(ar);
}

bool CCamDrawingFormat::ReadEnd(CArchive& ar, CDrawingContents& into) const
{
    return CCamDrawingContents::Of(into).toolpaths.Read(ar);
}
