/*
 * Draws the job page by page into a temporary PDF and commits it to the given path only after the
 * last page succeeded.
 */
#include "resources/PdfPrint.h"

#include "platform/SafeFileWriter.h"
#include "platform/gui/PdfDC.h"

bool PrintToPdf(const char* path, const CPrintJob& job, const CPrintJob::Painter& paint, CColorPalette* palette)
{
    if (job.GetFault() != CPrintArea::Fault::None)
        return false;
    try {
        CSafeFileWriter file(path);
        bool ok = true;
        {
            // This inner block destroys the dc before Commit, so the PDF is no longer being
            // written when it replaces the target.
            CPdfDC dc(file.GetTempPath(), job.GetPageWidthMm(), job.GetPageHeightMm(), kPdfDotsPerInch);
            ok = dc.IsOpen();
            for (int page = 1; ok && page <= job.CountPages(); ++page) {
                if (page > 1)
                    ok = dc.NewPage();
                if (ok)
                    job.DrawPage(dc, page, kPdfDotsPerInch, kPdfDotsPerInch, paint, palette);
            }
        }
        if (!ok)
            return false;
        file.Commit();
        return true;
    } catch (const CFileException&) {
        return false;
    }
}
