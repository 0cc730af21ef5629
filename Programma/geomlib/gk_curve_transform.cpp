// Rigid and affine transforms of curve records, in place.
#include "geomlib/gk_curve.h"

#include "geomlib/gk_arc.h"
#include "geomlib/gk_nurbs.h"
#include "geomlib/gk_nurbs_transform.h"
#include "geomlib/gk_pline.h"
#include "geomlib/gk_record.h"
#include "geomlib/gk_tolerance.h"
#include "geomlib/gk_typedata.h"
#include "geomlib/gk_vector.h"
#include "geomlib/gk_workers.h"

#include <cmath>

namespace {

// These casts are unchecked: the record's tag must have been tested before one of them is used.
GK_LINE* line_of(GK_CURVE* r)
{
    return static_cast<GK_LINE*>(r->data);
}

GK_ARC* arc_of(GK_CURVE* r)
{
    return static_cast<GK_ARC*>(r->data);
}

GK_PLINE* pline_of(GK_CURVE* r)
{
    return static_cast<GK_PLINE*>(r->data);
}

// Used in the default branches below, so a tag other than line, arc, polyline or corner is taken
// to hold a GK_NURBS.
GK_NURBS* nurbs_of(GK_CURVE* r)
{
    return static_cast<GK_NURBS*>(r->data);
}

bool usable(const GK_CURVE* record)
{
    return record && record->data;
}

// Brings the stored box back in step with the data, which a change in place leaves stale. Corners
// and failed transforms return without passing through here.
GK_CURVE* finished(GK_CURVE* record)
{
    gk_curve_update_box(record);
    return record;
}

// Needs the tag the data had before the swap, as the record already carries the new one by then.
// Anything but an arc is freed as a polyline, so no other kind of data may be passed.
void release_data(int32_t tag, void* data)
{
    if (tag == GK_TAG_ARC)
        gk_arc_data_free(static_cast<GK_ARC*>(data));
    else
        gk_pline_free(static_cast<GK_PLINE*>(data));
}

// An arc or a polyline with arc spans meeting a matrix that does not keep
// circles circular: its NURBS form (an arc as tag 3, a polyline as tag 4)
// takes its place and is mapped, keeping the parameters.
GK_CURVE* transform_as_nurbs(GK_CURVE* record, const GK_MATRIX* m)
{
    GK_NURBS* nurbs = nullptr;
    int32_t tag = GK_TAG_SPLINE;
    if (record->tag == GK_TAG_ARC) {
        // An end beyond 1 means that the record runs on over the complementary arc, so the NURBS
        // has to cover the whole circle: an end of 2 asks for that, an end of 1 does not.
        const bool whole = record->end.t >= 1.0 + gk_get_unit_scale();
        nurbs = gk_arc_to_nurbs(arc_of(record), whole);
        tag = GK_TAG_ELLIPSE;
    } else {
        nurbs = gk_pline_to_nurbs(pline_of(record));
    }
    if (!nurbs)
        return nullptr;
    // gk_nurbs_transform works on a record, so the new data goes in before it is mapped. The old
    // state is held until that succeeds and is put back if it fails.
    const int32_t old_tag = record->tag;
    void* old_data = record->data;
    const GK_PARAM old_start = record->start;
    const GK_PARAM old_end = record->end;
    record->tag = tag;
    record->data = nurbs;
    // The parameter values stay the same, but their span numbers belong to the old form and are
    // looked up again in the new NURBS.
    gk_nurbs_param_span(nurbs, &record->start);
    gk_nurbs_param_span(nurbs, &record->end);
    if (!gk_nurbs_transform(record, m)) {
        record->tag = old_tag;
        record->data = old_data;
        record->start = old_start;
        record->end = old_end;
        gk_nurbs_data_free(nurbs);
        return nullptr;
    }
    // The old data is freed last, because until the mapping succeeded the record might have had to
    // return to it.
    release_data(old_tag, old_data);
    return finished(record);
}

}  // namespace

// Changes the data in place, passing the same object as source and target where the worker takes
// both. An unusable record comes back as given, null included, and a corner is returned unchanged.
GK_CURVE* gk_curve_move(GK_CURVE* record, const GK_POINT* vector)
{
    if (!usable(record))
        return record;
    switch (record->tag) {
    case GK_TAG_LINE:
        gk_line_move(line_of(record), vector, line_of(record));
        break;
    case GK_TAG_ARC:
        gk_arc_data_move(arc_of(record), vector, arc_of(record));
        break;
    case GK_TAG_PLINE:
        gk_pline_move(pline_of(record), vector);
        break;
    case GK_TAG_CORNER:
        return record;
    default:
        gk_nurbs_move(nurbs_of(record), vector);
        break;
    }
    return finished(record);
}

