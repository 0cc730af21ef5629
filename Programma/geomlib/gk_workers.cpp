/*
 * Evaluates, measures, projects onto, boxes and transforms the data records of lines, arcs and
 * corners. Arc functions accept a curve parameter from 0 to 2 and split it at 1: the lower part
 * runs on the stored arc, the upper on its complement, reached through map_param or directly
 * through gk_arc_complement. A degenerate arc is handled apart as a single point, its centre.
 * Failure is reported by the return value, and some functions write their outputs before they
 * fail, so results count only after success. The transforms share two templates that read the
 * whole input before writing, so they can work in place.
 */
#include "geomlib/gk_workers.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "geomlib/gk_box.h"
#include "geomlib/gk_bulge.h"
#include "geomlib/gk_tolerance.h"
#include "geomlib/gk_typedata.h"
#include "geomlib/gk_vector.h"

namespace {

// Both ends are inclusive, and nothing is written when from exceeds to, so the samplers can call
// it for any k.
void zero_points(GK_POINT* out, int from, int to)
{
    for (int i = from; i <= to; ++i)
        out[i] = GK_POINT{0.0, 0.0};
}

bool near_point(const GK_POINT& a, const GK_POINT& b)
{
    const double tol = gk_get_tolerance();
    return std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol;
}

// The unit scale widens the range at both ends, so a foot that rounding has pushed just past an
// end still counts.
bool in_range(double t, double t0, double t1)
{
    const double scale = gk_get_unit_scale();
    return t >= t0 - scale && t <= t1 + scale;
}

// The circle convention: the five-value record and its own parameter that a
// curve parameter t stands for. False when t > 1 and there is no complement.
bool map_param(const GK_ARC* arc, double t, GK_ARC* record, double* u)
{
    // t = 1.25 becomes u = 0.25 on the complement, and values above 2 stop at its end. The shift
    // has slope one, so derivatives by u are also derivatives by t.
    if (t > 1.0) {
        *u = std::min(t, 2.0) - 1.0;
        return gk_arc_complement(arc, record) != nullptr;
    }
    // Only the five values are copied and record's flag stays unset, so callers must test
    // degenerate on the original arc.
    gk_arc_values_copy(arc, record);
    *u = std::max(t, 0.0);
    return true;
}

double sub_length(const GK_ARC* record, double t0, double t1)
{
    GK_ARC part;
    return gk_arc_length(gk_arc_sub(record, t0, t1, &part));
}

// The caller supplies the bulge because only it knows whether the map reverses orientation. Both
// mapped points and the flag are taken before the first write, which lets out be arc itself.
template <typename Map>
GK_ARC* map_arc_points(const GK_ARC* arc, double bulge, GK_ARC* out, Map map)
{
    const GK_POINT p0 = map(GK_POINT{arc->x0, arc->y0});
    const GK_POINT p1 = map(GK_POINT{arc->x1, arc->y1});
    const unsigned char flag = arc->degenerate;
    out->x0 = p0.x;
    out->y0 = p0.y;
    out->bulge = bulge;
    out->x1 = p1.x;
    out->y1 = p1.y;
    out->degenerate = flag;
    return out;
}

template <typename Map>
GK_LINE* map_line_points(const GK_LINE* line, GK_LINE* out, Map map)
{
    const GK_POINT p0 = map(line->start);
    const GK_POINT p1 = map(line->end);
    out->start = p0;
    out->end = p1;
    return out;
}

}  // namespace

// --- Line -------------------------------------------------------------------------

bool gk_line_sample(const GK_LINE* line, double t, int k, GK_POINT* out)
{
    // out needs room for k + 1 points: the position, then derivatives 1 to k. Those of a line
    // vanish from the second on.
    if (k < 0)
        return false;
    out[0] = gk_line_point(line, t);
    if (k >= 1)
        out[1] = GK_POINT{line->end.x - line->start.x, line->end.y - line->start.y};
    zero_points(out, 2, k);
    return true;
}

