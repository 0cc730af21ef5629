#pragma once

#include "platform/CString.h"
#include "platform/gui/CRect.h"

#include <vector>

class CDC;

enum class LabelAlign { left, centre, right };

// The text's lines as a word-wrapping label shows them in the width with the
// surface's font: broken at line ends and, between words, where the next word
// would not fit; a word wider than the label stands alone on its line.
std::vector<CString> WrapLabelText(CDC& dc, const CString& text, int width);
// Draws the wrapped lines from the rectangle's top, each aligned, clipped to
// the rectangle; no prefix characters.
void DrawLabelText(CDC& dc, const CString& text, const CRect& rect, LabelAlign align);
