#pragma once

#include "platform/widgets/View.h"

enum : int { MM_TEXT = 1 };
enum : int { SB_HORZ = 0, SB_VERT = 1 };

// A view with scroll bars over a drawing larger than its window: the total
// size, a page (one click beside the thumb) and a line (one arrow click).
class CScrollView : public CView {
public:
    bool Create(CMDIChildWnd& frame, CDocument& document) override;

    void SetScrollSizes(int mapMode, CSize total, CSize page, CSize line);
    int GetMapMode() const { return m_mapMode; }
    CSize GetTotalSize() const { return m_total; }
    CSize GetPageSize() const { return m_page; }
    CSize GetLineSize() const { return m_line; }
    // Scrolls the contents to the position (clamped to the total size).
    void ScrollToPosition(CPoint position);
    CPoint GetScrollPosition() const;
    // Moves one bar's thumb only; the contents stay.
    void SetScrollPos(int bar, int position, bool redraw = true);
    int GetScrollPos(int bar) const;

private:
    int m_mapMode = MM_TEXT;
    CSize m_total;
    CSize m_page;
    CSize m_line;
};