// Projects on the endless line, without clamping: for (0, 0) to (4, 0) and q = (5, 2), p is 20 /
// 16 = 1.25 and the foot (5, 0). A line with both legs within the tolerance gives p = 0 and its
// start point.
double gk_line_project(const GK_LINE* line, const GK_POINT* q, GK_POINT* foot)
{
    const double dx = line->end.x - line->start.x;
    const double dy = line->end.y - line->start.y;
    const double tol = gk_get_tolerance();
    double p = 0.0;
    if (std::fabs(dx) > tol || std::fabs(dy) > tol)
        p = ((q->x - line->start.x) * dx + (q->y - line->start.y) * dy) / (dx * dx + dy * dy);
    if (foot)
        *foot = GK_POINT{line->start.x + p * dx, line->start.y + p * dy};
    return p;
}

// The result is signed: it is negative when t1 lies below t0.
double gk_line_length(const GK_LINE* line, double t0, double t1)
{
    return gk_hypot(line->end.x - line->start.x, line->end.y - line->start.y) * (t1 - t0);
}

bool gk_line_point_within(const GK_LINE* line, double t0, double t1, const GK_POINT* q,
                          double max, double* param, double* distance)
{
    const double dx = line->end.x - line->start.x;
    const double dy = line->end.y - line->start.y;
    const double len2 = dx * dx + dy * dy;
    const double extent = std::max(std::fabs(dx), std::fabs(dy));
    // A line of no length is its start point: any parameter slack will do.
    const double p =
        len2 > 0.0 ? ((q->x - line->start.x) * dx + (q->y - line->start.y) * dy) / len2 : 0.0;
    // Turns the distance max into a parameter allowance. The longer leg never exceeds the length,
    // so the slack reaches at least max along the line. On (0, 0) to (10, 0) with max = 0.1 it is
    // 0.01, so a foot at p = 1.005 is accepted and reported unclamped.
    const double slack = extent > 0.0 ? max / extent : std::numeric_limits<double>::infinity();
    if (p < t0 - slack || p > t1 + slack)
        return false;
    const GK_POINT foot{line->start.x + p * dx, line->start.y + p * dy};
    const double dist = gk_point_distance(&foot, q);
    // With a negative max the slack above narrows the parameter range, while the distance is still
    // compared with its magnitude.
    if (dist > std::fabs(max))
        return false;
    if (param)
        *param = p;
    if (distance)
        *distance = dist;
    return true;
}

bool gk_line_nearest_within(const GK_LINE* line, double t0, double t1, const GK_POINT* q,
                            double max, double* param, double* distance)
{
    const double dx = line->end.x - line->start.x;
    const double dy = line->end.y - line->start.y;
    const double len2 = dx * dx + dy * dy;
    const double p =
        len2 > 0.0 ? ((q->x - line->start.x) * dx + (q->y - line->start.y) * dy) / len2 : 0.0;
    // Clamping gives the nearest point of the part itself, unlike gk_line_point_within, which
    // measures to the unclamped foot. std::clamp requires t0 <= t1.
    const double t = std::clamp(p, t0, t1);
    const GK_POINT nearest = gk_line_point(line, t);
    const double dist = gk_point_distance(&nearest, q);
    if (!(dist <= max))
        return false;
    if (param)
        *param = t;
    if (distance)
        *distance = dist;
    return true;
}

GK_BOX* gk_line_box(const GK_LINE* line, double t0, double t1, GK_BOX* box)
{
    // The minima and maxima below make the order of t0 and t1 irrelevant.
    const GK_POINT p0 = gk_line_point(line, t0);
    const GK_POINT p1 = gk_line_point(line, t1);
    // The box of p0 with p1 added, down to NaNs and signed zeros.
    *box = GK_BOX{std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::max(p0.x, p1.x),
                  std::max(p0.y, p1.y)};
    return box;
}

double gk_line_manhattan_length(const GK_LINE* line)
{
    if (!line)
        return 0.0;
    return std::fabs(line->start.y - line->end.y) + std::fabs(line->start.x - line->end.x);
}

