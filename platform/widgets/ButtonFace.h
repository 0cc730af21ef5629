#pragma once

#include "platform/gui/CRect.h"

class CDC;
class CWnd;

// What a self-drawn button shows: pressed (the mouse held down on it),
// under the pointer, with the focus, enabled.
struct CButtonState {
    bool pushed = false;
    bool hovered = false;
    bool focused = false;
    bool enabled = true;
    bool checkable = false;  // a button that stays in when clicked
    bool checked = false;
    bool isDefault = false;  // the dialog's default push button
};
CButtonState GetButtonState(const CWnd& button);
// The button repaints when the pointer comes over it and leaves.
void TrackHover(CWnd& button);

// A push button's face and 3D frame in the system colours: sunken while
// pushed or checked.
void DrawButtonFrame(CDC& dc, const CRect& rect, bool sunken);
