/*
 * Finds how tall a face really draws by painting "Pp" on a bitmap and looking for the first inked
 * row from above and from below; the font-factor map is given this function to call.
 */
#include "core/gui/FontSizeFactor.h"

#include "core/StringMapFile.h"
#include "core/gui/DibSection.h"
#include "platform/gui/MemoryDC.h"

namespace {

constexpr int kWidth = 700;
constexpr int kHeight = 500;
constexpr int kNominalHeight = 300;
constexpr COLORREF kInk = RgbColor(0, 0, 0);

bool RowHasInk(const CBitmap& bitmap, int row)
{
    for (int x = 0; x < kWidth; ++x)
        if (bitmap.GetPixel(x, row) == kInk)
            return true;
    return false;
}

}  // namespace

double MeasureFontSizeFactor(const CString& faceName)
{
    // One bit per pixel leaves no grey edges, so RowHasInk can compare with the ink colour
    // exactly.
    CBitmap bitmap = CreateDibSection(kWidth, kHeight, 1);
    if (bitmap.IsEmpty())
        return 1.0;
    bitmap.Fill(RgbColor(255, 255, 255));
    {
        CMemoryDC dc(bitmap);
        LOGFONT description;
        description.lfHeight = -kNominalHeight;
        description.lfWeight = FW_THIN;
        SetFaceName(description, faceName);
        dc.SelectObject(CFont(description));
        dc.SetTextColor(kInk);
        dc.SetBkMode(TRANSPARENT);
        dc.TextOut(0, 0, "Pp");
    }
    int top = kHeight;
    for (int row = 0; row < kHeight; ++row)
        if (RowHasInk(bitmap, row)) {
            top = row + 1;
            break;
        }
    int bottom = -1;
    for (int row = kHeight - 1; row >= 0; --row)
        if (RowHasInk(bitmap, row)) {
            bottom = row - 1;
            break;
        }
    // Ink in rows 50 to 349 gives top 51, bottom 348 and 297, so the factor is about 1.01. Without
    // ink this is -1 - 500, and the result is 1.
    const int inked = bottom - top;
    return inked > 0 && inked < kHeight ? double(kNominalHeight) / inked : 1.0;
}

void InstallFontSizeMeasurer()
{
    g_FontSizeCorrections.SetMeasurer(MeasureFontSizeFactor);
}
