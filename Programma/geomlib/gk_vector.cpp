/*
 * Works out plane geometry on points, vectors and 2D affine matrices, mostly as short formulas
 * whose results go through store. Decisions about what counts as zero rest on two library-wide
 * settings, the tolerance and the unit scale, read afresh at each call that needs them. The
 * rotations that take an angle compute its cosine and sine and hand them to their _cs partners, so
 * code with many points to turn can work the pair out once.
 */
#include "geomlib/gk_vector.h"

#include "geomlib/gk_memory.h"
#include "geomlib/gk_tolerance.h"

#include <cmath>
#include <numbers>

namespace {

// Both coordinates arrive by value, so every input has been read before out is written. Without
// that, a rotation in place would compute y from the new x.
GK_POINT* store(double x, double y, GK_POINT* out)
{
    out->x = x;
    out->y = y;
    return out;
}

}  // namespace

GK_POINT* gk_point_copy(const GK_POINT* src, GK_POINT* dst)
{
    return store(src->x, src->y, dst);
}

GK_POINT* gk_point_sub(const GK_POINT* a, const GK_POINT* b, GK_POINT* out)
{
    return store(a->x - b->x, a->y - b->y, out);
}

GK_POINT* gk_point_add_scaled(const GK_POINT* p, const GK_POINT* v, double t, GK_POINT* out)
{
    return store(p->x + t * v->x, p->y + t * v->y, out);
}

GK_POINT* gk_point_midpoint(const GK_POINT* a, const GK_POINT* b, GK_POINT* out)
{
    return store((a->x + b->x) / 2.0, (a->y + b->y) / 2.0, out);
}

GK_POINT* gk_vector_negate(const GK_POINT* v, GK_POINT* out)
{
    return store(-v->x, -v->y, out);
}

double gk_vector_dot(const GK_POINT* a, const GK_POINT* b)
{
    return a->x * b->x + a->y * b->y;
}

double gk_vector_cross(const GK_POINT* a, const GK_POINT* b)
{
    return a->x * b->y - a->y * b->x;
}

double gk_vector_length(const GK_POINT* v)
{
    return gk_hypot(v->x, v->y);
}

double gk_point_distance_sq(const GK_POINT* a, const GK_POINT* b)
{
    const double dx = a->x - b->x;
    const double dy = a->y - b->y;
    return dx * dx + dy * dy;
}

double gk_point_manhattan(const GK_POINT* a, const GK_POINT* b)
{
    return std::fabs(a->x - b->x) + std::fabs(a->y - b->y);
}

GK_POINT* gk_vector_rotate_cs(const GK_POINT* v, double c, double s, GK_POINT* out)
{
    return store(c * v->x - s * v->y, s * v->x + c * v->y, out);
}

GK_POINT* gk_vector_rotate(const GK_POINT* v, double angle, GK_POINT* out)
{
    return gk_vector_rotate_cs(v, std::cos(angle), std::sin(angle), out);
}

GK_POINT* gk_point_rotate_about_cs(const GK_POINT* p, const GK_POINT* centre, double c,
                                   double s, GK_POINT* out)
{
    const double dx = p->x - centre->x;
    const double dy = p->y - centre->y;
    return store(centre->x + c * dx - s * dy, centre->y + s * dx + c * dy, out);
}

GK_POINT* gk_point_rotate_about(const GK_POINT* p, const GK_POINT* centre, double angle,
                                GK_POINT* out)
{
    return gk_point_rotate_about_cs(p, centre, std::cos(angle), std::sin(angle), out);
}

GK_POINT* gk_point_mirror(const GK_POINT* p, const GK_POINT* q, const GK_POINT* n, GK_POINT* out)
{
    // k is twice the signed distance of p from the mirror line, which holds only for n of unit
    // length. With q = (0, 0), n = (0, 1) and p = (1, 3), k is 6 and the result (1, -3).
    const double k = 2.0 * ((p->x - q->x) * n->x + (p->y - q->y) * n->y);
    return store(p->x - k * n->x, p->y - k * n->y, out);
}

GK_POINT* gk_vector_mirror(const GK_POINT* v, const GK_POINT* n, GK_POINT* out)
{
    const double k = 2.0 * gk_vector_dot(v, n);
    return store(v->x - k * n->x, v->y - k * n->y, out);
}

double gk_line_param_of_point(const GK_POINT* a, const GK_POINT* b, const GK_POINT* p,
                              GK_POINT* foot)
{
    const double dx = b->x - a->x;
    const double dy = b->y - a->y;
    const double len2 = dx * dx + dy * dy;
    // t is not clamped, so a foot beyond either end gives a value below 0 or above 1.
    const double t = len2 > 0.0 ? ((p->x - a->x) * dx + (p->y - a->y) * dy) / len2 : 0.0;
    if (foot)
        store(a->x + t * dx, a->y + t * dy, foot);
    return t;
}

// For a = (0, 0), b = (2, 0) and p = (1, 1), both u and v come out as 2 / 4 = 0.5; v is positive
// to the left of a->b.
bool gk_point_chord_coords(const GK_POINT* a, const GK_POINT* b, const GK_POINT* p, double* u,
                           double* v)
{
    const double dx = b->x - a->x;
    const double dy = b->y - a->y;
    const double len2 = dx * dx + dy * dy;
    if (!(len2 > 0.0)) {
        *u = 0.0;
        *v = 0.0;
        return false;
    }
    const double px = p->x - a->x;
    const double py = p->y - a->y;
    *u = (dx * px + dy * py) / len2;
    *v = (dx * py - dy * px) / len2;
    return true;
}

