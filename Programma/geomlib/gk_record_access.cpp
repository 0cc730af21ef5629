#include "geomlib/gk_bulge.h"
#include "geomlib/gk_list.h"
#include "geomlib/gk_pline.h"
#include "geomlib/gk_record.h"
#include "geomlib/gk_tolerance.h"
#include "geomlib/gk_vector.h"
#include "geomlib/gk_workers.h"

#include <cmath>

namespace {

// Semi-axes whose squares differ by less than this share of their sum count
// as equal: far above the rounding of the control points, far below any
// ellipse drawn on purpose.
constexpr double kCircularAxesTol = 1e-9;

const GK_ARC* arc_data(const GK_CURVE* record)
{
    return record && record->tag == GK_TAG_ARC ? static_cast<const GK_ARC*>(record->data) : nullptr;
}

// An arc without a centre: straight, and not standing for a point.
bool has_no_centre(const GK_ARC* arc)
{
    return !arc->degenerate && gk_arc_is_straight(arc);
}

double radius_of(const GK_ARC* arc)
{
    return arc->degenerate ? 0.0 : gk_arc_radius(arc);
}

int32_t direction_of(const GK_ARC* arc)
{
    return arc->degenerate ? 0 : (arc->bulge > 0.0 ? 1 : -1);
}

}  // namespace

bool gk_arc_get_centre(const GK_CURVE* record, GK_POINT* centre)
{
    const GK_ARC* arc = arc_data(record);
    if (!arc || has_no_centre(arc))
        return false;
    if (centre)
        gk_arc_centre(arc, centre);
    return true;
}

bool gk_arc_get_radius(const GK_CURVE* record, double* radius)
{
    const GK_ARC* arc = arc_data(record);
    if (!arc || has_no_centre(arc))
        return false;
    if (radius)
        *radius = radius_of(arc);
    return true;
}

bool gk_arc_get_direction(const GK_CURVE* record, int32_t* direction)
{
    const GK_ARC* arc = arc_data(record);
    if (!arc)
        return false;
    if (direction)
        *direction = direction_of(arc);
    return true;
}

namespace {

// The start parameter as the arc queries read it: 2 at most.
double clamped_start(const GK_CURVE* record)
{
    return record->start.t >= 2.0 ? 2.0 : record->start.t;
}

// The angle at parameter t seen from the centre c.
double start_angle_at(const GK_ARC* arc, const GK_POINT& c, double t)
{
    if (arc->degenerate)
        return 0.0;  // every parameter evaluates to the centre
    GK_POINT p{};
    gk_arc_data_eval(arc, std::fmax(t, 0.0), &p, nullptr);
    return gk_vector_angle(p.y - c.y, p.x - c.x);
}

}  // namespace

bool gk_arc_get_start_angle(GK_CURVE* record, double* start_angle)
{
    const GK_ARC* arc = arc_data(record);
    if (!arc || has_no_centre(arc))
        return false;
    if (record->start.t >= 2.0)
        record->start.t = 2.0;
    if (start_angle) {
        GK_POINT c{};
        *start_angle = start_angle_at(arc, *gk_arc_centre(arc, &c), record->start.t);
    }
    return true;
}

bool gk_arc_get_sweep(const GK_CURVE* record, double* sweep)
{
    const GK_ARC* arc = arc_data(record);
    if (!arc)
        return false;
    if (sweep)
        *sweep = gk_arc_data_sweep(arc, record->start.t, record->end.t);
    return true;
}

bool gk_arc_get(GK_CURVE* record, GK_POINT* centre, double* radius, double* start_angle,
                double* sweep, int32_t* direction)
{
    const GK_ARC* arc = arc_data(record);
    if (!arc || has_no_centre(arc))
        return false;
    record->start.t = clamped_start(record);
    return gk_arc_read(record, centre, radius, start_angle, sweep, direction);
}

bool gk_arc_read(const GK_CURVE* record, GK_POINT* centre, double* radius, double* start_angle,
                 double* sweep, int32_t* direction)
{
    const GK_ARC* arc = arc_data(record);
    if (!arc || has_no_centre(arc))
        return false;
    // The centre is worked out once for the centre and the start angle.
    GK_POINT c{};
    gk_arc_centre(arc, &c);
    if (centre)
        *centre = c;
    if (radius)
        *radius = radius_of(arc);
    if (direction)
        *direction = direction_of(arc);
    const double start = clamped_start(record);
    if (sweep)
        *sweep = gk_arc_data_sweep(arc, start, record->end.t);
    if (start_angle)
        *start_angle = start_angle_at(arc, c, start);
    return true;
}

