#pragma once

// Whether a Shift key is held now, whichever window has the focus.
bool IsShiftKeyDown();

struct CPoint;
// Where the mouse cursor is on the screen.
CPoint GetCursorScreenPos();
