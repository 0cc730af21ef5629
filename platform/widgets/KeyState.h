#pragma once

// Whether a Shift key is held now, whichever window has the focus.
bool IsShiftKeyDown();
