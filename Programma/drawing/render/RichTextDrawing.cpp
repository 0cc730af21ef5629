/*
 * Draws a block of formatted text as a bitmap stretched into its box. DrawMetafileText places the
 * box, fills it if opaque and asks EnsureRendering for the picture, which in turn gets the block
 * converted from RTF to HTML by RenderingOf. Conversion happens once per block and painting once
 * per size, both kept in the entity's data, so they run under its drawing lock. Without a picture
 * the outline is drawn instead.
 */
#include "drawing/render/RichTextDrawing.h"

#include "drawing/render/DrawContext.h"
#include "drawing/render/GeometryDrawing.h"
#include "drawing/render/TextDrawing.h"

#include "drawing/entities/CurveMetafileTextData.h"
#include "drawing/entities/TLXCurve.h"

#include "core/Tolerances.h"
#include "core/Transform2D.h"
#include "core/ViewTransform.h"
#include "platform/RtfConverter.h"
#include "platform/gui/CDC.h"
#include "platform/gui/MemoryDC.h"
#include "platform/gui/RichTextRenderer.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>

namespace {

// Box sides are twice a whole half size and so even: 6 is the first that gets text, and one such
// side is enough.
constexpr int kLeastRenderedPixels = 5;
// Larger boxes are rendered at this size and stretched.
constexpr int kMostRenderedPixels = 2048;

// What a block looks like at one size of its box.
struct CRichTextRendering
{
    // Means that conversion was tried, not that it worked; isRtf holds the result.
    bool converted = false;
    bool isRtf = false;
    std::string html;
    // The first request always differs from these start values, because it is for at least one
    // pixel each way.
    int keyWidth = -1, keyHeight = -1;
    int width = 0, height = 0;
    CBitmap picture;
};

CRichTextRendering& RenderingOf(const CCurveMetafileTextData& data)
{
    if (!data.m_rendering)
        data.m_rendering = std::make_shared<CRichTextRendering>();
    auto& rendering = *static_cast<CRichTextRendering*>(data.m_rendering.get());
    if (!rendering.converted) {
        rendering.converted = true;
        const std::string_view bytes(reinterpret_cast<const char*>(data.m_richText.data()), data.m_richText.size());
        rendering.isRtf = ConvertRtfToHtml(bytes, rendering.html);
    }
    return rendering;
}

// The clamp keeps the conversion to int defined for huge values; infinities and NaN become 0.
int Truncated(double value)
{
    return std::isfinite(value) ? int(std::clamp(value, -1e9, 1e9)) : 0;
}

// The block laid out on a page of the box's size in millimetres over the
// text scale, painted at the pixels it is shown at.
CBitmap* EnsureRendering(CDrawContext& context, const CCurveMetafileTextData& data, int width, int height)
{
    CRichTextRendering& rendering = RenderingOf(data);
    if (!rendering.isRtf)
        return nullptr;
    // A larger scale means a smaller page for the same pixels, and so larger text: a box 400 units
    // long on the device at scale 2 is laid out on 200. Tiny, negative or non-finite scales count
    // as 1.
    const double textScale = data.m_textScale > kLengthTolMm && std::isfinite(data.m_textScale) ? data.m_textScale : 1.0;
    const int keyWidth = Truncated(context.ToDeviceLength(data.m_width) / textScale);
    const int keyHeight = Truncated(context.ToDeviceLength(data.m_height) / textScale);
    // Each side is capped by itself, so 3000 by 500 is painted at 2048 by 500 and the caller
    // stretches it back.
    width = std::min(width, kMostRenderedPixels);
    height = std::min(height, kMostRenderedPixels);
    if (keyWidth != rendering.keyWidth || keyHeight != rendering.keyHeight || width != rendering.width ||
        height != rendering.height) {
        rendering.picture = RenderRichText(rendering.html, keyWidth, keyHeight, width, height);
        rendering.keyWidth = keyWidth;
        rendering.keyHeight = keyHeight;
        rendering.width = width;
        rendering.height = height;
        data.m_cachedWidth = keyWidth;
        data.m_cachedHeight = keyHeight;
    }
    // An empty picture is remembered with its size as well, so a failure is not tried again until
    // the size changes. The pointer leads into the kept rendering and holds only until the next
    // remake.
    return rendering.picture.IsEmpty() ? nullptr : &rendering.picture;
}

// The margin is a percentage taken off each side: 10 on a box of 200 by 100 leaves 160 by 80. The
// cap of 49 keeps opposite edges from crossing.
CRect Shrunk(const CRect& box, double marginPercent)
{
    const double margin = std::isfinite(marginPercent) ? std::clamp(marginPercent, 0.0, 49.0) / 100.0 : 0.0;
    const int dx = int((box.right - box.left) * margin);
    const int dy = int((box.bottom - box.top) * margin);
    return CRect{box.left + dx, box.top + dy, box.right - dx, box.bottom - dy};
}

}  // namespace

void DrawMetafileText(CDrawContext& context, const CTLXCurve& entity)
{
    const auto* data = entity.GetKindDataAs<CCurveMetafileTextData>();
    if (!data)
        return;
    CDC& dc = *context.Settings().dc;
    const CViewTransform& view = *context.Settings().view;
    // The vertical scale may be negative, so the sign is dropped to keep the box upright.
    const int halfWidth = std::abs(Truncated(view.scaleX * data->m_width / 2.0));
    const int halfHeight = std::abs(Truncated(view.scaleY * data->m_height / 2.0));
    const bool placed = std::fabs(data->m_rotation) > kAngleTolRad ||
                        (data->m_transform && !data->m_transform->IsIdentity());
    CRect box;
    // A turned block is drawn around the origin and moved to its centre by the text transform; any
    // other is placed directly in device coordinates.
    if (placed) {
        CTransform2D placement;
        placement.Rotate(data->m_rotation);
        if (data->m_transform)
            placement.Multiply(*data->m_transform);
        context.SetTextTransform(data->m_centreX, data->m_centreY, placement);
        box = CRect{-halfWidth, -halfHeight, halfWidth, halfHeight};
    } else {
        const int x = view.ToDeviceX(data->m_centreX);
        const int y = view.ToDeviceY(data->m_centreY);
        box = CRect{x - halfWidth, y - halfHeight, x + halfWidth, y + halfHeight};
    }
    if (data->m_opaque)
        dc.FillRect(box, CBrush(RgbColor(255, 255, 255)));
    const int width = box.right - box.left;
    const int height = box.bottom - box.top;
    bool rendered = false;
    if (width > kLeastRenderedPixels || height > kLeastRenderedPixels) {
        const CRect inner = Shrunk(box, data->m_margin);
        const int innerWidth = inner.right - inner.left;
        const int innerHeight = inner.bottom - inner.top;
        // The rendering is remade in place and painted from (one painter at a time).
        const auto lock = data->m_drawingLock.Take();
        if (innerWidth > 0 && innerHeight > 0)
            if (CBitmap* picture = EnsureRendering(context, *data, innerWidth, innerHeight)) {
                CBitmap& source = *picture;
                CMemoryDC sourceDC(source);
                dc.AlphaBlend(inner.left, inner.top, innerWidth, innerHeight, &sourceDC, 0, 0, source.GetWidth(),
                              source.GetHeight(), 255, true);
                rendered = true;
            }
    }
    // The mark uses the box, which may be relative to the text transform, so it must come before
    // the context's own transform is applied for the outline.
    if (entity.IsSelected())
        MarkSelectedRect(dc, box);
    context.ApplyWorldTransform();
    if (!rendered || entity.IsSelected())
        DrawGeometry(dc, view, entity.GetGeometry(1));
}
