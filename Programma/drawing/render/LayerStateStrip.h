#pragma once

#include "platform/gui/CBitmap.h"

class CColorPalette;
class CTLXLayer;

// The state strip of a layer in the layer pickers and lists: 160 x 20
// pixels on the window colour, eight cells of 20 x 20 from the left:
// on, add, lock, selectable, snappable, print (each pictured as set or
// clear), the swatch of the layer's colour and, for the current layer
// only, the current-layer mark. Empty when the bitmap cannot be had.
constexpr int kLayerStateCell = 20;
constexpr int kLayerStripWidth = 8 * kLayerStateCell;
CBitmap DrawLayerStateIcons(const CTLXLayer& layer, const CColorPalette& palette, bool current);