GK_LINE* gk_line_move(const GK_LINE* line, const GK_POINT* v, GK_LINE* out)
{
    return map_line_points(line, out, [&](GK_POINT p) { return GK_POINT{p.x + v->x, p.y + v->y}; });
}

GK_LINE* gk_line_scale(const GK_LINE* line, double s, const GK_POINT* v, GK_LINE* out)
{
    return map_line_points(
        line, out, [&](GK_POINT p) { return GK_POINT{s * p.x + v->x, s * p.y + v->y}; });
}

GK_LINE* gk_line_mirror(const GK_LINE* line, const GK_POINT* q, const GK_POINT* n, GK_LINE* out)
{
    return map_line_points(line, out, [&](GK_POINT p) {
        GK_POINT r;
        return *gk_point_mirror(&p, q, n, &r);
    });
}

GK_LINE* gk_line_rotate(const GK_LINE* line, const GK_POINT* centre, double c, double s,
                        GK_LINE* out)
{
    return map_line_points(line, out, [&](GK_POINT p) {
        GK_POINT r;
        return *gk_point_rotate_about_cs(&p, centre, c, s, &r);
    });
}

GK_LINE* gk_line_transform(const GK_LINE* line, const GK_MATRIX* m, GK_LINE* out)
{
    return map_line_points(line, out, [&](GK_POINT p) {
        GK_POINT r;
        return *gk_matrix_apply_point(&p, m, &r);
    });
}

// --- Arc ----------------------------------------------------------------------------

namespace {

// The arc's own end points, which evaluation gives exactly at 0 and 1: the
// ends of edges are asked for far more often than any other point.
bool arc_end_point(const GK_ARC* arc, double t, GK_POINT* out)
{
    // A degenerate arc is turned away because it evaluates to its centre, not to its stored ends.
    // The comparisons are exact, so a parameter merely close to 0 or 1 takes the full evaluation.
    if (arc->degenerate || (!gk_exactly_equal(t, 0.0) && !gk_exactly_equal(t, 1.0)))
        return false;
    *out = gk_exactly_equal(t, 0.0) ? GK_POINT{arc->x0, arc->y0} : GK_POINT{arc->x1, arc->y1};
    return true;
}

}  // namespace

bool gk_arc_data_sample(const GK_ARC* arc, double t, int k, GK_POINT* out)
{
    if (k < 0)
        return false;
    // The shortcut supplies a position only, so it is limited to k = 0.
    if (k == 0 && arc_end_point(arc, t, out))
        return true;
    if (arc->degenerate) {
        gk_arc_centre(arc, &out[0]);
        zero_points(out, 1, k);
        return true;
    }
    GK_ARC record;
    double u = 0.0;
    if (!map_param(arc, t, &record, &u))
        return false;
    return gk_arc_sample(&record, u, k, out);
}

bool gk_arc_data_eval(const GK_ARC* arc, double t, GK_POINT* point, GK_POINT* derivative)
{
    if (!derivative && point && arc_end_point(arc, t, point))
        return true;
    GK_ARC record;
    double u = 0.0;
    // Mapped before the flag is tested, because a degenerate arc also uses the record for its
    // derivative.
    const bool mapped = map_param(arc, t, &record, &u);
    if (!arc->degenerate) {
        if (!mapped)
            return false;
        return gk_arc_eval(&record, u, point, derivative);
    }
    // A degenerate arc never fails: it is its centre.
    if (derivative) {
        // Without a complement there is no record to differentiate, so the derivative becomes zero
        // and the call still succeeds.
        if (mapped)
            gk_arc_eval(&record, u, nullptr, derivative);
        else
            *derivative = GK_POINT{0.0, 0.0};
    }
    if (point)
        gk_arc_centre(arc, point);
    return true;
}

