#pragma once

#include "platform/CString.h"

#include <functional>
#include <optional>

class CTextStyle;

// A text laid out in a style at height 100: its advance width in the same
// units, and the font's ascent and descent as fractions of the height.
struct CTextMetrics
{
    double width = 0.0;
    double ascent = 0.0;
    double descent = 0.0;
};

// Measures texts for their frames; the drawing surface installs one that
// asks the fonts.
using TextMeasurer = std::function<CTextMetrics(const CString& text, const CTextStyle& style)>;
// Null removes it.
void SetTextMeasurer(TextMeasurer measurer);
// Nullopt while no measurer is installed.
std::optional<CTextMetrics> MeasureText(const CString& text, const CTextStyle& style);
// Without fonts: every character a nominal advance of a typical
// proportional face, so that each text still has a frame of about its size.
CTextMetrics NominalTextMetrics(const CString& text);
