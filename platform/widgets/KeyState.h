#pragma once

// Whether a Shift key is held, as the application's input events last told
// it: a key press or release, a mouse button, move or wheel carries the
// keys held with it. Before any such event since the application last
// became active, the window system is asked.
bool IsShiftKeyDown();
// Starts following the keys held through the application's input events;
// the application calls it once it exists. Calling it again does nothing.
void FollowKeysHeld();

struct CPoint;
// Where the mouse cursor is on the screen.
CPoint GetCursorScreenPos();
// Moves the mouse cursor to the point of the screen.
void SetCursorScreenPos(const CPoint& point);
