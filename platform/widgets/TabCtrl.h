#pragma once

#include "platform/widgets/Wnd.h"

#include <cstdint>

// A row of tabs, each with a text and a value of the caller's.
class CTabCtrl : public CWnd {
public:
    // Tabs on top or at the bottom; the control never takes the focus.
    bool Create(CWnd* parent, UINT id, bool tabsAtBottom);

    int GetItemCount() const;
    int InsertItem(int index, const char* text, intptr_t param);
    bool DeleteItem(int index);
    void DeleteAllItems();
    CString GetItemText(int index) const;
    bool SetItemText(int index, const char* text);
    intptr_t GetItemParam(int index) const;
    int GetCurSel() const;
    // Changes the selection without OnSelChange.
    int SetCurSel(int index);
    // The tab under a client point, -1 for none.
    int HitTest(CPoint point) const;
    CRect GetItemRect(int index) const;

protected:
    // The user selected another tab.
    virtual void OnSelChange();

private:
    bool m_settingSelection = false;
};
