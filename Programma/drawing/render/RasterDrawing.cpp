/*
 * Paints a raster entity: its picture is decoded once and cached with the data, stretched into a
 * device rectangle around the reference point, and marked with a stipple when selected. A rotated
 * or transformed picture is drawn around the origin under a temporary world transform, an upright
 * one at its device position. The outline stands in whenever the picture itself is not painted,
 * and also accompanies a selected one. The data's lock is held from before the decoding until the
 * drawing ends.
 */
#include "drawing/render/RasterDrawing.h"

#include "drawing/render/DrawContext.h"
#include "drawing/render/GeometryDrawing.h"
#include "drawing/render/ShownDeviceRect.h"

#include "drawing/entities/CurveRasterData.h"
#include "drawing/entities/TLXCurve.h"

#include "core/Tolerances.h"
#include "core/Transform2D.h"
#include "core/ViewTransform.h"
#include "platform/Reporter.h"
#include "platform/StoredPath.h"
#include "platform/StringTable.h"
#include "platform/gui/CRect.h"
#include "platform/gui/MemoryDC.h"
#include "platform/gui/Picture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>

namespace {

constexpr int kSmallestDrawnPicture = 10;  // pixels
constexpr unsigned IDS_IMPOSSIBLE_TO_OPEN_FILE = 63908;

// The picture of the data: decoded from the embedded bytes or read from its
// file on first need, kept with the data, reported once when it fails.
CPicture& PictureOf(const CCurveRasterData& data)
{
    if (auto kept = std::static_pointer_cast<CPicture>(data.m_decodedPicture))
        return *kept;
    auto picture = std::make_shared<CPicture>();
    CString error;
    const bool decoded = data.m_embedded ? DecodePicture(data.m_encodedPicture.data(), data.m_encodedPicture.size(),
                                                         *picture, error)
                                         : LoadPictureFile(StoredPathToNative(data.m_fileName.view()).c_str(), *picture, error);
    if (!decoded)
        Reporter().ShowMessage(LoadResString(IDS_IMPOSSIBLE_TO_OPEN_FILE) + data.m_fileName + " (" + error + ")",
                               MessageKind::Warning);
    else if (picture->pixels.GetHeight() > 0)
        data.m_aspect = double(picture->pixels.GetWidth()) / picture->pixels.GetHeight();
    // Kept after a failure too, so later redraws find the entry and neither decode nor report
    // again. The returned reference stays valid while the data holds this pointer.
    data.m_decodedPicture = picture;
    return *picture;
}

// Marks a selected picture: every other pixel inverted.
void DrawSelectionStipple(CDC& dc, int64_t left, int64_t top, int64_t right, int64_t bottom)
{
    CRect shown;
    if (!ShownDeviceRect(dc, std::min(left, right), std::min(top, bottom), std::max(left, right),
                         std::max(top, bottom), 1, shown))
        return;
    const CBrush previous = dc.SelectObject(CBrush::FromPattern({0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}));
    // Clear pattern bits take the text colour and set bits the background colour. PATINVERT
    // combines them by exclusive or, so black leaves a pixel alone and white inverts it.
    const COLORREF text = dc.SetTextColor(0);
    const COLORREF background = dc.SetBkColor(RgbColor(255, 255, 255));
    dc.PatBlt(shown.left, shown.top, shown.Width(), shown.Height(), PATINVERT);
    dc.SetTextColor(text);
    dc.SetBkColor(background);
    dc.SelectObject(previous);
}

bool FitsDevice(int64_t value)
{
    return value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max();
}

}  // namespace

void DrawTransparentBitmap(CDC& dc, CDC& source, int x, int y, int width, int height, COLORREF transparent)
{
    dc.TransparentBlt(x, y, width, height, &source, 0, 0, source.GetDeviceCaps(HORZRES),
                      source.GetDeviceCaps(VERTRES), transparent);
}

