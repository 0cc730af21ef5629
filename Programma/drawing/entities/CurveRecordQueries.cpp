/*
 * Finds the end points of a bare record, taking polylines from their vertices and spans and
 * leaving other records to the curve library.
 */
#include "drawing/entities/CurveRecordQueries.h"

#include "geomlib/gk_curve.h"
#include "geomlib/gk_record.h"

bool GetCurveStartPoint(const GK_CURVE* record, GK_POINT& out)
{
    if (!record)
        return false;
    if (record->tag != GK_TAG_PLINE)
        return gk_curve_start_point(record, &out);
    const auto* pline = static_cast<const GK_PLINE*>(record->data);
    if (!pline || pline->count < 1)
        return false;
    out = GK_POINT{pline->vertices[0].x, pline->vertices[0].y};
    return true;
}

bool GetCurveEndPoint(const GK_CURVE* record, GK_POINT& out)
{
    if (!record)
        return false;
    if (record->tag != GK_TAG_PLINE)
        return gk_curve_end_point(record, &out);
    // Spans are one fewer than vertices: with 4 vertices the end comes from span 2. A single
    // vertex has a start point but no end point.
    const int32_t spans = gk_pline_vertex_count(record) - 1;
    return spans > 0 &&
           gk_pline_get_span(record, spans - 1, nullptr, nullptr, &out, nullptr, nullptr, nullptr,
                             nullptr);
}