// Whole arcs and whole circles are recognised within the tolerance and measured without cutting.
// Other ranges are cut at 1: from 0.5 to 1.5 the result is the second half of the arc plus the
// first half of the complement. A complement that cannot be made adds 0.
double gk_arc_data_length(const GK_ARC* arc, double t0, double t1)
{
    if (arc->degenerate)
        return 0.0;
    const double tol = gk_get_tolerance();
    GK_ARC other;
    const bool has_other = gk_arc_complement(arc, &other) != nullptr;
    if (std::fabs(t0) <= tol && std::fabs(t1 - 1.0) <= tol)
        return gk_arc_length(arc);
    if (std::fabs(t0) <= tol && std::fabs(t1 - 2.0) <= tol)
        return gk_arc_length(arc) + (has_other ? gk_arc_length(&other) : 0.0);
    if (t1 < 1.0)
        return sub_length(arc, t0, t1);
    if (t0 > 1.0)
        return has_other ? sub_length(&other, t0 - 1.0, t1 - 1.0) : 0.0;
    return sub_length(arc, t0, 1.0) + (has_other ? sub_length(&other, 0.0, t1 - 1.0) : 0.0);
}

bool gk_arc_data_point_within(const GK_ARC* arc, double t0, double t1, const GK_POINT* q,
                              double max, double* param, double* distance)
{
    if (arc->degenerate) {
        GK_POINT c;
        gk_arc_centre(arc, &c);
        if (param)
            *param = 0.5;
        // The sum of the two legs is never below the distance, so whatever passes here also lies
        // within max. param has already been set to 0.5 even when this fails.
        if (std::fabs(c.x - q->x) + std::fabs(c.y - q->y) > max)
            return false;
        if (distance)
            *distance = gk_point_distance(&c, q);
        return true;
    }
    double t = 0.0;
    double dist = 0.0;
    // A hit on the stored arc outside the range is not final: the complement may still hold one if
    // t1 reaches past 1.
    if (gk_arc_point_within(arc, q, max, &t, &dist) && in_range(t, t0, t1)) {
        if (param)
            *param = t;
        if (distance)
            *distance = dist;
        return true;
    }
    if (t1 <= 1.0 + gk_get_unit_scale())
        return false;
    GK_ARC other;
    if (!gk_arc_complement(arc, &other) || !gk_arc_point_within(&other, q, max, &t, &dist))
        return false;
    if (param)
        *param = t + 1.0;
    if (distance)
        *distance = dist;
    // The range is checked after param and distance have been written, so a false result can leave
    // them changed.
    return in_range(t + 1.0, t0, t1);
}

bool gk_arc_data_nearest_within(const GK_ARC* arc, double t0, double t1, const GK_POINT* q,
                                double max, double* param, double* distance)
{
    double best_t = t0;
    // With no candidate, best stays infinite and any finite max refuses it.
    double best = HUGE_VAL;
    const auto offer = [&](double t, const GK_POINT& p) {
        const double d = gk_point_distance(&p, q);
        // The strict comparison keeps the earlier candidate on a tie, in the order start, foot,
        // end.
        if (d < best) {
            best = d;
            best_t = t;
        }
    };
    GK_POINT p;
    if (arc->degenerate) {
        offer(0.5, *gk_arc_centre(arc, &p));
    } else {
        // Off the part the nearest point of a circular arc is one of its ends.
        if (gk_arc_data_eval(arc, t0, &p, nullptr))
            offer(t0, p);
        double t = 0.0;
        if (gk_arc_data_project(arc, t0, t1, q, &t, &p))
            offer(t, p);
        if (gk_arc_data_eval(arc, t1, &p, nullptr))
            offer(t1, p);
    }
    if (!(best <= max))
        return false;
    if (param)
        *param = best_t;
    if (distance)
        *distance = best;
    return true;
}

