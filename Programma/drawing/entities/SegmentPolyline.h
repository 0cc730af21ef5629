#pragma once

class CLineArcArray;
class CTLXCurve;

// The entity's geometry becomes a polyline through the segments (nothing
// else of the entity changes); false, entity unchanged, without segments.
bool RebuildPolylineFromSegments(CTLXCurve& entity, const CLineArcArray& segments);
