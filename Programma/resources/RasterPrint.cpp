#include "resources/RasterPrint.h"

#include "resources/PrintTexts.h"

#include "drawing/entities/PrintAreaData.h"
#include "platform/gui/CBitmap.h"
#include "platform/gui/MemoryDC.h"
#include "platform/gui/RasterFile.h"

bool PrintToRasterFile(const char* path, const CPrintJob& job, const CPrintJob::Painter& paint,
                       CColorPalette* palette, CString& error)
{
    CPrintJob::RasterPage page;
    if (!job.GetRasterPage(page)) {
        error = PrintText(printtext::IDS_RASTER_TOO_BIG);
        return false;
    }
    CBitmap bitmap(page.width, page.height, 32);
    if (bitmap.IsEmpty()) {
        error = PrintText(printtext::IDS_RASTER_TOO_BIG);
        return false;
    }
    bitmap.Fill(RgbColor(255, 255, 255));
    {
        CMemoryDC dc(bitmap);
        job.DrawRaster(dc, paint, palette);
    }
    const CString name(path ? path : "");
    const int dot = name.ReverseFind('.');
    const CString extension = dot >= 0 ? name.Mid(dot + 1) : job.GetLayout().m_rasterFileType;
    return WriteRasterFile(path, extension, bitmap, job.GetLayout().m_rasterColours,
                           job.GetLayout().m_rasterResolution, error);
}