// With t1 above 1, the stored arc and the complement each offer a foot and the nearer wins.
// Otherwise a foot on the stored arc decides alone, and param and foot are written even if it lies
// out of range. If no foot is found, only a q at the centre succeeds.
bool gk_arc_data_project(const GK_ARC* arc, double t0, double t1, const GK_POINT* q,
                         double* param, GK_POINT* foot)
{
    double t = 0.0;
    bool found = false;
    if (t1 > 1.0) {
        GK_POINT foot_a;
        GK_POINT foot_b;
        double ta = 0.0;
        double u = 0.0;
        GK_ARC other;
        const bool cand_a =
            t0 < 1.0 && gk_arc_project(arc, q, &ta, &foot_a) && in_range(ta, t0, t1);
        // u = 0.25 stands for t = 1.25. A u within the unit scale of 1 is refused, so no foot is
        // reported at t = 2.
        const bool cand_b = gk_arc_complement(arc, &other) &&
                            gk_arc_project(&other, q, &u, &foot_b) && in_range(1.0 + u, t0, t1) &&
                            u <= 1.0 - gk_get_unit_scale();
        // Ties keep the stored arc.
        const bool b_nearer =
            cand_a && cand_b && gk_point_distance_sq(&foot_b, q) < gk_point_distance_sq(&foot_a, q);
        found = cand_a || cand_b;
        // If neither candidate holds, this value is not used: the block below returns or replaces
        // t.
        t = cand_a && !b_nearer ? ta : 1.0 + u;
    } else if (gk_arc_project(arc, q, &t, nullptr)) {
        *param = t;
        if (foot)
            gk_arc_data_eval(arc, t, foot, nullptr);
        return in_range(t, t0, t1);
    }
    if (!found) {
        GK_POINT c;
        // From the centre every point of the arc is equally far, so the middle of the range serves
        // as the answer.
        if (!near_point(*gk_arc_centre(arc, &c), *q))
            return false;
        t = (t0 + t1) / 2.0;
    }
    *param = t;
    // Through the curve convention, so that a degenerate arc gives its centre.
    if (foot)
        gk_arc_data_eval(arc, t, foot, nullptr);
    return true;
}

GK_BOX* gk_arc_data_box(const GK_ARC* arc, double t0, double t1, GK_BOX* box)
{
    GK_POINT p;
    if (arc->degenerate)
        return gk_box_set_point(box, gk_arc_centre(arc, &p));
    // A part that ends on the stored arc gets its box from gk_arc_box_start. Once it reaches the
    // complement the box of the whole circle is used, which encloses the part but may be larger:
    // radius 5 about (0, 0) gives -5 to 5 both ways even for 0.9 to 1.1.
    if (t1 <= 1.0 + gk_get_unit_scale())
        return gk_arc_box_start(arc, t0, t1, box);
    const double r = gk_arc_radius(arc);
    // A negative radius cannot size a circle's box, so the two evaluated points bound it instead.
    if (r < 0.0) {
        gk_arc_eval(arc, t0, &p, nullptr);
        gk_box_set_point(box, &p);
        gk_arc_eval(arc, t1, &p, nullptr);
        return gk_box_add_point(box, &p);
    }
    gk_arc_centre(arc, &p);
    *box = GK_BOX{p.x - r, p.y - r, p.x + r, p.y + r};
    return box;
}

GK_ARC* gk_arc_data_complement(const GK_ARC* arc, GK_ARC* out)
{
    // Saved before the call, since out may be arc and would be overwritten.
    const unsigned char flag = arc->degenerate;
    if (!gk_arc_complement(arc, out))
        return nullptr;
    out->degenerate = flag;
    return out;
}

GK_POINT* gk_arc_data_centre(const GK_ARC* arc, GK_POINT* out)
{
    return gk_arc_centre(arc, out);
}

double gk_arc_data_bulge(const GK_ARC* arc)
{
    return arc->degenerate ? 0.0 : arc->bulge;
}

int gk_arc_data_to_bezier(const GK_ARC* arc, bool whole_circle, double* out)
{
    return arc->degenerate ? 0 : gk_arc_to_bezier(arc, whole_circle, out);
}

