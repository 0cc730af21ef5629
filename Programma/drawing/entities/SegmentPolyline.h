#pragma once

class CLineArcArray;
class CTLXCurve;

// The entity's geometry becomes a polyline through the segments (nothing
// else of the entity changes); false, entity unchanged, without segments.
bool RebuildPolylineFromSegments(CTLXCurve& entity, const CLineArcArray& segments);

// Simplifications of a polyline of more than three spans, which give the
// contour offset another chance; true when the polyline changed.
// Consecutive straight spans on one line within the tolerance become one.
bool MergeCollinearSpans(CTLXCurve& polyline, double tolerance);
// Two straight spans that go out and come back (the first's start and the
// second's end closer than the tolerance) are removed.
bool RemoveSpikes(CTLXCurve& polyline, double tolerance);
