#include "drawing/render/LayerStateStrip.h"

#include "drawing/render/StylePreviews.h"

#include "drawing/entities/TLXLayer.h"

#include "platform/gui/MemoryDC.h"

#include <array>

namespace {

constexpr COLORREF kWindowColor = RgbColor(255, 255, 255);
constexpr COLORREF kInk = RgbColor(0, 0, 0);
constexpr COLORREF kCleared = RgbColor(160, 160, 160);
constexpr COLORREF kBulb = RgbColor(255, 220, 0);
constexpr COLORREF kAdd = RgbColor(0, 160, 0);
constexpr COLORREF kLock = RgbColor(200, 150, 0);
constexpr COLORREF kSnap = RgbColor(0, 90, 220);
constexpr COLORREF kCurrent = RgbColor(0, 160, 0);
constexpr int kSwatchInset = 3;

// Each picture drawn into the cell whose left edge is x.
void Outline(CDC& dc, COLORREF color)
{
    dc.SelectObject(CPen(PS_SOLID, 1, color));
}

void Fill(CDC& dc, COLORREF color)
{
    dc.SelectObject(CBrush(color));
}

// A bulb, lit or dark.
void DrawOn(CDC& dc, int x, bool set)
{
    Outline(dc, set ? kInk : kCleared);
    Fill(dc, set ? kBulb : kWindowColor);
    dc.Ellipse(x + 5, 2, x + 15, 12);
    dc.Rectangle(x + 8, 12, x + 12, 17);
}

// A plus sign, or a bar when nothing new goes onto the layer.
void DrawAdd(CDC& dc, int x, bool set)
{
    Fill(dc, set ? kAdd : kCleared);
    Outline(dc, set ? kAdd : kCleared);
    dc.Rectangle(x + 4, 8, x + 16, 12);
    if (set)
        dc.Rectangle(x + 8, 4, x + 12, 16);
}

// A padlock, its shackle closed or swung open.
void DrawLock(CDC& dc, int x, bool set)
{
    Outline(dc, set ? kInk : kCleared);
    Fill(dc, set ? kLock : kWindowColor);
    dc.Rectangle(x + 4, 9, x + 16, 18);
    const int shackle = set ? x + 6 : x + 10;
    dc.Arc(shackle, 2, shackle + 8, 12, shackle + 8, 7, shackle, 7);
    dc.MoveTo(shackle, 7);
    dc.LineTo(shackle, 9);
    if (set) {
        dc.MoveTo(shackle + 7, 7);
        dc.LineTo(shackle + 7, 9);
    }
}

// A closed shape of cell coordinates, moved to the cell at x.
template <size_t N>
void Shape(CDC& dc, int x, const CPoint (&points)[N], COLORREF outline, COLORREF fill)
{
    CPoint placed[N];
    for (size_t i = 0; i < N; ++i)
        placed[i] = CPoint{x + points[i].x, points[i].y};
    Outline(dc, outline);
    Fill(dc, fill);
    dc.Polygon(placed, static_cast<int>(N));
}

// A pointer arrow.
void DrawSelect(CDC& dc, int x, bool set)
{
    static const CPoint arrow[] = {{5, 2}, {5, 16}, {9, 12}, {12, 18}, {14, 17}, {11, 11}, {16, 11}};
    Shape(dc, x, arrow, set ? kInk : kCleared, set ? kInk : kWindowColor);
}

// An open box with a filled one over it, both in the colour.
void OpenAndFilled(CDC& dc, int x, COLORREF color, const CRect& open, const CRect& filled)
{
    Outline(dc, color);
    Fill(dc, kWindowColor);
    dc.Rectangle(x + open.left, open.top, x + open.right, open.bottom);
    Fill(dc, color);
    dc.Rectangle(x + filled.left, filled.top, x + filled.right, filled.bottom);
}

// A snap marker: a square around a point.
void DrawSnap(CDC& dc, int x, bool set)
{
    OpenAndFilled(dc, x, set ? kSnap : kCleared, CRect{4, 4, 16, 16}, CRect{8, 8, 12, 12});
}

// A printer with a sheet, crossed out when the layer is not printed.
void DrawPrint(CDC& dc, int x, bool set)
{
    OpenAndFilled(dc, x, set ? kInk : kCleared, CRect{6, 2, 14, 9}, CRect{3, 9, 17, 16});
    if (!set) {
        Outline(dc, RgbColor(200, 0, 0));
        dc.MoveTo(x + 2, 2);
        dc.LineTo(x + 18, 18);
    }
}

// A tick.
void DrawCurrent(CDC& dc, int x)
{
    static const CPoint tick[] = {{3, 10}, {8, 15}, {17, 4}, {8, 12}};
    Shape(dc, x, tick, kCurrent, kCurrent);
}

}  // namespace

CBitmap DrawLayerStateIcons(const CTLXLayer& layer, const CColorPalette& palette, bool current)
{
    CBitmap strip(kLayerStripWidth, kLayerStateCell);
    if (strip.IsEmpty())
        return strip;
    strip.Fill(kWindowColor);
    CMemoryDC dc(strip);
    using Picture = void (*)(CDC&, int, bool);
    const std::array<std::pair<Picture, bool>, 6> states = {{{DrawOn, layer.m_on != 0},
                                                              {DrawAdd, layer.m_add != 0},
                                                              {DrawLock, layer.m_lock != 0},
                                                              {DrawSelect, layer.IsSelectable() != 0},
                                                              {DrawSnap, layer.IsSnappable() != 0},
                                                              {DrawPrint, layer.m_print != 0}}};
    for (size_t i = 0; i < states.size(); ++i)
        states[i].first(dc, static_cast<int>(i) * kLayerStateCell, states[i].second);
    CBitmap swatch = MakeSwatchBitmap(palette, layer.m_color, kLayerStateCell, kLayerStateCell, kSwatchInset, true);
    if (!swatch.IsEmpty()) {
        CMemoryDC source(swatch);
        dc.BitBlt(6 * kLayerStateCell, 0, kLayerStateCell, kLayerStateCell, &source, 0, 0, SRCCOPY);
    }
    if (current)
        DrawCurrent(dc, 7 * kLayerStateCell);
    dc.Flush();
    return strip;
}