int gk_point_side(const GK_POINT* p, const GK_POINT* q, const GK_POINT* d)
{
    // h grows with the length of d, so the band is a distance of tolerance / |d| from the line.
    // With q = (0, 0) and d = (1, 0), p = (0, 1) gives h = -1: the left side is -1, the right +1.
    const double h = (p->x - q->x) * d->y - (p->y - q->y) * d->x;
    const double tol = gk_get_tolerance();
    if (h > tol)
        return 1;
    if (h >= -tol)
        return 0;
    return -1;
}

bool gk_vector_normalize(const GK_POINT* v, GK_POINT* out)
{
    const double l1 = std::fabs(v->x) + std::fabs(v->y);
    // Written as a negated comparison so that a NaN component is refused too.
    if (!(l1 > gk_get_unit_scale()))
        return false;
    // Dividing by the L1 norm first keeps the squares from overflowing.
    const double x = v->x / l1;
    const double y = v->y / l1;
    const double len = std::sqrt(x * x + y * y);
    store(x / len, y / len, out);
    return true;
}

bool gk_vector_normalize_l1(const GK_POINT* v, GK_POINT* out)
{
    const double l1 = std::fabs(v->x) + std::fabs(v->y);
    if (!(l1 > gk_get_tolerance()))
        return false;
    store(v->x / l1, v->y / l1, out);
    return true;
}

double gk_vector_angle(double dy, double dx)
{
    constexpr double pi = std::numbers::pi;
    const double tol = gk_get_tolerance();
    const bool dx_zero = std::fabs(dx) <= tol;
    const bool dy_zero = std::fabs(dy) <= tol;
    if (dx_zero && dy_zero)
        return 0.0;
    if (dx_zero)
        return dy > 0.0 ? pi / 2.0 : 3.0 * pi / 2.0;
    if (dy_zero)
        return dx > 0.0 ? 0.0 : pi;
    // atan2 gives negative angles for the lower half plane: dy = -1, dx = 1 yields -pi/4, returned
    // as 7 pi/4. The unit scale keeps rounding noise just below zero from jumping to almost 2 pi.
    const double a = std::atan2(dy, dx);
    return a < -gk_get_unit_scale() ? a + 2.0 * pi : a;
}

double gk_vector_to_angle(const GK_POINT* v)
{
    GK_POINT u;
    // Normalising first makes the axis tests of gk_vector_angle depend on direction alone, not on
    // how long v is.
    if (!gk_vector_normalize(v, &u))
        return 0.0;
    return gk_vector_angle(u.y, u.x);
}

GK_MATRIX* gk_matrix_new()
{
    auto* m = static_cast<GK_MATRIX*>(gk_mem_alloc(sizeof(GK_MATRIX)));
    if (m)
        *m = GK_MATRIX{{1.0, 0.0, 0.0, 0.0, 1.0, 0.0}};
    return m;
}

// The translation terms keep base fixed: with sx = 2 and base x = 3 the term is -3, so x = 3 stays
// 3 and x = 5 becomes 7.
GK_MATRIX* gk_matrix_scale_about(const GK_POINT* base, double sx, double sy, GK_MATRIX* out)
{
    *out = GK_MATRIX{{sx, 0.0, (1.0 - sx) * base->x, 0.0, sy, (1.0 - sy) * base->y}};
    return out;
}

GK_POINT* gk_matrix_apply_point(const GK_POINT* p, const GK_MATRIX* m, GK_POINT* out)
{
    const double* a = m->m;
    return store(a[0] * p->x + a[1] * p->y + a[2], a[3] * p->x + a[4] * p->y + a[5], out);
}

double* gk_matrix_apply_weighted(const double* cp, const GK_MATRIX* m, double* out)
{
    const double* a = m->m;
    const double x = cp[0];
    const double y = cp[1];
    const double w = cp[2];
    // The translation is multiplied by w because x and y already carry the weight: x = 6, w = 2
    // stands for 3, and a shift of 1 gives 8, which stands for 4.
    out[0] = a[0] * x + a[1] * y + a[2] * w;
    out[1] = a[3] * x + a[4] * y + a[5] * w;
    out[2] = w;
    return out;
}

double gk_matrix_det(const GK_MATRIX* m)
{
    return m->m[0] * m->m[4] - m->m[3] * m->m[1];
}

bool gk_matrix_keeps_orientation(const GK_MATRIX* m)
{
    return gk_matrix_det(m) > 0.0;
}

bool gk_matrix_is_similarity(const GK_MATRIX* m)
{
    const double* a = m->m;
    const double g = a[0] * a[0] + a[3] * a[3];
    const double h = a[1] * a[1] + a[4] * a[4];
    // The allowance grows with the squared column lengths, so the verdict does not depend on the
    // matrix's overall scale. Mirror images pass as well; the sign of the determinant tells them
    // apart.
    const double o = (g + h) * gk_get_unit_scale();
    return std::fabs(g - h) <= o && std::fabs(a[0] * a[1] + a[3] * a[4]) <= o;
}
