/*
 * Replaces an entity's geometry with a chain of line and arc segments.
 */
#include "drawing/entities/SegmentPolyline.h"

#include "drawing/entities/LineArc.h"
#include "drawing/entities/TLXCurve.h"

bool RebuildPolylineFromSegments(CTLXCurve& entity, const CLineArcArray& segments)
{
    // Must come before FreeGeometry, so that a refused call leaves the old geometry in place.
    if (segments.GetSize() == 0)
        return false;
    const CLineArc& first = *segments.GetAt(0);
    entity.FreeGeometry();
    // The polyline needs a starting vertex before segments can be appended.
    entity.AppendVertex(first.m_startX, first.m_startY);
    for (int i = 0; i < segments.GetSize(); ++i)
        entity.AppendSegment(*segments.GetAt(i));
    return true;
}
