#pragma once
// Small builders of contours and curve lists for the contour tests, and
// owners that free them at the end of a test.

#include "geomlib/gk_contour.h"
#include "geomlib/gk_curve.h"
#include "geomlib/gk_list.h"
#include "geomlib/gk_owners.h"
#include "geomlib/gk_record.h"

#include <memory>
#include <vector>

namespace gk_test {

using Contour = GkContourPtr;
using ContourSet = GkContourSetPtr;
using CurveList = GkCurveList;
using ContourList = GkContourList;
using SetList = GkContourSetList;

// Lines from point to point, closing back to the first point when asked.
inline GK_LIST* polygon_curves(const std::vector<GK_POINT>& pts, bool close = true)
{
    GK_LIST* list = gk_list_new();
    const size_t n = pts.size();
    for (size_t i = 0; i + 1 < n + (close ? 1 : 0); ++i)
        gk_list_append(list, gk_line_new(&pts[i], &pts[(i + 1) % n]));
    return list;
}

// Axis-parallel square from (x0, y0) of side s, counter-clockwise.
inline std::vector<GK_POINT> square(double x0, double y0, double s)
{
    return {{x0, y0}, {x0 + s, y0}, {x0 + s, y0 + s}, {x0, y0 + s}};
}

// Contour whose edges own the given curves, each run forwards.
inline GK_CONTOUR* contour_of_curves(GK_LIST* curves)
{
    GK_LIST* edges = gk_list_new();
    while (GK_CURVE* c = static_cast<GK_CURVE*>(gk_list_remove_first(curves)))
        gk_list_append(edges, gk_edge_new(nullptr, c, 1));
    gk_list_delete(curves);
    return gk_contour_new(nullptr, edges);
}

// A square of side 30 with corners rounded to radius 5, run clockwise: its
// arcs turn to the right, where a positive offset goes.
inline GK_CONTOUR* clockwise_rounded_square()
{
    const GK_POINT pts[] = {{5, 30}, {25, 30}, {30, 25}, {30, 5}, {25, 0}, {5, 0}, {0, 5}, {0, 25}};
    const GK_POINT centres[] = {{25, 25}, {25, 5}, {5, 5}, {5, 25}};
    GK_LIST* curves = gk_list_new();
    for (int k = 0; k < 4; ++k) {
        gk_list_append(curves, gk_line_new(&pts[2 * k], &pts[2 * k + 1]));
        gk_list_append(curves, gk_arc_new_centre_points(&centres[k], &pts[2 * k + 1],
                                                        &pts[(2 * k + 2) % 8], -1));
    }
    return contour_of_curves(curves);
}

inline GK_CONTOUR* polygon_contour(const std::vector<GK_POINT>& pts, bool close = true)
{
    return contour_of_curves(polygon_curves(pts, close));
}

// Signed area of the closed polygon through the points: positive when
// counter-clockwise.
inline double shoelace(const std::vector<GK_POINT>& p)
{
    double a = 0.0;
    for (size_t i = 0; i < p.size(); ++i) {
        const GK_POINT& u = p[i];
        const GK_POINT& v = p[(i + 1) % p.size()];
        a += u.x * v.y - u.y * v.x;
    }
    return a / 2.0;
}

inline int32_t edge_count(const GK_CONTOUR* c)
{
    return c && c->edges ? c->edges->count : 0;
}

inline GK_EDGE* edge_n(const GK_CONTOUR* c, int32_t i)
{
    GK_NODE* n = c->edges->first;
    for (int32_t k = 0; k < i && n; ++k)
        n = n->next;
    return n ? static_cast<GK_EDGE*>(n->data) : nullptr;
}

// Live counts of the records a contour test makes; equal before and after.
struct LiveCounts {
    int32_t curves = gk_curve_live_count();
    int32_t edges = gk_edge_live_count();
    int32_t lists = gk_list_live_count();
    int32_t nodes = gk_node_live_count();

    bool operator==(const LiveCounts&) const = default;
};

}  // namespace gk_test
