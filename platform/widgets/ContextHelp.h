#pragma once

#include "platform/CString.h"
#include "platform/gui/CRect.h"

#include <functional>
#include <vector>

class CWnd;
using UINT = unsigned int;

// The context of a help request.
enum : int { HELPINFO_WINDOW = 1, HELPINFO_MENUITEM = 2 };

// What a help request carries: its context, the control id (the handler's to
// fill) and the pointer's screen position when it was made.
struct HELPINFO {
    int iContextType = HELPINFO_WINDOW;
    int iCtrlId = 0;
    CPoint MousePos;
};

// Help requests of a window: F1 pressed anywhere inside it, or a click in the
// question-mark mode of its title bar, reach the handler of the nearest window
// that installed one around the control under the pointer (or the control
// with the focus when the pointer is outside its window; or the control
// clicked). The handler lives as long as the window.
void InstallHelpHandler(CWnd& window, std::function<bool(HELPINFO&)> handler);

// Gives the window's title bar the question-mark button, where the window
// manager shows one; a shown window stays shown.
void AddContextHelpButton(CWnd& window);
bool HasContextHelpButton(const CWnd& window);

// A child control of a window, with its screen rectangle.
struct CChildControl {
    UINT id = 0;
    CRect screenRect;
};
// The window's direct child windows that carry an id, in child order (the
// later ones lie over the earlier); a child without an id only arranges
// others (a button box), and its children stand in its place.
std::vector<CChildControl> ChildControls(const CWnd& window);

// Shows a help text in a pop-up at the screen point, until the next click or
// key; false (and nothing shown) for an empty text.
bool ShowTextPopup(const CString& text, CPoint screenPoint);
// The text of the pop-up shown now; empty when none is.
CString ShownTextPopup();
