#pragma once

#include "platform/gui/FontOutline.h"

#include <cstdint>
#include <vector>

class CTLXCurve;
class CTLXCurves;

// A 16.16 fixed-point point.
struct FixedPoint
{
    int32_t x = 0;
    int32_t y = 0;
};

// One character of a TrueType font as closed polyline entities: the
// character's native outline is fetched, its straight pieces taken as they
// are and its quadratic pieces flattened by three halvings (8 chords each).
// Coordinates keep only the whole part of each 16.16 value, times the scale,
// plus the offset, truncated; y points up, as in the drawing.
class CGlyphOutline
{
public:
    CGlyphOutline() = default;
    virtual ~CGlyphOutline() = default;

    void Free();
    bool IsLoaded() const { return m_loaded; }
    // False (nothing loaded) when no font is given or the character cannot
    // be outlined.
    bool GetOutline(uint32_t character, const LOGFONT* font);
    // One closed polyline per contour, appended to the collection.
    void AddPolygons(CTLXCurves& collection, int32_t xOffset, int32_t yOffset) const;

    // The outline's transformation: the rotation in 16.16 fixed point.
    MAT2 RotationMatrix() const;

    double m_scale = 0.75;
    double m_rotation = 0.0;  // degrees
    GLYPHMETRICS m_metrics;
    uint32_t m_character = 0;

private:
    FixedPoint Convert(FixedPoint raw, int32_t xOffset, int32_t yOffset) const;
    void AddQuadraticRecord(CTLXCurve& entity, const uint8_t* points, int count, FixedPoint& current,
                            int32_t xOffset, int32_t yOffset) const;

    bool m_loaded = false;
    std::vector<uint8_t> m_buffer;
};

// Per coordinate (a + b) shifted right by one bit.
FixedPoint FixedMidpoint(FixedPoint a, FixedPoint b);
// Appends the 8 chords of one quadratic piece to the entity (starting its
// polyline when it has none); true.
bool SubdivideQuadratic(CTLXCurve& entity, FixedPoint p0, FixedPoint p1, FixedPoint p2, int depth = 1);
