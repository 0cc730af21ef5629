#pragma once

#include "core/Point3D.h"
#include "core/Point2D.h"

#include <functional>

class CCentine;
class CPoint3DArray;
class CTLXCurve;

// A plane through the wing, in the plan frame (x along the span, y along
// the chord, z up), that the lines joining like section points of
// neighbouring ribs pierce.
struct CSectionPiercing
{
    CPoint3D m_Point;
    CPoint3D m_Normal;

    // Where the segment p0-p1 meets the plane; a bounded end lets the hit
    // lie only a small slack beyond it.
    bool Intersect(const CPoint3D& p0, const CPoint3D& p1, bool lowerBound, bool upperBound,
                   CPoint3D& out) const;
    // For each of the first count section points (m_ElementPoints1), where
    // the line joining it over ribs lo..hi first meets the plane, appended;
    // only the end pairs reach beyond their ribs. A pair in which a rib has
    // no such point ends the search for that point, or with skipShortPairs
    // is passed over.
    void PierceRibs(const CCentine& ribs, int lo, int hi, int count, CPoint3DArray& hits,
                    bool skipShortPairs = false) const;
};

// The closed region through the hits mapped into a plane; its spans are
// rebuilt to the wing tolerance when rebuildSpans is set. 0 when the
// polyline crosses itself away.
int RegionThroughHits(const CPoint3DArray& hits, const std::function<CPoint2D(const CPoint3D&)>& toPlane,
                      bool rebuildSpans, CTLXCurve& region);
