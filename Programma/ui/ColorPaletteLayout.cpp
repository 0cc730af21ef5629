#include "ui/ColorPaletteLayout.h"

namespace {

constexpr int kHueColumns = 24;
constexpr int kShadeRows = 10;
// The row of each shade 0-9.
constexpr int kRowOfShade[kShadeRows] = {4, 5, 3, 6, 2, 7, 1, 8, 0, 9};

CRect Cell(int left, int top, int width, int height) { return CRect{left, top, left + width, top + height}; }

}  // namespace

CRect CColorPaletteLayout::CellRect(int index) const
{
    const int cell = StandardCell();
    if (index >= 1 && index <= 9)
        return Cell(m_standard.left + (index - 1) * cell, m_standard.top, cell, cell);
    if (index >= 250 && index <= 255)
        return Cell(m_greys.left + (index - 250) * cell, m_greys.top, cell, cell);
    if (index >= 10 && index <= 249) {
        const int width = m_hues.Width() / kHueColumns;
        const int height = (m_hues.Height() - kHueGap) / kShadeRows;
        const int row = kRowOfShade[(index - 10) % 10];
        const int top = m_hues.top + row * height + (row > 4 ? kHueGap : 0);
        return Cell(m_hues.left + (index - 10) / 10 * width, top, width, height);
    }
    return CRect{};
}

CRect CColorPaletteLayout::SwatchRect(int index) const
{
    CRect cell = CellRect(index);
    if (cell.Width() <= 2 * kSwatchMargin || cell.Height() <= 2 * kSwatchMargin)
        return cell;
    return CRect{cell.left + kSwatchMargin, cell.top + kSwatchMargin, cell.right - kSwatchMargin,
                 cell.bottom - kSwatchMargin};
}

int CColorPaletteLayout::SwatchAt(CPoint point) const
{
    for (int index = 1; index < 256; ++index) {
        if (CellRect(index).PtInRect(point))
            return index;
    }
    return -1;
}
