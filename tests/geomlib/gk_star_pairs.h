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

#include "gk_geos_oracle.h"
#include "gk_rib_shapes.h"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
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

// Everything wrong with the four operations on the pair (A ∪ B, A ∩ B,
// A − B, B − A): an area that differs from GEOS's by more than snapping
// can move it, or a set of no positive area. Empty when all agree.
// `backwards`: B's edges run backwards.
inline std::string star_pair_faults(const StarPair& pair, const GeosOracle& geos,
                                    bool backwards = false)
{
    const RibSet a = polygon_region(pair.a);
    const RibSet b = backwards ? backwards_region(pair.b) : polygon_region(pair.b);
    GEOSGeometry* ga = geos.polygon(a.get(), 1e-3);
    GEOSGeometry* gb = geos.polygon(b.get(), 1e-3);
    // Snapping moves vertices near the other outline by ten unit scales of
    // the operands' size at most; the areas it shifts come to far below this.
    const double tolerance = 1e-8 * (geos.area(ga) + geos.area(gb));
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
            faults << " " << op.name << ": area " << area << " against " << wanted << ", "
                   << empty << " sets of no positive area;";
    }
    geos.destroy(ga);
    geos.destroy(gb);
    const std::string text = faults.str();
    if (text.empty())
        return text;
    return "seed " + std::to_string(pair.seed) + ", " + std::to_string(pair.a.size()) +
           " vertices:" + text;
}

}  // namespace gk_test
