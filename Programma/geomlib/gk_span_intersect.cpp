/*
 * Finds where two arc spans, or a span and a line, meet by reducing the problem to one quadratic
 * in the parameter of one span. terms_of turns a bulge into the terms of the quadratic form, the
 * intersect routines build three Bernstein coefficients, and a root in range is turned back into a
 * point and projected onto the other curve. When the coefficients vanish, two spans report -1 if
 * they coincide, and the caller can get the ends of the shared stretch from gk_span_overlap.
 */
#include "geomlib/gk_span_intersect.h"

#include "geomlib/gk_bulge.h"
#include "geomlib/gk_intersection.h"
#include "geomlib/gk_overlap.h"
#include "geomlib/gk_roots.h"
#include "geomlib/gk_tolerance.h"
#include "geomlib/gk_vector.h"
#include "geomlib/gk_workers.h"

#include <algorithm>
#include <cmath>

namespace {

struct SpanTerms {
    GK_POINT p0;
    GK_POINT p2;
    GK_POINT chord;
    double s;  // sine of a quarter of the sweep
    double c;  // its cosine
};

SpanTerms terms_of(const GK_ARC* arc)
{
    // These are the sine and cosine of twice the angle whose tangent is the bulge: b = 0.5 gives s
    // = 0.8 and c = 0.6, b = 0 gives 0 and 1. Taking c as 1 - b * s avoids a second division.
    const double b = arc->bulge;
    const double s = 2.0 * b / (1.0 + b * b);
    return {{arc->x0, arc->y0},
            {arc->x1, arc->y1},
            {arc->x1 - arc->x0, arc->y1 - arc->y0},
            s,
            1.0 - b * s};
}

double manhattan(const GK_POINT& v)
{
    return std::fabs(v.x) + std::fabs(v.y);
}

// For small bulges four times the bulge is close to the sweep. The negated comparison also makes a
// NaN bulge count as straight.
bool is_straight(const GK_ARC* arc)
{
    return !(std::fabs(4.0 * arc->bulge) > gk_get_unit_scale());
}

bool no_chord(const GK_ARC* arc)
{
    const double tol = gk_get_tolerance();
    return std::fabs(arc->x1 - arc->x0) <= tol && std::fabs(arc->y1 - arc->y0) <= tol;
}

GK_POINT scaled(const GK_POINT& v, double k)
{
    return {v.x / k, v.y / k};
}

GK_POINT minus(const GK_POINT& a, const GK_POINT& b)
{
    return {a.x - b.x, a.y - b.y};
}

// Root within the unit scale of the span's parameter range, moved onto it.
bool take_root(double t, double* out)
{
    const double eps = gk_get_unit_scale();
    // Written as a negated range so that a NaN root is refused.
    if (!(t >= -eps && t <= 1.0 + eps))
        return false;
    *out = std::clamp(t, 0.0, 1.0);
    return true;
}

// The quadratic of two spans vanished: whether they lie on one line or circle.
int coincident(const GK_ARC* x, const GK_ARC* y)
{
    const double tol = gk_get_tolerance();
    const SpanTerms X = terms_of(x);
    const SpanTerms Y = terms_of(y);
    if (is_straight(x) || is_straight(y)) {
        const double lx = gk_vector_length(&X.chord);
        const double ly = gk_vector_length(&Y.chord);
        const GK_POINT d0 = minus(X.p0, Y.p0);
        // m / lx is how far Y strays sideways from X's direction over its own length. If that is
        // within tolerance, Y's start is measured against X's line; otherwise X must be short
        // enough to fit Y's direction, and Y's line is used.
        const double m = std::fabs(gk_vector_cross(&X.chord, &Y.chord));
        if (m > lx * tol) {
            if (m > ly * tol)
                return 0;
            return std::fabs(gk_vector_cross(&d0, &Y.chord)) <= ly * tol ? -1 : 0;
        }
        return std::fabs(gk_vector_cross(&d0, &X.chord)) <= lx * tol ? -1 : 0;
    }
    GK_POINT cx;
    GK_POINT cy;
    gk_arc_centre(x, &cx);
    gk_arc_centre(y, &cy);
    const bool same_centre = std::fabs(cx.x - cy.x) <= tol && std::fabs(cx.y - cy.y) <= tol;
    return same_centre && std::fabs(gk_arc_radius(x) - gk_arc_radius(y)) <= tol ? -1 : 0;
}

// Up to two overlap ends with the duplicate filter.
struct OverlapEntries {
    double* ta;
    double* tb;
    GK_POINT* points;
    int32_t* mults;
    int n = 0;

