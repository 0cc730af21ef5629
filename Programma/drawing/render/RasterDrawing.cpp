#include "drawing/render/RasterDrawing.h"

#include "drawing/render/DrawContext.h"
#include "drawing/render/GeometryDrawing.h"

#include "drawing/entities/CurveRasterData.h"
#include "drawing/entities/TLXCurve.h"

#include "core/Tolerances.h"
#include "core/Transform2D.h"
#include "core/ViewTransform.h"
#include "platform/Reporter.h"
#include "platform/StoredPath.h"
#include "platform/StringTable.h"
#include "platform/gui/MemoryDC.h"
#include "platform/gui/Picture.h"

#include <cmath>
#include <cstdlib>
#include <memory>

namespace {

constexpr int kSmallestDrawnPicture = 10;  // pixels
constexpr unsigned IDS_IMPOSSIBLE_TO_OPEN_FILE = 63908;

// The picture of the data: decoded from the embedded bytes or read from its
// file on first need, kept with the data, reported once when it fails.
CPicture& PictureOf(CCurveRasterData& data)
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
    data.m_decodedPicture = picture;
    return *picture;
}

// Marks a selected picture: every other pixel inverted.
void DrawSelectionStipple(CDC& dc, int left, int top, int right, int bottom)
{
    const CBrush previous = dc.SelectObject(CBrush::FromPattern({0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}));
    const COLORREF text = dc.SetTextColor(0);
    const COLORREF background = dc.SetBkColor(RgbColor(255, 255, 255));
    dc.PatBlt(std::min(left, right), std::min(top, bottom), std::abs(right - left), std::abs(bottom - top), PATINVERT);
    dc.SetTextColor(text);
    dc.SetBkColor(background);
    dc.SelectObject(previous);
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

void DrawRasterImage(CDrawContext& context, CTLXCurve& entity)
{
    auto* data = entity.GetKindDataAs<CCurveRasterData>();
    CDC& dc = *context.m_pDC;
    const CViewTransform& view = *context.m_pViewTransform;
    if (!data) {
        DrawGeometry(dc, view, entity.GetGeometry(1));
        return;
    }
    CPicture& picture = PictureOf(*data);
    const int hx = view.ToDeviceLengthX(data->m_width / 2);
    const int hy = view.ToDeviceLengthY(data->m_height / 2);
    int left = -hx, top = hy, right = hx, bottom = -hy;
    const bool placed = std::fabs(data->m_rotation) >= kAngleTolRad || (data->m_transform && !data->m_transform->IsIdentity());
    if (placed) {
        CTransform2D transform;
        transform.Rotate(data->m_rotation);
        if (data->m_transform)
            transform.Multiply(*data->m_transform);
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
    if (std::abs(right - left) > kSmallestDrawnPicture || std::abs(bottom - top) > kSmallestDrawnPicture)
        drawn = DrawRasterBitmap(dc, picture, left, top, right, bottom);
    if (entity.IsSelected())
        DrawSelectionStipple(dc, left, top, right, bottom);
    if (placed)
        context.ApplyWorldTransform();
    if (!drawn || entity.IsSelected())
        DrawGeometry(dc, view, entity.GetGeometry(1));
}
