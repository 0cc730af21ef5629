/*
 * Renders a symbol once into a bitmap filled with a key colour, then copies that bitmap to many
 * places with the key left out. Render draws large symbols reduced by a power of two and Stamp
 * multiplies the pixels back by the same factor. The cache in front of them looks a tile up by its
 * rendering parameters and renders it when there is no match.
 */
#include "drawing/render/SymbolTile.h"

#include "drawing/render/DrawContext.h"
#include "drawing/render/SymbolDrawing.h"

#include "drawing/styles/ColorPalette.h"

#include "core/ViewTransform.h"

#include "core/Tolerances.h"

#include <cmath>

namespace {

constexpr double kLargestTilePixels = 500.0;
// Beyond this a symbol is larger than any screen many times over.
constexpr double kLargestSymbolPixels = 1e6;
constexpr int kLargestStampPixels = 3000;
constexpr COLORREF kFirstKey = 0xfeffff;
constexpr size_t kMostCachedTiles = 16;

// A colour the symbol is not drawn in: none of the palette's, nor its own.
COLORREF PickKeyColor(const CColorPalette* palette, COLORREF drawn)
{
    // Counts down until neither the drawing colour nor a palette entry matches; a pixel drawn in
    // the key colour would become a hole when stamped.
    COLORREF key = kFirstKey;
    while (key == drawn || (palette && palette->ContainsColor(key)))
        --key;
    return key;
}

}  // namespace

bool CSymbolTile::Render(const CDrawContext& context, const CSymbol& symbol, double size, double angle,
                         COLORREF color, int lineWidth)
{
    // Written as a negated range so that a NaN size is refused too. Failures up to the bitmap
    // check leave an earlier tile untouched.
    if (!(size >= 1.0 && size <= kLargestSymbolPixels))
        return false;
    int factor = 1;
    // Size 1800 becomes 900, then 450, with factor 4; the bitmap is then 900 pixels square and
    // covers 3600 when stamped.
    while (size > kLargestTilePixels) {
        size /= 2.0;
        factor *= 2;
    }
    const int half = static_cast<int>(std::ceil(size));
    CBitmap bitmap(2 * half, 2 * half);
    if (bitmap.IsEmpty())
        return false;
    const COLORREF key = PickKeyColor(context.Resources().palette, color);
    bitmap.Fill(key);
    {
        // This context lives in its own block so that it has let go of the bitmap before m_source
        // selects it.
        CMemoryDC dc(bitmap);
        CViewTransform view;
        CDrawContext drawing;
        drawing.ChangeSettings().dc = &dc;
        drawing.ChangeSettings().view = &view;
        drawing.ChangeResources().palette = context.Resources().palette;
        drawing.ChangeResources().symbols = context.Resources().symbols;
        // One forced colour keeps the drawing to the colour that the key was chosen to avoid.
        drawing.ChangeSettings().forcedColor = color;
        drawing.SetForcedLineWidth(lineWidth);
        drawing.Begin();
        DrawSymbolInContext(drawing, symbol, half, half, size, angle);
        drawing.End();
        dc.Flush();
    }
    // The old context still holds the old bitmap, so it has to go before that bitmap is replaced.
    m_source.reset();
    m_bitmap = std::move(bitmap);
    m_source = std::make_unique<CMemoryDC>(m_bitmap);
    m_centre = half;
    m_factor = factor;
    m_key = key;
    return true;
}

void CSymbolTile::Stamp(CDC& dc, int x, int y)
{
    if (!m_source)
        return;
    CRect visible;
    if (dc.GetClipBox(visible) == NULLREGION)
        return;
    const int side = m_bitmap.GetWidth();
    const int left = x - m_centre * m_factor;
    const int top = y - m_centre * m_factor;
    const int extent = side * m_factor;
    if (left >= visible.right || top >= visible.bottom || left + extent <= visible.left ||
        top + extent <= visible.top)
        return;
    // Pieces of whole source pixels, so that their seams do not drift; only
    // those that can show are stamped.
    const int pieces = extent / kLargestStampPixels + 1;
    // An extent of 3600 from a 900 pixel bitmap makes 2 pieces, split at source pixel 450 and so
    // at device offset 1800. Each edge is computed from the whole side, so one piece ends exactly
    // where the next begins.
    for (int r = 0; r < pieces; ++r) {
        const int y0 = side * r / pieces, y1 = side * (r + 1) / pieces;
        if (y1 <= y0 || top + y0 * m_factor >= visible.bottom || top + y1 * m_factor <= visible.top)
            continue;
        for (int c = 0; c < pieces; ++c) {
            const int x0 = side * c / pieces, x1 = side * (c + 1) / pieces;
            if (x1 <= x0 || left + x0 * m_factor >= visible.right || left + x1 * m_factor <= visible.left)
                continue;
            dc.TransparentBlt(left + x0 * m_factor, top + y0 * m_factor, (x1 - x0) * m_factor, (y1 - y0) * m_factor,
                              m_source.get(), x0, y0, x1 - x0, y1 - y0, m_key);
        }
    }
}

CSymbolTile* CSymbolTileCache::Find(const CDrawContext& context, const CSymbol& symbol, double size, double angle,
                                    COLORREF color, int lineWidth)
{
    // The symbol is matched by address and the palette is not compared, so entries hold only while
    // both stay unchanged. A null tile is returned as a match, which keeps a failed rendering from
    // being tried again.
    for (Entry& entry : m_entries)
        if (entry.symbol == &symbol && ExactlyEqual(entry.size, size) && ExactlyEqual(entry.angle, angle) &&
            entry.color == color && entry.lineWidth == lineWidth)
            return entry.tile.get();
    auto tile = std::make_unique<CSymbolTile>();
    if (!tile->Render(context, symbol, size, angle, color, lineWidth))
        tile.reset();
    // Dropping the front entry destroys its tile, which is why a pointer from an earlier call may
    // no longer be used. A match does not move an entry, so age counts from rendering.
    if (m_entries.size() >= kMostCachedTiles)
        m_entries.pop_front();
    m_entries.push_back(Entry{&symbol, size, angle, color, lineWidth, std::move(tile)});
    return m_entries.back().tile.get();
}
