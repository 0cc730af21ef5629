#pragma once

#include "platform/ColorRef.h"
#include "platform/CString.h"
#include "platform/gui/CFont.h"
#include "platform/gui/CRect.h"

#include <vector>

class CDC;

// A small rounded box of text lines that the CAD and CAM views draw over
// their contents (read-outs near the cursor).
class CRoundInfoLabel {
public:
    CRoundInfoLabel();

    void SetFont(const char* face, int height, int weight, bool italic);
    // Width: the widest line plus a margin on each side; height: each line's
    // height plus the spacing above and below it; at (x, y).
    CRect GetRect(CDC& dc) const;
    // Nothing when hidden or without lines.
    void Draw(CDC& dc) const;
    // Where line i is written (its top left).
    CPoint LinePosition(CDC& dc, int line) const;

    std::vector<CString> m_lines;
    bool m_visible = true;
    COLORREF m_background = RgbColor(255, 255, 225);
    COLORREF m_border = RgbColor(0, 0, 0);
    int m_x = 0;
    int m_y = 0;
    int m_margin = 5;
    int m_spacing = 1;

private:
    // The height of a line of the selected font.
    int LineHeight(CDC& dc) const;

    CFont m_font;
};