bool gk_arc_data_is_degenerate(const GK_ARC* arc)
{
    return arc->degenerate != 0;
}

bool gk_arc_data_curvature(const GK_ARC* arc, double* out)
{
    // A degenerate arc has no curvature to report, so out stays untouched.
    if (arc->degenerate)
        return false;
    *out = gk_arc_curvature(arc);
    return true;
}

// The bulge depends only on the sweep angle, so moving, rotating and uniform scaling leave it as
// it is.
GK_ARC* gk_arc_data_move(const GK_ARC* arc, const GK_POINT* v, GK_ARC* out)
{
    return map_arc_points(arc, arc->bulge, out,
                          [&](GK_POINT p) { return GK_POINT{p.x + v->x, p.y + v->y}; });
}

// A negative s keeps the bulge too: in the plane it amounts to a half turn with scaling, which
// does not reverse orientation.
GK_ARC* gk_arc_data_scale(const GK_ARC* arc, double s, const GK_POINT* v, GK_ARC* out)
{
    return map_arc_points(arc, arc->bulge, out,
                          [&](GK_POINT p) { return GK_POINT{s * p.x + v->x, s * p.y + v->y}; });
}

GK_ARC* gk_arc_data_rotate(const GK_ARC* arc, const GK_POINT* centre, double c, double s,
                           GK_ARC* out)
{
    return map_arc_points(arc, arc->bulge, out, [&](GK_POINT p) {
        GK_POINT r;
        return *gk_point_rotate_about_cs(&p, centre, c, s, &r);
    });
}

GK_ARC* gk_arc_data_mirror(const GK_ARC* arc, const GK_POINT* q, const GK_POINT* n, GK_ARC* out)
{
    // Reflection reverses the direction of travel: a counter-clockwise half circle with bulge 1
    // becomes a clockwise one with -1.
    return map_arc_points(arc, -arc->bulge, out, [&](GK_POINT p) {
        GK_POINT r;
        return *gk_point_mirror(&p, q, n, &r);
    });
}

bool gk_arc_data_transform(const GK_ARC* arc, const GK_MATRIX* m, GK_ARC* out)
{
    // Any other matrix would turn the circle into an ellipse, which a bulge cannot describe; out
    // is then left untouched.
    if (!gk_matrix_is_similarity(m))
        return false;
    // Scales of 2 in x and -2 in y pass as a similarity with determinant -4, so the bulge changes
    // sign.
    const double bulge = gk_matrix_det(m) > 0.0 ? arc->bulge : -arc->bulge;
    map_arc_points(arc, bulge, out, [&](GK_POINT p) {
        GK_POINT r;
        return *gk_matrix_apply_point(&p, m, &r);
    });
    return true;
}

// --- Corner --------------------------------------------------------------------------

bool gk_corner_sample(const GK_CORNER* corner, double t, int k, GK_POINT* out)
{
    if (k < 0)
        return false;
    // The point is written before t is looked at, so it is valid even when a derivative is asked
    // for between the ends and the call returns false.
    out[0] = corner->point;
    if (k == 0)
        return true;
    const double scale = gk_get_unit_scale();
    // Only t within the unit scale of 0 or 1 has a direction; in between neither the incoming nor
    // the outgoing one applies.
    if (std::fabs(t) <= scale)
        out[1] = corner->incoming;
    else if (std::fabs(t - 1.0) <= scale)
        out[1] = corner->outgoing;
    else
        return false;
    zero_points(out, 2, k);
    return true;
}

bool gk_corner_eval(const GK_CORNER* corner, double t, GK_POINT* point, GK_POINT* derivative)
{
    if (point)
        *point = corner->point;
    // Without a derivative any t succeeds, since the position does not depend on it.
    if (!derivative)
        return true;
    const double scale = gk_get_unit_scale();
    if (std::fabs(t) <= scale)
        *derivative = corner->incoming;
    else if (std::fabs(t - 1.0) <= scale)
        *derivative = corner->outgoing;
    else
        return false;
    return true;
}
