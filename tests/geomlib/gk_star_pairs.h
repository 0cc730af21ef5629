#pragma once
// Pairs of random star polygons for the Boolean operations, and their check
// against GEOS. Each star has random radii at increasing angles, the second
// turned against the first: their edges cross hundreds of times, often at
// a glancing angle or next to a vertex, and a difference falls into as many
// slivers.

#include "geomlib/gk_boolean.h"
#include "geomlib/gk_contour.h"
#include "geomlib/gk_contour_build.h"
#include "geomlib/gk_curve.h"
#include "geomlib/gk_list.h"
#include "geomlib/gk_record.h"

#include "gk_geos_oracle.h"
#include "gk_rib_shapes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

namespace gk_test {

struct StarPair {
    uint32_t seed;
    std::vector<GK_POINT> a;
    std::vector<GK_POINT> b;
};

// The pair of a seed: both stars of one vertex count, log-uniform between
// the bounds, radii between a random least radius and 100 (near 100 the
// stars are nearly circles lying along each other), the second star turned
// by a random angle.
inline StarPair random_star_pair(uint32_t seed, int fewest, int most)
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const int n = static_cast<int>(
        std::lround(fewest * std::pow(static_cast<double>(most) / fewest, unit(rng))));
    const double turn = 2.0 * std::numbers::pi * unit(rng);
    const double least = 100.0 * unit(rng);
    StarPair pair{seed, {}, {}};
    for (std::vector<GK_POINT>* star : {&pair.a, &pair.b}) {
        const double start = star == &pair.a ? 0.0 : turn;
        for (int i = 0; i < n; ++i) {
            const double angle = start + 2.0 * std::numbers::pi * i / n;
            const double r = least + (100.0 - least) * unit(rng);
            star->push_back({r * std::cos(angle), r * std::sin(angle)});
        }
    }
    return pair;
}

// The region of a polygon whose edges run backwards: each edge's line runs
// from the next point to its own, the edge against it.
inline RibSet backwards_region(const std::vector<GK_POINT>& pts)
{
    GK_LIST* edges = gk_list_new();
    for (size_t i = 0; i < pts.size(); ++i) {
        const GK_POINT& from = pts[i];
        const GK_POINT& to = pts[(i + 1) % pts.size()];
        gk_list_append(edges, gk_edge_new(nullptr, gk_line_new(&to, &from), -1));
    }
    GK_LIST* contours = gk_list_new();
    gk_list_append(contours, gk_contour_new(nullptr, edges));
    return RibSet(gk_contour_set_new(contours));
}

// The region of a polygon whose every span is an arc of the given bulge.
inline RibSet arc_region(const std::vector<GK_POINT>& pts, double bulge)
{
    std::vector<GK_POINT> closed = pts;
    closed.push_back(pts.front());
    GK_CURVE* outline = gk_pline_new_from(closed.data(), static_cast<int32_t>(closed.size()));
    auto* pline = static_cast<GK_PLINE*>(outline->data);
    for (size_t i = 0; i + 1 < closed.size(); ++i)
        pline->vertices[i].bulge = bulge;
    gk_curve_update_box(outline);
    return region_of(outline);
}

// The length of the set's boundary.
inline double boundary_length(const GK_CONTOUR_SET* set)
{
    double length = 0.0;
    for (GK_NODE* cn = set->contours->first; cn; cn = cn->next)
        for (GK_NODE* en = static_cast<GK_CONTOUR*>(cn->data)->edges->first; en; en = en->next)
            length += gk_curve_length(static_cast<GK_EDGE*>(en->data)->curve);
    return length;
}

// The length of the set's longest edge.
inline double longest_edge(const GK_CONTOUR_SET* set)
{
    double longest = 0.0;
    for (GK_NODE* cn = set->contours->first; cn; cn = cn->next)
        for (GK_NODE* en = static_cast<GK_CONTOUR*>(cn->data)->edges->first; en; en = en->next)
            longest = std::max(longest, gk_curve_length(static_cast<GK_EDGE*>(en->data)->curve));
    return longest;
}

// How the stars of a pair are made.
enum class StarEdges { Lines, Backwards, Arcs };

