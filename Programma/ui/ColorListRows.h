#pragma once

#include "platform/CString.h"

#include <vector>

class CColorPalette;

// The rows of a colour list of the Format toolbar: each row's text, value
// (-1 ByLayer or ByBoundary, -2 ByBlock, -4 "more Colors....", else the
// palette index) and image (-1 none), and the palette index of each image in
// list order. Shown are the standard colours 1-9, the colours the drawing
// uses and, with all colours, every index 1-255.
struct CColorListRows {
    struct Row {
        CString text;
        int value = 0;
        int image = -1;
    };
    std::vector<Row> rows;
    std::vector<int> swatches;
};

// Values of the rows that are not a palette index.
enum : int { kColorByLayer = -1, kColorByBlock = -2, kColorMore = -4 };

// The line-colour list: ByLayer with the current layer colour's swatch (none
// when that colour is not listed), ByBlock with the swatch of 7, the shown
// colours (used entity or fill colours count), "more Colors....".
CColorListRows MakeLineColorRows(const CColorPalette& palette, int currentLayerColor, bool allColors);
// The fill-colour list: ByBoundary without an image, then the colours as
// above, with the used fill colours alone counting as used.
CColorListRows MakeFillColorRows(const CColorPalette& palette, bool allColors);
