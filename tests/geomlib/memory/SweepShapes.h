/*
 * Builds geometry in layers: curves are wrapped into edges, edges into a contour, contours into a
 * set, and each layer hands its parts to the next, so the caller frees only the outermost object.
 * No allocation is checked on the way, so shapes must be built before a failure is armed. Two sums
 * over a list of sets then reduce a result to numbers that can be compared between runs.
 */
#pragma once
// Plates and holes of lines and arcs for the allocation sweeps, and the
// measures a run's result is judged by.

#include "geomlib/gk_contour.h"
#include "geomlib/gk_contour_build.h"
#include "geomlib/gk_curve.h"
#include "geomlib/gk_list.h"

#include <cstdint>
#include <utility>
#include <vector>

// Opposite corners, with x0 < x1 and y0 < y1; swapped corners would reverse the direction of the
// contours built from them.
struct Rect {
    double x0, y0, x1, y1;
};

// A closed contour of the curves, which it takes over.
inline GK_CONTOUR* contour_of(const std::vector<GK_CURVE*>& curves)
{
    GK_LIST* edges = gk_list_new();
    for (GK_CURVE* c : curves)
        gk_list_append(edges, gk_edge_new(nullptr, c, 1));
    return gk_contour_new(nullptr, edges);
}

inline GK_CONTOUR* rect_contour(const Rect& r, bool clockwise)
{
    std::vector<GK_POINT> p{{r.x0, r.y0}, {r.x1, r.y0}, {r.x1, r.y1}, {r.x0, r.y1}};
    // Exchanging the second and fourth corners reverses the walk but keeps its start: (x0,y0),
    // (x0,y1), (x1,y1), (x1,y0).
    if (clockwise)
        std::swap(p[1], p[3]);
    std::vector<GK_CURVE*> lines;
    for (size_t i = 0; i < p.size(); ++i)
        lines.push_back(gk_line_new(&p[i], &p[(i + 1) % p.size()]));
    return contour_of(lines);
}

// Counter-clockwise, with quarter-circle corners of the radius.
inline GK_CONTOUR* rounded_contour(const Rect& r, double radius)
{
    // The radius must stay below half the shorter side, or the straight pieces vanish or turn
    // back.
    const double x0 = r.x0 + radius, x1 = r.x1 - radius, y0 = r.y0 + radius, y1 = r.y1 - radius;
    const GK_POINT c[4]{{x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}};
    const GK_POINT from[4]{{x1, r.y0}, {r.x1, y1}, {x0, r.y1}, {r.x0, y0}};
    const GK_POINT to[4]{{r.x1, y0}, {x1, r.y1}, {r.x0, y1}, {x0, r.y0}};
    std::vector<GK_CURVE*> curves;
    for (int k = 0; k < 4; ++k) {
        curves.push_back(gk_arc_new_centre_points(&c[k], &from[k], &to[k], 1));
        // Joins this corner to the next. For {0, 0, 60, 40} and radius 5, the first arc ends at
        // (60,5) and its line runs to (60,35); the last line ends at (55,0), where the first arc
        // began.
        curves.push_back(gk_line_new(&to[k], &from[(k + 1) % 4]));
    }
    return contour_of(curves);
}

// Clockwise, of two half circles: a hole.
inline GK_CONTOUR* circle_hole(GK_POINT centre, double radius)
{
    const GK_POINT right{centre.x + radius, centre.y};
    const GK_POINT left{centre.x - radius, centre.y};
    return contour_of({gk_arc_new_centre_points(&centre, &right, &left, 0),
                       gk_arc_new_centre_points(&centre, &left, &right, 0)});
}

inline GK_CONTOUR_SET* set_of(const std::vector<GK_CONTOUR*>& contours)
{
    GK_LIST* list = gk_list_new();
    for (GK_CONTOUR* c : contours)
        gk_list_append(list, c);
    return gk_contour_set_new(list);
}

// An outer rectangle with rectangular holes.
inline GK_CONTOUR_SET* rect_set(const Rect& outer, const std::vector<Rect>& holes = {})
{
    std::vector<GK_CONTOUR*> contours{rect_contour(outer, false)};
    for (const Rect& h : holes)
        contours.push_back(rect_contour(h, true));
    return set_of(contours);
}

inline double area_of(const GK_LIST* sets)
{
    double area = 0.0;
    for (GK_NODE* s = sets->first; s; s = s->next)
        for (GK_NODE* c = static_cast<GK_CONTOUR_SET*>(s->data)->contours->first; c; c = c->next)
            area += gk_contour_area(static_cast<GK_CONTOUR*>(c->data));
    return area;
}

// Counts outlines and holes alike, over all the sets; the number of sets is the list's own count.
inline int32_t contours_of(const GK_LIST* sets)
{
    int32_t count = 0;
    for (GK_NODE* s = sets->first; s; s = s->next)
        count += static_cast<GK_CONTOUR_SET*>(s->data)->contours->count;
    return count;
}
