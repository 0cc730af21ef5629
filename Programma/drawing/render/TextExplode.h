#pragma once

class CTLXCurves;
class CTLXCurve;

// A text broken into its characters' outlines, appended to the target: for
// an outline face one region per character contour with the character's
// counters as holes, in the text's colour and layer; for an engraving face
// the strokes as polylines (the second kind's closed outlines opened where
// they retrace themselves). A kind-13 text is first laid along its baseline
// as a kind-14 text. 1 when something was appended, 0 for other kinds, a
// text without characters or a face that gives no outlines.
int ExplodeText(CTLXCurve& text, CTLXCurves& target);
