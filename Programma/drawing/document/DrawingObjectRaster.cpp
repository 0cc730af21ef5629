// The background picture of a drawing on the drawing surface: read from
// picture files of the image kit's formats, decoded for painting, faded and
// stretched under the drawing.

#include "drawing/document/DrawingObject.h"

#include "platform/gui/PictureTiff.h"

#include "drawing/render/DrawContext.h"

#include "core/ViewTransform.h"
#include "platform/Reporter.h"
#include "platform/StringTable.h"

#include <algorithm>

namespace {

constexpr unsigned IDS_IMPOSSIBLE_TO_OPEN_FILE = 63908;

}  // namespace

// Converts the file to TIFF bytes, then loads those. The second step is skipped when the first
// fails, and either failure shows one warning made of the path and the reason left in error.
bool CDrawingObject::LoadRasterImageFile(const char* path, double unitsPerPixel)
{
    std::vector<uint8_t> tiff;
    CString error;
    if (!ReadPictureAsTiff(path, tiff, error) || !LoadRasterImage(std::move(tiff), unitsPerPixel, path, &error)) {
        Reporter().ShowMessage(LoadResString(IDS_IMPOSSIBLE_TO_OPEN_FILE) + path + " (" + error + ")",
                               MessageKind::Warning);
        return false;
    }
    return true;
}

void CDrawingObject::RenderRasterImage(bool applyFade)
{
    GetRaster().RenderDisplay(applyFade, ShowsRasterGrey(), m_fileName);
}

void CDrawingObject::RefreshRasterBitmap(bool applyFade)
{
    // Colour 0 is what CRasterDisplay::Fade takes as unfaded, provided grey is off.
    CBackgroundRaster& raster = GetRaster();
    raster.FadeDisplay(applyFade ? raster.Stored().fadeColor : 0, ShowsRasterGrey());
}

void CDrawingObject::SetRasterImageGray(COLORREF colour)
{
    GetRaster().SetFade(colour, ShowsRasterGrey());
}

// A negative grey level selects the stored fade colour; others are clamped to 0..255 and used for
// all three channels, so 300 fades toward white.
bool CDrawingObject::PrepareRasterImage(int greyLevel)
{
    CBackgroundRaster& raster = GetRaster();
    if (!raster.RenderDisplay(true, ShowsRasterGrey(), m_fileName))
        return false;
    if (greyLevel != raster.m_appliedGrey) {
        const int level = std::clamp(greyLevel, 0, 255);
        raster.FadeDisplay(greyLevel < 0 ? raster.Stored().fadeColor : RgbColor(static_cast<uint8_t>(level), static_cast<uint8_t>(level), static_cast<uint8_t>(level)), ShowsRasterGrey());
        // The level is kept as asked, not as clamped: after 300 a second call with 300 matches and
        // skips the fade, which a stored 255 would not.
        raster.m_appliedGrey = greyLevel;
    }
    return true;
}

void CDrawingObject::DrawRasterImage(CDrawContext& context, int greyLevel)
{
    // Preparing comes last in the test, so nothing is decoded when there is no surface or view to
    // draw on.
    if (!context.Settings().dc || !context.Settings().view || !PrepareRasterImage(greyLevel))
        return;
    const CBackgroundRaster& raster = GetRaster();
    const CViewTransform& view = *context.Settings().view;
    const CBoundingBox& placement = raster.Stored().placement;
    // Offset first, then scale: left 10 with offset 4 and scale 2 lands at 12.
    const double x1 = (placement.left - view.offsetX) * view.scaleX;
    const double x2 = (placement.right - view.offsetX) * view.scaleX;
    const double y1 = (placement.top - view.offsetY) * view.scaleY;
    const double y2 = (placement.bottom - view.offsetY) * view.scaleY;
    // A negative scale swaps the edges. Sorting them restores left < right and top < bottom,
    // without which CRasterDisplay::Draw returns without drawing.
    raster.GetDisplay().Draw(*context.Settings().dc, {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)});
}
