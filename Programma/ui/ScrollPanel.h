#pragma once

#include "platform/widgets/MessageTarget.h"
#include "platform/widgets/ScrollBarWnd.h"

class CDC;

// Sent to the parent before the bars are laid out (wParam 0, lParam a
// CRecalcParentQuery*): a parent that lays its children out itself answers
// with the client area the panel is to scroll in.
constexpr UINT kRecalcParentMessage = 872;
struct CRecalcParentQuery {
    CRect client;
    bool answered = false;
};

// A plain child window that scrolls its contents in pixels, with sizes of
// its own, and that can be laid over a placeholder control of a dialog. A
// viewer derives from it and draws in OnDraw, moved by the scroll position.
class CScrollPanel : public CScrollBarWnd {
public:
    // Id 0 parks the panel out of sight (true). Otherwise false when the
    // panel has no parent or the parent no such control; else the panel
    // takes the control's rectangle and a total size of that less the bars.
    bool PlaceOverControl(UINT controlId);

    // A page of 0 is a tenth of the total, a line of 0 a tenth of the page.
    void SetScrollSizes(CSize total, CSize page = {}, CSize line = {});
    void GetScrollSizes(CSize& total, CSize& page, CSize& line) const;
    CSize GetTotalSize() const { return m_total; }
    CPoint GetScrollPosition() const;
    // Clamped to 0 and the scroll limits.
    void ScrollToPosition(CPoint position);
    // The client size with the room of the shown bars, and the bars' sizes;
    // true when the client is larger than the bars both ways.
    bool GetTrueClientSize(CSize& size, CSize& barSizes) const;
    // Takes the focus unless a list, combo box or slider has it, or the
    // panel or one of its siblings does.
    void TakeFocus();

protected:
    virtual void OnScroll(int bar, UINT code, int trackPosition);
    // False when nothing moved.
    virtual bool OnScrollBy(CSize amount);
    virtual void OnPrepareDC(CDC* dc);
    virtual void OnDraw(CDC* dc);

    void OnPaint() override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnHScroll(UINT code, int position) override;
    void OnVScroll(UINT code, int position) override;

private:
    void UpdateBars();
    // The parent's answer to kRecalcParentMessage, with the bars' sizes;
    // false when it gives none.
    bool AskParentForClient(CSize& size, CSize& barSizes) const;
    CSize ScrollLimit() const;

    CSize m_total;
    CSize m_page;
    CSize m_line;
    bool m_updatingBars = false;
};
