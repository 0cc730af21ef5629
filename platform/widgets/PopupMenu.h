#pragma once

#include "platform/CString.h"
#include "platform/widgets/Wnd.h"

#include <memory>

class QMenu;

// A context menu: items by command id, shown at a screen point until one is
// chosen or the menu is dismissed.
class CPopupMenu {
public:
    CPopupMenu();
    ~CPopupMenu();
    CPopupMenu(const CPopupMenu&) = delete;
    CPopupMenu& operator=(const CPopupMenu&) = delete;

    // check: -1 not a checked item, 0 clear, 1 checked.
    void AddItem(UINT id, const CString& text, bool enabled = true, int check = -1);
    void AddSeparator();
    // The chosen item's id; 0 when the menu was dismissed.
    UINT Track(CWnd& owner, CPoint screenPoint);

private:
    std::unique_ptr<QMenu> m_menu;
};
