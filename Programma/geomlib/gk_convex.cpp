/*
 * Bounds the directions and the extent of a Bezier piece so that two pieces can be compared
 * cheaply. Classification reduces the control polygon to a turning class and a cone whose side b
 * lies counter-clockwise of side a. From the end points, class and cone come a size and a hull of
 * two to four points, which the overlap and separation tests work on. A class of magnitude 2 means
 * that no usable cone exists: the size is then negative, overlap is assumed and separation denied.
 * The class passed to the classifier is also input, so it has to be set before the call.
 */
#include "geomlib/gk_convex.h"

#include <cmath>

#include "geomlib/gk_bezier.h"
#include "geomlib/gk_box.h"
#include "geomlib/gk_linearc_intersect.h"
#include "geomlib/gk_tolerance.h"
#include "geomlib/gk_vector.h"

namespace {

// Edge i (1 <= i < n) of a homogeneous polygon, free of any division.
GK_POINT edge(const double* ctrl, int i)
{
    // Points are stored as x, y, w with x and y already multiplied by w. The result is the true
    // edge times both weights: (0,0,1) to (4,2,2) gives (4,2), twice the step to the point (2,1).
    // Direction therefore holds while the weights share a sign, but length does not.
    const double* p = ctrl + 3 * (i - 1);
    const double* q = ctrl + 3 * i;
    return {q[0] * p[2] - p[0] * q[2], q[1] * p[2] - p[1] * q[2]};
}

double l1(const GK_POINT& v)
{
    return std::fabs(v.x) + std::fabs(v.y);
}

double cross(const GK_POINT& u, const GK_POINT& v)
{
    return u.x * v.y - u.y * v.x;
}

// Keeps the sense in the sign: a left-turning class gives 2, while right-turning and mixed both
// give -2.
int32_t half_turn(int32_t cls)
{
    return cls >= 1 ? 2 : -2;
}

// Step 3 of the classification: the first turning edge fixes the sense.
// Returns the index of the first edge not yet compared with the cone.
int classify_start(const double* ctrl, int n, int32_t* cls, GK_CONE* cone)
{
    const double tol = gk_get_tolerance();
    const double scale = gk_get_unit_scale();
    *cls = GK_CLASS_MIXED;
    GK_POINT first{0.0, 0.0};
    GK_POINT last{0.0, 0.0};
    bool have_first = false;
    int i = 1;
    for (; i < n; ++i) {
        const GK_POINT e = edge(ctrl, i);
        const double s = l1(e);
        // Edges this short have no dependable direction. The negated test also skips an edge whose
        // length is NaN.
        if (!(s > tol))
            continue;
        const GK_POINT en{e.x / s, e.y / s};
        if (!have_first) {
            first = last = en;
            have_first = true;
            continue;
        }
        const double c = cross(first, en);
        if (c > scale) {
            *cls = GK_CLASS_LEFT;
            // The sides are ordered by angle, not by travel: a left turn runs from a to b, a right
            // turn from b to a. Either way cross(a, b) is positive, which the cone tests below
            // rely on.
            cone->a = first;
            cone->b = en;
            return i + 1;
        }
        if (c < -scale) {
            *cls = GK_CLASS_RIGHT;
            cone->a = en;
            cone->b = first;
            return i + 1;
        }
        last = en;
    }
    // No edge turned noticeably from the first one. Returning n keeps the caller's widening loop
    // from running, and the class stays mixed.
    cone->a = last;
    cone->b = first;
    return n;
}

}  // namespace

