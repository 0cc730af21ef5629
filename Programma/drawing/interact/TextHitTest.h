#pragma once

class CTLXCurve;

// Whether a text (kinds 13, 14 and 26) has ink within the square of half
// size tolerance (drawing units) around (x, y): the text is drawn in black
// into a bitmap fitted to its extents, at most 400 pixels on its larger
// side (ten pixels per tolerance), and the square's pixels are read.
bool HitTestTextPixels(CTLXCurve& entity, double x, double y, double tolerance);
