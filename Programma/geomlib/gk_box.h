#pragma once
// Box arithmetic: boxes of points, unions, growth and overlap tests.

#include "geomlib/gk_types.h"

#include <cstdint>

// --- Boxes ----------------------------------------------------------------------

GK_BOX* gk_box_set_point(GK_BOX* box, const GK_POINT* p);  // min = max = p
// A point below xmin lowers xmin, otherwise one above xmax raises xmax (same in y).
// Inline: boxes of sampled curves take their points one by one.
inline GK_BOX* gk_box_add_point(GK_BOX* box, const GK_POINT* p)
{
    if (p->x < box->xmin)
        box->xmin = p->x;
    else if (p->x > box->xmax)
        box->xmax = p->x;
    if (p->y < box->ymin)
        box->ymin = p->y;
    else if (p->y > box->ymax)
        box->ymax = p->y;
    return box;
}
// Inline: contours merge the boxes of all their edges again and again.
inline GK_BOX* gk_box_merge(GK_BOX* box, const GK_BOX* other)
{
    if (other->xmin < box->xmin)
        box->xmin = other->xmin;
    if (other->ymin < box->ymin)
        box->ymin = other->ymin;
    if (other->xmax > box->xmax)
        box->xmax = other->xmax;
    if (other->ymax > box->ymax)
        box->ymax = other->ymax;
    return box;
}
GK_BOX* gk_box_union(const GK_BOX* a, const GK_BOX* b, GK_BOX* out);
GK_BOX* gk_box_copy(const GK_BOX* from, GK_BOX* to);
GK_BOX* gk_box_grow(GK_BOX* box, double d);
GK_POINT* gk_box_centre(const GK_BOX* box, GK_POINT* out);
// Half sizes |w| / 2 and |h| / 2 about the centre (the origin when null).
GK_BOX* gk_box_around(GK_BOX* box, const GK_POINT* centre, double w, double h);
// Box of n >= 1 points; null for n < 1.
GK_BOX* gk_box_of_points(const GK_POINT* points, int32_t n, GK_BOX* box);
// Box of the Cartesian points of n homogeneous triples (x w, y w, w); null
// (box unusable) when any weight is not above the unit scale or n < 1.
GK_BOX* gk_box_of_homogeneous(const double* triples, int32_t n, GK_BOX* box);
// False when the boxes are apart by more than e in x or in y. Inline: box
// trees ask it of every node they pass.
inline bool gk_box_overlap_within(const GK_BOX* a, const GK_BOX* b, double e)
{
    return !(b->xmin - e > a->xmax || a->xmin - e > b->xmax || b->ymin - e > a->ymax ||
             a->ymin - e > b->ymax);
}
bool gk_box_overlap(const GK_BOX* a, const GK_BOX* b);                    // e = tolerance
bool gk_box_overlap_margin(const GK_BOX* a, const GK_BOX* b, double m);  // tolerance + m
