/*
 * Makes boxes from points, from other boxes or from a centre and a size, and tests them for
 * overlap. A box result goes through the caller's pointer, which is also returned so that calls
 * can be nested. The box of many points starts as the first point and widens over the rest; both
 * overlap tests add the current tolerance to the gap they allow.
 */
#include "geomlib/gk_box.h"

#include "geomlib/gk_tolerance.h"

#include <cmath>

// --- Boxes ------------------------------------------------------------------------------

GK_BOX* gk_box_set_point(GK_BOX* box, const GK_POINT* p)
{
    *box = GK_BOX{p->x, p->y, p->x, p->y};
    return box;
}

GK_BOX* gk_box_union(const GK_BOX* a, const GK_BOX* b, GK_BOX* out)
{
    // Computed in full before the write, so out may be a or b.
    const GK_BOX merged{std::fmin(a->xmin, b->xmin), std::fmin(a->ymin, b->ymin),
                        std::fmax(a->xmax, b->xmax), std::fmax(a->ymax, b->ymax)};
    *out = merged;
    return out;
}

GK_BOX* gk_box_copy(const GK_BOX* from, GK_BOX* to)
{
    *to = *from;
    return to;
}

GK_BOX* gk_box_grow(GK_BOX* box, double d)
{
    box->xmin -= d;
    box->ymin -= d;
    box->xmax += d;
    box->ymax += d;
    return box;
}

GK_POINT* gk_box_centre(const GK_BOX* box, GK_POINT* out)
{
    *out = GK_POINT{(box->xmin + box->xmax) / 2.0, (box->ymin + box->ymax) / 2.0};
    return out;
}

GK_BOX* gk_box_around(GK_BOX* box, const GK_POINT* centre, double w, double h)
{
    const GK_POINT c = centre ? *centre : GK_POINT{0.0, 0.0};
    const double hw = std::fabs(w) / 2.0;
    const double hh = std::fabs(h) / 2.0;
    *box = GK_BOX{c.x - hw, c.y - hh, c.x + hw, c.y + hh};
    return box;
}

GK_BOX* gk_box_of_points(const GK_POINT* points, int32_t n, GK_BOX* box)
{
    if (!points || n < 1)
        return nullptr;
    // gk_box_add_point moves at most one side per axis, which needs a box whose sides are in order
    // already; the first point gives one.
    gk_box_set_point(box, &points[0]);
    for (int32_t i = 1; i < n; ++i)
        gk_box_add_point(box, &points[i]);
    return box;
}

GK_BOX* gk_box_of_homogeneous(const double* triples, int32_t n, GK_BOX* box)
{
    if (!triples || n < 1)
        return nullptr;
    const double scale = gk_get_unit_scale();
    // All weights are tested before the box is touched, so a refusal leaves it as it was. The
    // negated test also refuses a NaN weight.
    for (int32_t i = 0; i < n; ++i) {
        if (!(triples[3 * i + 2] > scale))
            return nullptr;
    }
    for (int32_t i = 0; i < n; ++i) {
        const double* t = triples + 3 * i;
        const GK_POINT p{t[0] / t[2], t[1] / t[2]};
        if (i == 0)
            gk_box_set_point(box, &p);
        else
            gk_box_add_point(box, &p);
    }
    return box;
}

bool gk_box_overlap(const GK_BOX* a, const GK_BOX* b)
{
    return gk_box_overlap_within(a, b, gk_get_tolerance());
}

bool gk_box_overlap_margin(const GK_BOX* a, const GK_BOX* b, double m)
{
    return gk_box_overlap_within(a, b, gk_get_tolerance() + m);
}
