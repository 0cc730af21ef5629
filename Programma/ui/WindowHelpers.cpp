/*
 * Gathers independent window helpers: stored toolbar visibility, placing of large sheets, a
 * percent list, and measuring of child controls. Apart from the shell globals that
 * PlaceSheetWindow reads, they share no state.
 */
#include "ui/WindowHelpers.h"

#include "ui/ShellGlobals.h"
#include "core/IniFile.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/SystemMetrics.h"
#include "platform/widgets/WinApp.h"
#include "platform/widgets/MDIFrameWnd.h"
#include "platform/widgets/Wnd.h"

#include <algorithm>
#include <cstdio>

int IsToolbarShown(unsigned barNumber)
{
    CIniFile ini;
    // Bar 3 is looked up as "ShowToolbar#3"; SetToolbarShown must build the same key.
    return ini.GetInt("Toolbars", CString::Formatted("ShowToolbar#%i", int(barNumber)), 1);
}

void SetToolbarShown(unsigned barNumber, int shown)
{
    CIniFile ini;
    ini.WriteInt("Toolbars", CString::Formatted("ShowToolbar#%i", int(barNumber)), shown);
}

void PlaceSheetWindow(CWnd* window)
{
    if (!window || !window->IsWindow())
        return;
    // The stored rectangle is used only while the main window is neither maximised nor minimised.
    if (g_LimitDialogSize && !g_MainWindowNotRestored) {
        window->MoveWindow(g_MainWindowRect);
        return;
    }
    int width = GetSystemMetrics(SM_CXFULLSCREEN);
    int height = GetSystemMetrics(SM_CYFULLSCREEN);
    if (const CMDIFrameWnd* main = AfxGetMainWnd(); main && main->IsWindow()) {
        CRect frame;
        main->GetWindowRect(frame);
        width = std::max(width, frame.Width());
        height = std::max(height, frame.Height());
    }
    const int borderX = GetSystemMetrics(SM_CXFRAME);
    const int borderY = GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYEDGE);
    // The rectangle takes edges, not sizes: with a height of 1000 and a borderY of 6 it runs from
    // 6 to 994.
    window->MoveWindow(CRect{0, borderY, width - 2 * borderX, borderY + height - 2 * borderY});
}


void FillPercentCombo(CComboBox& combo)
{
    const int selected = combo.GetCurSel();
    // The text has to be fetched before ResetContent empties the box. With nothing selected it is
    // empty and matches no entry, so the box stays unselected.
    const CString previous = selected >= 0 ? combo.GetLBText(selected) : CString();
    combo.ResetContent();
    for (int percent = 0; percent < 90; percent += 5)
        combo.AddString(CString::Formatted("%i%%", percent));
    for (int percent = 90; percent <= 100; ++percent)
        combo.AddString(CString::Formatted("%i%%", percent));
    for (int i = 0; i < combo.GetCount(); ++i) {
        if (combo.GetLBText(i) == previous)
            combo.SetCurSel(i);
    }
}

int GetVScrollWidth() { return GetSystemMetrics(SM_CXVSCROLL) + 1; }

int GetHScrollHeight() { return GetSystemMetrics(SM_CYHSCROLL) + 1; }


char GetDecimalSeparator()
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", 1.0);
    const size_t length = std::char_traits<char>::length(text);
    // Two decimals put the separator third from the end: "1,00" has length 4, so index 1 holds it.
    return length >= 3 ? text[length - 3] : '.';
}

CRect ChildRectInClient(const CWnd& window, UINT id)
{
    CRect rect;
    const CWnd* control = window.GetDlgItem(id);
    if (!control)
        return CRect{};
    control->GetWindowRect(rect);
    // Screen coordinates become client ones by converting the corner and adding the unchanged
    // size.
    CPoint topLeft{rect.left, rect.top};
    window.ScreenToClient(topLeft);
    return CRect{topLeft.x, topLeft.y, topLeft.x + rect.Width(), topLeft.y + rect.Height()};
}

CRect TakePlaceholder(CWnd& window, UINT id)
{
    // With no such control the rectangle is empty and nothing is hidden.
    const CRect rect = ChildRectInClient(window, id);
    if (CWnd* placeholder = window.GetDlgItem(id))
        placeholder->ShowWindow(SW_HIDE);
    return rect;
}