// c and s are expected to be the cosine and sine of one angle; they are passed on without a check.
GK_CURVE* gk_curve_rotate_cs(GK_CURVE* record, const GK_POINT* centre, double c, double s)
{
    if (!usable(record))
        return record;
    switch (record->tag) {
    case GK_TAG_LINE:
        gk_line_rotate(line_of(record), centre, c, s, line_of(record));
        break;
    case GK_TAG_ARC:
        gk_arc_data_rotate(arc_of(record), centre, c, s, arc_of(record));
        break;
    case GK_TAG_PLINE:
        gk_pline_rotate(pline_of(record), centre, c, s);
        break;
    case GK_TAG_CORNER:
        return record;
    default:
        gk_nurbs_rotate(nurbs_of(record), centre, c, s);
        break;
    }
    return finished(record);
}

GK_CURVE* gk_curve_rotate(GK_CURVE* record, const GK_POINT* centre, double angle)
{
    return gk_curve_rotate_cs(record, centre, std::cos(angle), std::sin(angle));
}

GK_CURVE* gk_curve_scale(GK_CURVE* record, const GK_POINT* base, double factor)
{
    if (!usable(record))
        return record;
    // The shift that keeps the base in place when points are mapped as factor * p + v: for base x
    // = 10 and factor 3, v.x is -20, and 3 * 10 - 20 is 10 again.
    const GK_POINT v{(1.0 - factor) * base->x, (1.0 - factor) * base->y};
    switch (record->tag) {
    case GK_TAG_LINE:
        gk_line_scale(line_of(record), factor, &v, line_of(record));
        break;
    case GK_TAG_ARC:
        gk_arc_data_scale(arc_of(record), factor, &v, arc_of(record));
        break;
    case GK_TAG_PLINE:
        // The polyline worker takes the base itself, not the shift v.
        gk_pline_scale(pline_of(record), base, factor);
        break;
    case GK_TAG_CORNER:
        return record;
    default:
        gk_nurbs_scale(nurbs_of(record), &v, factor);
        break;
    }
    return finished(record);
}

// gk_curve_mirror passes a normal of unit length; for a direct caller the length is not checked
// here.
GK_CURVE* gk_curve_mirror_normal(GK_CURVE* record, const GK_POINT* point, const GK_POINT* normal)
{
    if (!usable(record))
        return record;
    switch (record->tag) {
    case GK_TAG_LINE:
        gk_line_mirror(line_of(record), point, normal, line_of(record));
        break;
    case GK_TAG_ARC:
        gk_arc_data_mirror(arc_of(record), point, normal, arc_of(record));
        break;
    case GK_TAG_PLINE:
        gk_pline_mirror(pline_of(record), point, normal);
        break;
    case GK_TAG_CORNER:
        return record;
    default:
        gk_nurbs_mirror(nurbs_of(record), point, normal);
        break;
    }
    return finished(record);
}

GK_CURVE* gk_curve_mirror(GK_CURVE* record, double x1, double y1, double x2, double y2)
{
    // The direction of the mirror line turned a quarter turn to the right: a line from (0, 0) to
    // (2, 0) gives (0, -2), normalized to (0, -1).
    const GK_POINT across{y2 - y1, x1 - x2};
    GK_POINT normal;
    // A mirror line of no length has no direction: nothing is changed.
    if (!gk_vector_normalize(&across, &normal))
        return nullptr;
    const GK_POINT point{x1, y1};
    return gk_curve_mirror_normal(record, &point, &normal);
}

// Unlike the moves above, this returns null for an unusable record as well as for a failed
// mapping, and the record then still belongs to the caller. On success the pointer is the same,
// but its tag and data may have been replaced, so data pointers taken earlier must not be used.
GK_CURVE* gk_curve_transform(GK_CURVE* record, const GK_MATRIX* matrix)
{
    if (!usable(record) || !matrix)
        return nullptr;
    switch (record->tag) {
    case GK_TAG_LINE:
        gk_line_transform(line_of(record), matrix, line_of(record));
        break;
    case GK_TAG_ARC:
        if (!gk_arc_data_transform(arc_of(record), matrix, arc_of(record)))
            return transform_as_nurbs(record, matrix);
        break;
    case GK_TAG_PLINE:
        if (!gk_pline_transform(pline_of(record), matrix))
            return transform_as_nurbs(record, matrix);
        break;
    case GK_TAG_CORNER:
        return record;
    default:
        if (!gk_nurbs_transform(record, matrix))
            return nullptr;
        break;
    }
    return finished(record);
}

// The copy belongs to the caller. gk_curve_move hands back the pointer it was given on every path,
// so the copy cannot get lost in between.
GK_CURVE* gk_curve_moved_copy(const GK_CURVE* record, const GK_POINT* vector)
{
    GK_CURVE* copy = gk_curve_copy(record);
    return copy ? gk_curve_move(copy, vector) : nullptr;
}

GK_CURVE* gk_curve_rotated_copy(const GK_CURVE* record, const GK_POINT* centre, double c,
                                double s)
{
    GK_CURVE* copy = gk_curve_copy(record);
    return copy ? gk_curve_rotate_cs(copy, centre, c, s) : nullptr;
}
