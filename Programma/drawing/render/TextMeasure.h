#pragma once

#include "platform/CString.h"
#include "platform/gui/CDC.h"

class CTextStyle;

// Text measured in fonts of a text style, the height taken as pixels: a
// font of em height -(height x the face's size factor), weight 900 for the
// bold styles, italic for the italic ones. Fonts are kept by face, height,
// weight and slant, so measuring again makes none. Safe from any thread.

// The extent of the text without its "%%u" codes; with metrics, the font's
// metrics too. Zero (and zero metrics) for a height that is not finite,
// below one pixel or above 10000 pixels.
CSize MeasureStyledText(const CString& text, const CTextStyle& style, double height,
                        TEXTMETRIC* metrics = nullptr);

// Ascent and descent of the face (weight 100, em height 100) as fractions of
// its em height; false for a face that gives no metrics.
bool CreateStyleFont(const char* face, double& descent, double& ascent);

// Texts get their frames from MeasureStyledText at height 100 from now on
// (the entity model's text measurer).
void InstallStyledTextMeasurer();
