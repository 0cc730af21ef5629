#pragma once

#include "drawing/entities/DimParams.h"

#include <cstdint>

class CTLXCurve;

// What the DXF export takes from the painting of the drawing it writes:
// entities go out as the geometry the program draws, and only the painting
// knows how it draws them. The document gives the one its painting makes.
class CDxfExplode
{
public:
    virtual ~CDxfExplode() = default;

    // Whether an entity of the kind is drawn along its line type's pattern.
    virtual bool DrawsWithPattern(int kind) const = 0;
    // The pens the dimension's lines are drawn with, as the screen resolves
    // them from its style; blockLineType is the line type the block
    // reference being written passes to entities drawn "by block".
    virtual CDimPens DimensionPens(const CTLXCurve& dimension, int16_t blockLineType) = 0;
    // The characters of a text along a path placed where they are drawn, in
    // the entity's pattern path.
    virtual void PlaceTextPathGlyphs(CTLXCurve& text) = 0;
};