void gk_bezier_classify(const double* ctrl, int n, int32_t* cls, GK_CONE* cone)
{
    if (n < 2) {
        cone->a = cone->b = {0.0, 0.0};
        *cls = 2;
        return;
    }
    const double scale = gk_get_unit_scale();
    // A single edge has no turn to judge, so the class stays as the caller set it and both sides
    // of the cone coincide.
    if (n == 2) {
        cone->a = cone->b = edge(ctrl, 1);
    } else if (*cls == GK_CLASS_LEFT || *cls == GK_CLASS_RIGHT) {
        // When the sense is already known, the first and last edges alone span the cone. A
        // negative cross product then means the piece turned through more than half a turn.
        const GK_POINT e1 = edge(ctrl, 1);
        const GK_POINT en = edge(ctrl, n - 1);
        cone->a = *cls == GK_CLASS_LEFT ? e1 : en;
        cone->b = *cls == GK_CLASS_LEFT ? en : e1;
        if (cross(cone->a, cone->b) < 0.0)
            *cls = half_turn(*cls);
    } else {
        for (int i = classify_start(ctrl, n, cls, cone); i < n && std::abs(*cls) <= 1; ++i) {
            const GK_POINT e = edge(ctrl, i);
            const GK_POINT p = edge(ctrl, i - 1);
            const double c1 = cross(cone->a, e);
            const double c2 = cross(e, cone->b);
            // The edge lies past b, so b moves out to it. If the widened cone is almost half a
            // turn, cross products can no longer tell inside from outside, and the class leaves
            // the usable range, which also ends the loop. The next branch does the same for side
            // a.
            if (c1 > 0.0 && c2 <= 0.0) {
                cone->b = e;
                if (c1 <= scale)
                    *cls = half_turn(*cls);
            } else if (c1 <= 0.0 && c2 > 0.0) {
                cone->a = e;
                if (c2 <= scale)
                    *cls = half_turn(*cls);
            } else if (c1 <= 0.0 && c2 <= 0.0) {
                *cls = half_turn(*cls);
            }
            // The cone only shows the range of directions, so the turn against the preceding edge
            // is checked separately. A straight or opposite turn makes the class mixed, after
            // which the hull covers both sides of the chord.
            const double turn = cross(p, e);
            if ((*cls == GK_CLASS_LEFT && turn < scale) || (*cls == GK_CLASS_RIGHT && turn > -scale))
                *cls = GK_CLASS_MIXED;
        }
    }
    if (std::abs(*cls) < 2) {
        gk_vector_normalize(&cone->a, &cone->a);
        gk_vector_normalize(&cone->b, &cone->b);
    }
}

double gk_bezier_flatness(const GK_POINT* start, const GK_POINT* end, const GK_CONE* cone)
{
    const GK_POINT c{end->x - start->x, end->y - start->y};
    const double L = std::hypot(c.x, c.y);
    const double m = cross(cone->a, cone->b);
    // This is the height over the chord of the triangle whose sides run along a and b. With a =
    // (1,0), b = (0,1) and chord (1,1), it is 1 * 1 / (1 * 1.414), about 0.707.
    if (m > gk_get_tolerance() && L > 0.0)
        return cross(cone->a, c) * cross(c, cone->b) / (m * L);
    // Nearly parallel directions: a sliver along the chord, or a reversal.
    if (gk_vector_dot(&cone->a, &cone->b) > 0.0)
        return std::fabs(m) * L / 4.0;
    // Opposed directions give no apex, so the whole chord length stands in as the size.
    return L;
}

double gk_bezier_piece_size(const GK_POINT* start, const GK_POINT* end, int32_t cls,
                            const GK_CONE* cone)
{
    return std::abs(cls) < 2 ? gk_bezier_flatness(start, end, cone) : -1.0;
}

double gk_bezier_classify_size(const double* ctrl, int n, const GK_POINT* start,
                               const GK_POINT* end, int32_t* cls, GK_CONE* cone)
{
    GK_CONE local;
    GK_CONE* c = cone ? cone : &local;
    gk_bezier_classify(ctrl, n, cls, c);
    return gk_bezier_piece_size(start, end, *cls, c);
}

bool gk_cone_bisector(const GK_CONE* cone, GK_POINT* out)
{
    // The sum bisects the angle only because both sides have the same length, so the cone must be
    // normalized. Sides that cancel leave no direction to normalize.
    const GK_POINT s{cone->a.x + cone->b.x, cone->a.y + cone->b.y};
    return gk_vector_normalize(&s, out);
}

// Valid for a cone narrower than half a turn. The tolerance applies to cross products, so its
// effect scales with the length of v; with unit sides it is a distance from each side's line.
bool gk_cone_contains(const GK_CONE* cone, const GK_POINT* v, double tol)
{
    return cross(cone->a, *v) >= -tol && cross(*v, cone->b) >= -tol;
}