bool gk_pline_get_span(const GK_CURVE* record, int32_t i, bool* arc, GK_POINT* centre,
                       GK_POINT* end, double* radius, double* start_angle, double* sweep,
                       int32_t* direction)
{
    if (!record || record->tag != GK_TAG_PLINE || !record->data || i < 0)
        return false;
    const GK_ARC* span = gk_pline_span(static_cast<const GK_PLINE*>(record->data), i);
    if (!span)
        return false;
    if (end)
        *end = GK_POINT{span->x1, span->y1};
    const bool is_arc = !gk_arc_is_straight(span);
    if (arc)
        *arc = is_arc;
    return !is_arc || gk_arc_query(span, centre, nullptr, radius, start_angle, sweep, direction);
}

int32_t gk_pline_vertex_count(const GK_CURVE* record)
{
    if (!record || record->tag != GK_TAG_PLINE || !record->data)
        return 0;
    const auto* head = static_cast<const GK_PLINE*>(record->data);
    int32_t total = head->count;
    for (const GK_NODE* n = gk_list_first(head->cont); n; n = n->next)
        total += static_cast<const GK_PLINE*>(n->data)->count - 1;
    return total;
}

bool gk_ellipse_get(const GK_CURVE* record, GK_POINT* centre, double* first_axis,
                    double* second_axis, double* angle)
{
    if (!record || record->tag != GK_TAG_ELLIPSE || !record->data)
        return false;
    const auto* nurbs = static_cast<const GK_NURBS*>(record->data);
    if (nurbs->n < 3)
        return false;
    const double* cp = nurbs->points;
    const double scale = gk_get_unit_scale();
    const double w0 = cp[2];
    const double w1 = cp[5];
    const double w2 = cp[8];
    if (!(w0 > scale) || !(w2 > scale) || !(std::fabs(w1) > scale))
        return false;
    // k = 1 / cos(h) for the half angle h of the first conic piece.
    const double k = std::sqrt(w0 * w2) / w1;
    if (!(k > 1.0 + scale))
        return false;
    const GK_POINT p0{cp[0] / w0, cp[1] / w0};
    const GK_POINT p1{cp[3] / w1, cp[4] / w1};
    const GK_POINT p2{cp[6] / w2, cp[7] / w2};
    // The centre lies on the line from the corner point through the chord's
    // midpoint, beyond the midpoint by 1 / (k^2 - 1) of their distance.
    const GK_POINT mid{(p0.x + p2.x) / 2.0, (p0.y + p2.y) / 2.0};
    const double f = 1.0 / (k * k - 1.0);
    const GK_POINT c{mid.x + (mid.x - p1.x) * f, mid.y + (mid.y - p1.y) * f};
    // Conjugate half-diameters u (to p0) and v (a quarter turn further).
    const double sweep = 2.0 * std::acos(1.0 / k);
    const GK_POINT u{p0.x - c.x, p0.y - c.y};
    const GK_POINT u2{p2.x - c.x, p2.y - c.y};
    const double cs = std::cos(sweep);
    const double sn = std::sin(sweep);
    const GK_POINT v{(u2.x - cs * u.x) / sn, (u2.y - cs * u.y) / sn};
    // Principal axes: the parameters where the radius vector is extreme. Of
    // the two, the first axis is the one nearer the stored first diameter, so
    // an ellipse built with its shorter axis first keeps it first (its arc
    // angles are measured from that axis).
    const double uv2 = 2.0 * gk_vector_dot(&u, &v);
    const double spread = gk_vector_dot(&u, &u) - gk_vector_dot(&v, &v);
    // Equal semi-axes have no principal direction (the angle would be
    // rounding noise): the stored first diameter stays the first axis.
    const bool circular = std::hypot(uv2, spread) <=
                          kCircularAxesTol * (gk_vector_dot(&u, &u) + gk_vector_dot(&v, &v));
    const double t0 = circular ? 0.0 : 0.5 * std::atan2(uv2, spread);
    const auto axis_at = [&](double t) {
        return GK_POINT{u.x * std::cos(t) + v.x * std::sin(t), u.y * std::cos(t) + v.y * std::sin(t)};
    };
    const auto nearness = [&](const GK_POINT& a) {
        const double len = gk_vector_length(&a);
        return len > 0.0 ? std::fabs(gk_vector_dot(&a, &u)) / len : 0.0;
    };
    const double t_other = t0 + 0.5 * std::acos(-1.0);
    double t = nearness(axis_at(t_other)) > nearness(axis_at(t0)) ? t_other : t0;
    const GK_POINT towards = axis_at(t);
    if (gk_vector_dot(&towards, &u) < 0.0)
        t += std::acos(-1.0);
    const GK_POINT a1 = axis_at(t);
    const GK_POINT a2{-u.x * std::sin(t) + v.x * std::cos(t), -u.y * std::sin(t) + v.y * std::cos(t)};
    if (centre)
        *centre = c;
    if (first_axis)
        *first_axis = gk_vector_length(&a1);
    if (second_axis)
        *second_axis = gk_vector_length(&a2);
    if (angle)
        *angle = gk_vector_angle(a1.y, a1.x);
    return true;
}
