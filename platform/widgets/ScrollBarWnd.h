#pragma once

#include "platform/widgets/Wnd.h"

#include <memory>

// Scroll-bar codes, as the bars report them.
enum : UINT {
    SB_LINEUP = 0,
    SB_LINEDOWN = 1,
    SB_PAGEUP = 2,
    SB_PAGEDOWN = 3,
    SB_THUMBPOSITION = 4,
    SB_THUMBTRACK = 5,
    SB_TOP = 6,
    SB_BOTTOM = 7,
};
enum : int { SB_HORIZONTAL = 0, SB_VERTICAL = 1 };

// Where the keyboard focus is, seen from a window.
enum class FocusHolder { Nobody, Self, ListComboOrSlider, Sibling, Other };

// A plain child window with a horizontal and a vertical scroll bar of its
// own, each shown or hidden by the window, which moves its contents itself.
// The client area is what the shown bars leave; the mouse wheel scrolls
// nothing.
class CScrollBarWnd : public CWnd {
public:
    CScrollBarWnd();
    ~CScrollBarWnd() override;

    bool Create(CWnd* parent, UINT id, const CRect& rect, bool visible);
    // The window with its bars, in the parent's client coordinates.
    void MoveWithBars(const CRect& rect, bool repaint = true);

    void ShowScrollBar(int bar, bool show);
    bool IsScrollBarShown(int bar) const;
    // Positions 0 to total - 1 with a page of the given size: the thumb
    // goes up to total - page.
    void SetScrollInfo(int bar, int total, int page, int position);
    void SetScrollPos(int bar, int position);
    int GetScrollPos(int bar) const;
    // Moves what the client shows by the amounts, repainting what comes in.
    void ScrollWindow(int dx, int dy);
    // Whether the window paints its background before each paint.
    void SetEraseBackground(bool erase);
    FocusHolder WhoHasFocus() const;

protected:
    // A bar was used: code and, for the thumb, the position it is at.
    virtual void OnHScroll(UINT code, int position);
    virtual void OnVScroll(UINT code, int position);

private:
    struct Area;
    std::unique_ptr<Area> m_area;
};