// Everything wrong with the four operations on the pair (A ∪ B, A ∩ B,
// A − B, B − A): an area that differs from GEOS's by more than snapping
// and flattening can move it, or a set of no positive area. Empty when all
// agree. Backwards: B's edges run backwards; Arcs: every span of both is an
// arc, flattened for GEOS to 1e-5 mm.
inline std::string star_pair_faults(const StarPair& pair, const GeosOracle& geos,
                                    StarEdges edges = StarEdges::Lines)
{
    constexpr double kBulge = 0.02;
    const bool arcs = edges == StarEdges::Arcs;
    const RibSet a = arcs ? arc_region(pair.a, kBulge) : polygon_region(pair.a);
    const RibSet b = arcs                           ? arc_region(pair.b, kBulge)
                     : edges == StarEdges::Backwards ? backwards_region(pair.b)
                                                     : polygon_region(pair.b);
    const double chord_error = arcs ? 1e-5 : 1e-3;
    GEOSGeometry* ga = geos.polygon(a.get(), chord_error);
    GEOSGeometry* gb = geos.polygon(b.get(), chord_error);
    if (GEOSisValid_r(geos.handle(), ga) != 1 || GEOSisValid_r(geos.handle(), gb) != 1) {
        geos.destroy(ga);
        geos.destroy(gb);
        return "seed " + std::to_string(pair.seed) + ": a star crosses itself";
    }
    // Snapping moves vertices near the other outline by ten unit scales (of
    // 1e-8 of the operands' size) and lays an edge that runs along the
    // other's onto it, its ends moving by up to a hundred unit scales: the
    // areas it shifts stay below a hundred unit scales times the longest
    // edge, and mostly far below. Chords lie within the chord error of their
    // arcs.
    const double unit_scale = 1e-8 * 200.0;
    const double tolerance =
        1e-8 * (geos.area(ga) + geos.area(gb)) +
        100.0 * unit_scale * std::max(longest_edge(a.get()), longest_edge(b.get())) +
        (arcs ? chord_error * (boundary_length(a.get()) + boundary_length(b.get())) : 0.0);
    std::ostringstream faults;
    struct Operation {
        const char* name;
        GK_LIST* (*ours)(const GK_CONTOUR_SET*, const GK_CONTOUR_SET*, GK_LIST*, GK_STATUS*);
        GEOSGeometry* (*theirs)(GEOSContextHandle_t, const GEOSGeometry*, const GEOSGeometry*);
        bool swapped;
    };
    const Operation operations[] = {
        {"A+B", gk_contour_set_union, GEOSUnion_r, false},
        {"A*B", gk_contour_set_intersection, GEOSIntersection_r, false},
        {"A-B", gk_contour_set_difference, GEOSDifference_r, false},
        {"B-A", gk_contour_set_difference, GEOSDifference_r, true},
    };
    for (const Operation& op : operations) {
        const GK_CONTOUR_SET* first = op.swapped ? b.get() : a.get();
        const GK_CONTOUR_SET* second = op.swapped ? a.get() : b.get();
        GK_LIST* result = op.ours(first, second, nullptr, nullptr);
        double area = 0.0;
        int empty = 0;
        for (GK_NODE* n = result ? result->first : nullptr; n; n = n->next) {
            const double set_area =
                gk_contour_list_area(static_cast<GK_CONTOUR_SET*>(n->data)->contours);
            area += set_area;
            empty += set_area > 0.0 ? 0 : 1;
        }
        gk_list_free(result, gk_contour_set_free);
        GEOSGeometry* expected =
            op.swapped ? op.theirs(geos.handle(), gb, ga) : op.theirs(geos.handle(), ga, gb);
        const double wanted = geos.area(expected);
        geos.destroy(expected);
        if (std::fabs(area - wanted) > tolerance || empty > 0)
            faults << std::setprecision(12) << " " << op.name << ": area " << area
                   << " against " << wanted << ", "
                   << empty << " sets of no positive area;";
    }
    geos.destroy(ga);
    geos.destroy(gb);
    const std::string text = faults.str();
    if (text.empty())
        return text;
    const char* kinds[] = {"lines", "backwards", "arcs"};
    return std::string(kinds[static_cast<int>(edges)]) + " seed " + std::to_string(pair.seed) +
           ", " + std::to_string(pair.a.size()) + " vertices:" + text;
}

}  // namespace gk_test