bool DrawRasterBitmap(CDC& dc, CPicture& picture, int left, int top, int right, int bottom)
{
    if (!picture.IsValid())
        return false;
    CBitmap& pixels = picture.pixels;
    CMemoryDC source(pixels);
    const int width = pixels.GetWidth();
    const int height = pixels.GetHeight();
    // A key colour takes precedence over alpha. It is stretched without averaging, since blended
    // pixels at the edges would no longer match the key and would show as a fringe.
    if (picture.hasKeyColor) {
        dc.SetStretchBltMode(COLORONCOLOR);
        DrawTransparentBitmap(dc, source, left, top, right - left, bottom - top, picture.keyColor);
    } else if (pixels.HasAlpha()) {
        dc.AlphaBlend(left, top, right - left, bottom - top, &source, 0, 0, width, height, 255, true);
    } else {
        dc.SetStretchBltMode(HALFTONE);
        dc.StretchBlt(left, top, right - left, bottom - top, &source, 0, 0, width, height, SRCCOPY);
    }
    return true;
}

void DrawRasterImage(CDrawContext& context, const CTLXCurve& entity)
{
    const auto* data = entity.GetKindDataAs<CCurveRasterData>();
    CDC& dc = *context.Settings().dc;
    const CViewTransform& view = *context.Settings().view;
    if (!data) {
        DrawGeometry(dc, view, entity.GetGeometry(1));
        return;
    }
    // The picture is decoded once and painted from (one painter at a time).
    const auto lock = data->m_drawingLock.Take();
    // The lock variable lives to the end of the function and so covers both the first decoding and
    // the painting from the shared pixels.
    CPicture& picture = PictureOf(*data);
    // In 64 bits: the device values saturate at the int32 range.
    const int64_t hx = view.ToDeviceLengthX(data->m_width / 2);
    const int64_t hy = view.ToDeviceLengthY(data->m_height / 2);
    // The rectangle starts centred on zero, the reference point being the picture's centre. With
    // hx = 100 it spans -100 to 100; an upright picture at device x 250 then spans 150 to 350.
    int64_t left = -hx, top = hy, right = hx, bottom = -hy;
    const bool placed = std::fabs(data->m_rotation) >= kAngleTolRad || (data->m_transform && !data->m_transform->IsIdentity());
    if (placed) {
        CTransform2D transform;
        transform.Rotate(data->m_rotation);
        if (data->m_transform)
            transform.Multiply(*data->m_transform);
        // The world transform now carries the position, so the rectangle is left centred on zero.
        context.SetTextTransform(data->m_reference.x, data->m_reference.y, transform);
    } else {
        const int x = view.ToDeviceX(data->m_reference.x);
        const int y = view.ToDeviceY(data->m_reference.y);
        left += x;
        right += x;
        top += y;
        bottom += y;
    }
    bool drawn = false;
    // Either edge may be the larger, hence abs. Saturated edges of -2147483647 and 2147483647 give
    // a width of 4294967294, which would overflow 32 bits.
    const int64_t width = std::abs(right - left);
    const int64_t height = std::abs(bottom - top);
    // A picture too large for the device's sizes is shown by its outline.
    const bool fits = std::max(width, height) <= std::numeric_limits<int32_t>::max() &&
                      FitsDevice(left) && FitsDevice(top) && FitsDevice(right) && FitsDevice(bottom);
    // One side over the limit is enough: a 200 by 4 strip is painted, while a 10 by 10 picture
    // shows as its outline.
    if (fits && (width > kSmallestDrawnPicture || height > kSmallestDrawnPicture))
        drawn = DrawRasterBitmap(dc, picture, int32_t(left), int32_t(top), int32_t(right), int32_t(bottom));
    // Comes before the view's transform is restored, so that the stipple turns with the picture.
    if (entity.IsSelected())
        DrawSelectionStipple(dc, left, top, right, bottom);
    // The outline below is given in the view's own coordinates, so the picture's transform must be
    // gone by then.
    if (placed)
        context.ApplyWorldTransform();
    if (!drawn || entity.IsSelected())
        DrawGeometry(dc, view, entity.GetGeometry(1));
}