// True when x can be reached from start, and end from x, by steps within the cone.
bool gk_cone_sees_point(const GK_POINT* start, const GK_POINT* end, const GK_CONE* cone,
                        const GK_POINT* x, double tol)
{
    const GK_POINT in{x->x - start->x, x->y - start->y};
    const GK_POINT out{end->x - x->x, end->y - x->y};
    return gk_cone_contains(cone, &in, tol) && gk_cone_contains(cone, &out, tol);
}

bool gk_cones_overlap(const GK_CONE* c1, const GK_CONE* c2)
{
    const double tol = gk_get_tolerance();
    const double e = cross(c1->a, c2->a);
    const double m = cross(c1->b, c2->a);
    const double u = cross(c1->a, c2->b);
    const double w = cross(c1->b, c2->b);
    // From here the sides are compared as lines: a sign change means that one cone's side falls
    // inside the other cone or inside its mirror image. Cones pointing in opposite directions thus
    // count as overlapping, and only four products of one sign give false.
    if (std::fabs(e) <= tol || std::fabs(m) <= tol || std::fabs(u) <= tol)
        return true;
    if ((m > 0.0) != (e > 0.0) || (u > 0.0) != (e > 0.0) || std::fabs(w) <= tol)
        return true;
    return (w > 0.0) != (u > 0.0);
}

int gk_hull_polygon(const GK_POINT* start, const GK_POINT* end, int32_t cls, const GK_CONE* cone,
                    GK_POINT* out)
{
    const double m = cross(cone->a, cone->b);
    int count = 0;
    out[count++] = *start;
    if (std::fabs(m) <= gk_get_tolerance()) {
        out[count++] = *end;
        return count;
    }
    const GK_POINT c{end->x - start->x, end->y - start->y};
    // Solves chord = s * a + t * b for s. The apex start + s * a lies right of the chord, where a
    // left-turning piece bulges; end - s * a is its counterpart on the left. A mixed class takes
    // both and yields a parallelogram, in order around its outline.
    const double s = cross(c, cone->b) / m;
    if (cls >= 0)
        out[count++] = {start->x + s * cone->a.x, start->y + s * cone->a.y};
    out[count++] = *end;
    if (cls <= 0)
        out[count++] = {end->x - s * cone->a.x, end->y - s * cone->a.y};
    return count;
}

bool gk_hulls_overlap(const GK_POINT* start_a, const GK_POINT* end_a, int32_t cls_a,
                      const GK_CONE* cone_a, const GK_POINT* start_b, const GK_POINT* end_b,
                      int32_t cls_b, const GK_CONE* cone_b)
{
    if (std::abs(cls_a) > 1 || std::abs(cls_b) > 1)
        return true;
    GK_POINT pa[4];
    GK_POINT pb[4];
    const int na = gk_hull_polygon(start_a, end_a, cls_a, cone_a, pa);
    const int nb = gk_hull_polygon(start_b, end_b, cls_b, cone_b, pb);
    if (!gk_hull_boxes_overlap(pa, na, pb, nb))
        return false;
    for (int i = 0; i < na; ++i)
        for (int j = 0; j < nb; ++j)
            if (gk_segments_cross(&pa[i], &pa[(i + 1) % na], &pb[j], &pb[(j + 1) % nb]))
                return true;
    // With no edges crossing, the hulls are either apart or one contains the other, so testing one
    // corner of each is enough.
    return gk_point_in_fan(pa, na, start_b) || gk_point_in_fan(pb, nb, start_a);
}

bool gk_hulls_separated_along(const GK_POINT* start_a, const GK_POINT* end_a, int32_t cls_a,
                              const GK_CONE* cone_a, const GK_POINT* start_b,
                              const GK_POINT* end_b, int32_t cls_b, const GK_CONE* cone_b,
                              const GK_POINT* v)
{
    if (std::abs(cls_a) > 1 || std::abs(cls_b) > 1)
        return false;
    GK_POINT pa[4];
    GK_POINT pb[4];
    const int na = gk_hull_polygon(start_a, end_a, cls_a, cone_a, pa);
    const int nb = gk_hull_polygon(start_b, end_b, cls_b, cone_b, pb);
    double min_a = 0.0, max_a = 0.0, min_b = 0.0, max_b = 0.0;
    gk_hull_extent_across(pa, na, v, &min_a, &max_a);
    gk_hull_extent_across(pb, nb, v, &min_b, &max_b);
    const double tol = gk_get_tolerance();
    // Hulls that merely touch count as separated: extents [0,1] and [1,2] fail the second
    // comparison. The extents grow with the length of v, so the tolerance is a distance only for a
    // unit v.
    return !(max_b - tol > min_a && max_a - tol > min_b);
}

