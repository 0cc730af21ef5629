#pragma once

#include "platform/gui/CRect.h"

class CDC;
class CProfilo;

// Draws the airfoil's outline in black across the frame: a chord of 100
// spans the frame's width less twice the inset, from the inset on, and the
// chord line lies on the frame's middle. The upper surface goes from the
// leading edge, the lower comes back to it.
void DrawAirfoilOutline(CDC& dc, const CProfilo& airfoil, const CRect& frame, int inset);
