#pragma once

#include "platform/gui/CRect.h"

// Where the colour dialog shows each palette entry: the nine standard
// colours 1-9 in a row of square cells (a ninth of its area wide), the six
// greys 250-255 in a row of the same cells, and the 240 shades 10-249 in a
// grid of 24 hue columns and 10 shade rows, the strongest shade just above
// the middle, with a 5-pixel gap below the fifth row. Index 0 is not shown.
class CColorPaletteLayout {
public:
    static constexpr int kHueGap = 5;
    // Between neighbouring swatches, room for the hover frame.
    static constexpr int kSwatchMargin = 2;

    CColorPaletteLayout(const CRect& standard, const CRect& greys, const CRect& hues)
        : m_standard(standard), m_greys(greys), m_hues(hues)
    {
    }

    // The cell of the index; empty for an index not shown.
    CRect CellRect(int index) const;
    // The swatch drawn inside its cell.
    CRect SwatchRect(int index) const;
    // The index whose cell holds the point; -1 for none (the gap included).
    int SwatchAt(CPoint point) const;

private:
    int StandardCell() const { return m_standard.Width() / 9; }

    CRect m_standard;
    CRect m_greys;
    CRect m_hues;
};
