#pragma once

#include "platform/gui/CBitmap.h"

class CColorPalette;
class CHatchPattern;
class CTextStyle;

// The sample images of the style lists. Each is empty when its size cannot
// be had.

// A cx x cy sample of a hatch pattern: a rectangle region inset by the
// margin, hatched with the pattern (no flood fill of the region itself),
// colours resolved through the palette; white or window-coloured around.
CBitmap DrawHatchPreview(const CHatchPattern& pattern, int cx, int cy, int margin, CColorPalette& palette,
                         bool whiteBackground);

// A text style's sample, "Aa" then underlined "Bb" (and "Cc", "Dc" beyond
// 70 pixels wide), fitted into the bitmap with a tenth to spare each side.
CBitmap DrawFontPreview(const CTextStyle& style, int cx, int cy, bool whiteBackground);

// A text style's sample text in the style, height 10 from (10, 10) where a
// point of size 5 marks the insertion, fitted with 10 units to spare each
// side into a white bitmap.
CBitmap DrawTextStyleSample(const CTextStyle& style, const char* sample, int cx, int cy);

// A colour list's swatch: the entry's colour inset, framed in black; entry
// 7 (white or black by the background) split along its diagonal, black above
// and white below, when split is set.
CBitmap MakeSwatchBitmap(const CColorPalette& palette, int index, int width, int height, int inset, bool split);

// A line weight's sample: a line of the weight across the middle of the
// bitmap, w hundredths of a millimetre drawn w x 0.05 pixels wide (20 pixels
// at most, as on screen), on the window colour.
CBitmap DrawLineWeightSample(int weight, int cx, int cy);
