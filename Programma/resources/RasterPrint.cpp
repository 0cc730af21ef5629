/*
 * Renders the raster page in horizontal bands, so memory holds one band and not the whole picture.
 * The page size comes from the job, the file is opened, one band bitmap is made and reused from
 * top to bottom, and Commit ends a complete run.
 */
#include "resources/RasterPrint.h"

#include "resources/PrintTexts.h"

#include "drawing/entities/PrintAreaData.h"
#include "drawing/styles/ColorPalette.h"
#include "platform/gui/CBitmap.h"
#include "platform/gui/MemoryDC.h"
#include "platform/gui/RasterFile.h"

#include <algorithm>

namespace {

constexpr int kBandAttempts = 50;
constexpr int kLeastBandRows = 10;

std::array<uint32_t, 256> PaletteTable(const CColorPalette* palette)
{
    const CColorPalette fallback;
    const CColorPalette& colours = palette ? *palette : fallback;
    std::array<uint32_t, 256> table{};
    for (int i = 0; i < 256; ++i) {
        const COLORREF c = colours.GetColor(i);
        // COLORREF keeps red in the low byte, while the table wants it in the third: pure red
        // 0x0000FF becomes 0xFF0000.
        table[size_t(i)] = uint32_t(GetRValue(c)) << 16 | uint32_t(GetGValue(c)) << 8 | uint32_t(GetBValue(c));
    }
    return table;
}

// The first band bitmap that can be made, halving the rows while none can.
CBitmap MakeBand(int width, int height, int& rows)
{
    for (int attempt = 0; attempt < kBandAttempts; ++attempt) {
        rows = CPrintJob::RasterBandHeight(width, height, attempt);
        // Gives up below ten rows, except that a page of 4 rows may have a band of 4.
        if (rows < std::min(kLeastBandRows, height))
            break;
        CBitmap band(width, rows, 32);
        if (!band.IsEmpty())
            return band;
    }
    rows = 0;
    return CBitmap();
}

}  // namespace

bool PrintToRasterFile(const char* path, const CPrintJob& job, const CPrintJob::Painter& paint,
                       CColorPalette* palette, CString& error)
{
    CPrintJob::RasterPage page;
    if (!job.GetRasterPage(page)) {
        error = PrintText(printtext::IDS_RASTER_TOO_BIG);
        return false;
    }
    const CString name(path ? path : "");
    const int dot = name.ReverseFind('.');
    const CString extension = dot >= 0 ? name.Mid(dot + 1) : job.GetLayout().m_rasterFileType;
    CRasterFile::Format format;
    format.width = page.width;
    format.height = page.height;
    format.colourMode = job.GetLayout().m_rasterColours;
    format.dotsPerInch = job.GetLayout().m_rasterResolution;
    format.palette = PaletteTable(palette);
    CRasterFile file;
    if (!file.Open(path, extension, format, error))
        return false;
    int rows = 0;
    CBitmap band = MakeBand(page.width, page.height, rows);
    if (band.IsEmpty()) {
        error = PrintText(printtext::IDS_RASTER_TOO_BIG);
        return false;
    }
    for (int top = 0; top < page.height; top += rows) {
        // The bitmap still holds the previous band, so it is made white again first.
        band.Fill(RgbColor(255, 255, 255));
        {
            // The inner block ends the memory DC before WriteRows reads the bitmap.
            CMemoryDC dc(band);
            job.DrawRaster(dc, paint, palette, top, rows);
        }
        // With 1000 rows and bands of 300, the last band starts at 900 and only 100 of its rows
        // are written.
        if (!file.WriteRows(band, std::min(rows, page.height - top), error))
            return false;
    }
    return file.Commit(error);
}