    void add(double a, double b, const GK_POINT& p, double found)
    {
        if (n >= 2)
            return;
        const double eps = gk_get_unit_scale();
        const int32_t m = found > eps && found < 1.0 - eps ? GK_HIT_OVERLAP_INSIDE : GK_HIT_OVERLAP_END;
        ta[n] = a;
        tb[n] = b;
        points[n] = p;
        mults[n] = m;
        if (gk_span_overlap_unique(ta, tb, m, n))
            ++n;
    }
    bool both_ends(double a0, double b0, double a1, double b1) const
    {
        const double eps = gk_get_unit_scale();
        return n == 2 && mults[0] == GK_HIT_OVERLAP_END && mults[1] == GK_HIT_OVERLAP_END &&
               std::fabs(ta[0] - a0) <= eps && std::fabs(tb[0] - b0) <= eps &&
               std::fabs(ta[1] - a1) <= eps && std::fabs(tb[1] - b1) <= eps;
    }
};

}  // namespace

int gk_span_intersect(const GK_ARC* a, const GK_ARC* b, double* ta, double* tb, GK_POINT* points,
                      int32_t* mults)
{
    if (no_chord(a) || no_chord(b))
        return 0;
    const GK_POINT da{a->x1 - a->x0, a->y1 - a->y0};
    const GK_POINT db{b->x1 - b->x0, b->y1 - b->y0};
    // The span with the larger chord is parametrised. In the second case the roles swap, and ta
    // and tb swap with them, so ta still belongs to a.
    if (manhattan(da) > manhattan(db))
        return gk_span_intersect_param(a, b, &db, ta, tb, points, mults);
    return gk_span_intersect_param(b, a, &da, tb, ta, points, mults);
}

int gk_span_intersect_param(const GK_ARC* x, const GK_ARC* y, const GK_POINT* dy, double* tx,
                            double* ty, GK_POINT* points, int32_t* mults)
{
    const SpanTerms X = terms_of(x);
    const SpanTerms Y = terms_of(y);
    // Dividing by a common size keeps the coefficients independent of the drawing's scale.
    const double k = std::hypot(manhattan(X.chord), manhattan(*dy));
    if (k <= gk_get_tolerance() || no_chord(x) || no_chord(y))
        return 0;
    const GK_POINT d0 = scaled(minus(X.p0, Y.p0), k);
    const GK_POINT d2 = scaled(minus(X.p2, Y.p0), k);
    const GK_POINT v = scaled(*dy, k);

    const double g0 = gk_vector_dot(&v, &d0);
    const double e0 = gk_vector_cross(&d0, &v);
    const double g2 = gk_vector_dot(&v, &d2);
    const double e2 = gk_vector_cross(&d2, &v);
    const double w = gk_vector_dot(&d0, &d2) * X.c + gk_vector_cross(&d0, &d2) * X.s;
    // Y's implicit equation is zero at both its ends, for d = 0 and d = v, so c0 vanishes when X
    // starts on either of them. A straight Y has s = 0 and c = 1, which leaves the line equation
    // alone.
    const double c0 = e0 * Y.c + (gk_vector_dot(&d0, &d0) - g0) * Y.s;
    const double c2 = e2 * Y.c + (gk_vector_dot(&d2, &d2) - g2) * Y.s;
    const double c1 = 0.5 * (((g2 - g0) * X.s + (e2 + e0) * X.c) * Y.c +
                             ((e2 - e0) * X.s + 2.0 * w - (g2 + g0) * X.c) * Y.s);

    // For X from (1, -1) to (1, 1) and Y from (0, 0) to (2, 0), both straight, k * k is 8 and the
    // coefficients are 0.25, 0 and -0.25, so the one root is t = 0.5.
    double roots[2];
    int32_t root_mults[2];
    const int n = gk_bernstein_quadratic_roots(c0, c1, c2, roots, root_mults);
    if (n < 0)
        return coincident(x, y);
    int found = 0;
    for (int i = 0; i < n && found < 2; ++i) {
        double t = 0.0;
        if (!take_root(roots[i], &t))
            continue;
        GK_POINT p;
        gk_arc_eval(x, t, &p, nullptr);
        double u = 0.0;
        if (!gk_arc_project(y, &p, &u, nullptr))
            continue;
        tx[found] = t;
        ty[found] = std::clamp(u, 0.0, 1.0);
        points[found] = p;
        mults[found] = root_mults[i];
        ++found;
    }
    return found;
}

