#pragma once

#include "core/Point2D.h"

class CTextStyle;
class CTransform2D;

// What a transform changes of a text or attribute: insertion point,
// rotation, fit length and the style's height, flags and slant.
struct TextPlacementValues
{
    CPoint2D insertion;
    double rotation = 0.0;
    double width = 0.0;
};

// The placement mapped by the transform. The rotation stays within about a
// quarter turn of 0: beyond it the text is read backwards (and upside down
// when the slant turns over), the style's flags toggled instead.
void TransformTextPlacement(TextPlacementValues& text, CTextStyle& style,
                            const CTransform2D& transform);