void gk_hull_extent_across(const GK_POINT* points, int count, const GK_POINT* v, double* min,
                           double* max)
{
    *min = *max = cross(points[0], *v);
    for (int i = 1; i < count; ++i) {
        const double c = cross(points[i], *v);
        if (c < *min)
            *min = c;
        if (c > *max)
            *max = c;
    }
}

bool gk_hull_boxes_overlap(const GK_POINT* a, int count_a, const GK_POINT* b, int count_b)
{
    GK_BOX ba;
    GK_BOX bb;
    // Without a box nothing can be ruled out, so the finer tests must decide.
    if (!gk_box_of_points(a, count_a, &ba) || !gk_box_of_points(b, count_b, &bb))
        return true;
    return gk_box_overlap(&ba, &bb);
}

// Splits the outline into triangles from its first point, which covers a convex outline. Two
// points form no triangle and contain nothing.
bool gk_point_in_fan(const GK_POINT* points, int count, const GK_POINT* x)
{
    for (int i = 2; i < count; ++i)
        if (gk_point_in_triangle(&points[0], &points[i - 1], &points[i], x))
            return true;
    return false;
}

bool gk_point_in_triangle(const GK_POINT* p0, const GK_POINT* p1, const GK_POINT* p2,
                          const GK_POINT* x)
{
    return gk_same_side(p0, p1, x, p2) && gk_same_side(p1, p2, x, p0) &&
           gk_same_side(p2, p0, x, p1);
}

bool gk_same_side(const GK_POINT* p0, const GK_POINT* p1, const GK_POINT* x, const GK_POINT* y)
{
    const GK_POINT d{p1->x - p0->x, p1->y - p0->y};
    const int sx = gk_point_side(x, p0, &d);
    const int sy = gk_point_side(y, p0, &d);
    // A point on the line has side 0 and agrees with either side, so triangle borders count as
    // inside.
    return !(sx * sy < 0);
}

int gk_bezier_coincident(const double* ctrl_a, int n_a, double d_a, const double* ctrl_b,
                         int n_b, double d_b)
{
    if (n_a != n_b || n_a < 1 || std::fabs(d_a - d_b) > gk_get_tolerance())
        return 0;
    const int n = n_a;
    int dir = 0;
    if (gk_hpoint_equal(ctrl_a, ctrl_b))
        dir = 1;
    else if (gk_hpoint_equal(ctrl_a, ctrl_b + 3 * (n - 1)))
        dir = -1;
    else
        return 0;
    for (int i = 1; i < n; ++i) {
        // Reversed curves are matched end to start: with n = 4, point 1 is compared with point 2
        // of the other.
        const int j = dir > 0 ? i : n - 1 - i;
        if (!gk_hpoint_equal(ctrl_a + 3 * i, ctrl_b + 3 * j))
            return 0;
    }
    return dir;
}

// Gives the largest distance of an inner control point from the chord's line, or -1 when the chord
// is too short to have a direction. Points (0,0), (1,2), (4,0) give 2; two points give 0.
double gk_control_polygon_height(const GK_POINT* points, int n)
{
    const GK_POINT c{points[n - 1].x - points[0].x, points[n - 1].y - points[0].y};
    if (!(l1(c) > gk_get_unit_scale()))
        return -1.0;
    GK_POINT u;
    if (!gk_vector_normalize(&c, &u))
        return -1.0;
    double h = 0.0;
    for (int i = 1; i < n - 1; ++i) {
        const GK_POINT r{points[i].x - points[0].x, points[i].y - points[0].y};
        h = std::fmax(h, std::fabs(cross(r, u)));
    }
    return h;
}
