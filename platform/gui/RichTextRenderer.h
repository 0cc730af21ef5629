#pragma once

#include "platform/gui/CBitmap.h"

#include <string>

// Qt rich text (the HTML subset that ConvertRtfToHtml writes) laid out on a
// page of the given size in millimetres, font sizes in points being real
// sizes on that page, and painted onto a transparent bitmap of the given
// pixels, the page stretched to fill it. Empty for sizes that are not
// positive or larger than kLargestRichTextPixels either way.
constexpr int kLargestRichTextPixels = 8192;
CBitmap RenderRichText(const std::string& html, double pageWidthMm, double pageHeightMm, int width, int height);
