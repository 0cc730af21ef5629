#pragma once

#include "platform/widgets/TabCtrl.h"

class CMDIChildWnd;
class CMDIFrameWnd;

// A row of tabs over (or under) the document area, one per open document
// window with the window's title, the active window's tab selected. It is
// shown only from a minimum number of windows on. Choosing a tab activates
// its window, a double click maximises it, the right button opens its window
// menu.
class CMdiTabBar : public CTabCtrl {
public:
    enum Options : unsigned { top = 1, icons = 2, minimumTwo = 4 };
    static constexpr int kHeight = 28;
    static constexpr int kHeightWithIcons = 29;

    // Options bit 0 top, bit 1 icons, bit 2 shown only from two documents on.
    bool Create(CMDIFrameWnd& frame, unsigned options);
    // Follows the document windows: titles, new and closed windows, the
    // active one, and whether the bar is shown.
    void Update();
    void SetHidden(bool hidden);
    int GetMinimum() const { return m_minimum; }

protected:
    void OnSelChange() override;
    void OnLButtonDblClk(UINT flags, CPoint point) override;
    void OnContextMenu(CPoint screenPoint) override;

private:
    void UpdateVisibility();
    CMDIChildWnd* LiveFrame(int tab) const;

    CMDIFrameWnd* m_frame = nullptr;
    int m_minimum = 1;
    bool m_icons = false;
    bool m_top = true;
    bool m_hidden = false;
};