int gk_span_intersect_line(const GK_ARC* x, const GK_LINE* line, double* tx, double* tl,
                           GK_POINT* points, int32_t* mults)
{
    GK_POINT u{line->end.x - line->start.x, line->end.y - line->start.y};
    const double lu = manhattan(u);
    if (lu <= gk_get_tolerance() || no_chord(x))
        return 0;
    u = scaled(u, lu);
    const SpanTerms X = terms_of(x);
    const GK_POINT a0 = minus(X.p0, line->start);
    const GK_POINT a2 = minus(X.p2, line->start);
    const double c0 = gk_vector_cross(&a0, &u);
    const double c2 = gk_vector_cross(&a2, &u);
    const double c1 = 0.5 * (gk_vector_dot(&u, &X.chord) * X.s + (c0 + c2) * X.c);

    double roots[2];
    int32_t root_mults[2];
    const int n = gk_bernstein_quadratic_roots(c0, c1, c2, roots, root_mults);
    // The coefficients vanished, so the span runs along the line and its chord can stand for it.
    // Unlike the two-span routines, this one returns the overlap entries directly.
    if (n == -1) {
        const GK_LINE chord{X.p0, X.p2};
        return gk_line_overlap(&chord, 0.0, 1.0, line, 0.0, 1.0, tx, tl, points, mults);
    }
    int found = 0;
    for (int i = 0; i < n && found < 2; ++i) {
        double t = 0.0;
        if (!take_root(roots[i], &t))
            continue;
        gk_arc_eval(x, t, &points[found], nullptr);
        tx[found] = t;
        tl[found] = gk_line_project(line, &points[found], nullptr);
        mults[found] = root_mults[i];
        ++found;
    }
    return found;
}

int gk_span_overlap(const GK_ARC* a, const GK_ARC* b, double* ta, double* tb, GK_POINT* points,
                    int32_t* mults)
{
    // The ends of a are tried on b first, then those of b on a. For a from (0, 0) to (4, 0) and b
    // from (2, 0) to (6, 0) this gives (1, 0.5) and (0.5, 0), sorted to (0.5, 0), (1, 0.5).
    OverlapEntries e{ta, tb, points, mults};
    const GK_POINT a0{a->x0, a->y0};
    const GK_POINT a1{a->x1, a->y1};
    const GK_POINT b0{b->x0, b->y0};
    const GK_POINT b1{b->x1, b->y1};
    double t = 0.0;
    if (gk_arc_project(b, &a0, &t, nullptr))
        e.add(0.0, t, a0, t);
    if (gk_arc_project(b, &a1, &t, nullptr))
        e.add(1.0, t, a1, t);
    if (e.both_ends(0.0, 0.0, 1.0, 0.0)) {
        tb[1] = 1.0;
        mults[0] = mults[1] = GK_HIT_OVERLAP_INSIDE;
        return gk_intersections_sort(ta, tb, points, mults, e.n);
    }
    if (gk_arc_project(a, &b0, &t, nullptr))
        e.add(t, 0.0, b0, t);
    if (gk_arc_project(a, &b1, &t, nullptr))
        e.add(t, 1.0, b1, t);
    if (e.both_ends(0.0, 0.0, 1.0, 1.0))
        mults[0] = mults[1] = GK_HIT_OVERLAP_INSIDE;
    return gk_intersections_sort(ta, tb, points, mults, e.n);
}

bool gk_span_overlap_unique(const double* ta, const double* tb, int32_t mult, int n)
{
    // Only overlap ends are checked, because a point where an end of a meets an end of b is found
    // by both projections.
    if (mult != GK_HIT_OVERLAP_END)
        return true;
    const double eps = gk_get_unit_scale();
    auto same = [eps](double p, double q) {
        const double d = std::fabs(p - q);
        return d <= eps || std::fabs(d - 2.0) <= eps;
    };
    for (int i = 0; i < n; ++i)
        if (same(ta[i], ta[n]) && same(tb[i], tb[n]))
            return false;
    return true;
}
