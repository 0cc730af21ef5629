#pragma once

#include "platform/gui/CBitmap.h"

class CLineType;

// A sample of a line type: a cx x cy bitmap in the window colour with one
// line across its middle (y = cy / 2 in drawing units, one unit a pixel)
// drawn in the line type. Empty when the size cannot be had.
CBitmap DrawLineTypePreview(const CLineType& lineType, int cx, int cy);
