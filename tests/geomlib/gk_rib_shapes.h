#pragma once
// Wing rib shapes for the offset and Boolean tests and benchmarks: a NACA
// 2412 outline with cosine-spaced vertices whose spans near the nose are
// bulge arcs, lightening holes on its camber line, and star polygons.

#include "geomlib/gk_contour.h"
#include "geomlib/gk_contour_build.h"
#include "geomlib/gk_curve.h"
#include "geomlib/gk_list.h"
#include "geomlib/gk_record.h"
#include "geomlib/gk_types.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <random>
#include <vector>

namespace gk_test {

struct RibSetFree {
    void operator()(GK_CONTOUR_SET* s) const { gk_contour_set_free(s); }
};
using RibSet = std::unique_ptr<GK_CONTOUR_SET, RibSetFree>;

constexpr double kRibChord = 200.0;  // mm

// NACA 2412 with the closed trailing edge, in chords.
inline double naca_half_thickness(double x)
{
    constexpr double t = 0.12;
    return 5.0 * t *
           (0.2969 * std::sqrt(x) - 0.1260 * x - 0.3516 * x * x + 0.2843 * x * x * x -
            0.1036 * x * x * x * x);
}

inline double naca_camber(double x)
{
    constexpr double m = 0.02, p = 0.4;
    return x < p ? m / (p * p) * (2 * p * x - x * x)
                 : m / ((1 - p) * (1 - p)) * (1 - 2 * p + 2 * p * x - x * x);
}

// Point u (0 .. 2 per_side) of the counter-clockwise outline: the upper
// surface from the trailing edge forwards, then the lower one back.
inline GK_POINT naca_point(double u, int per_side)
{
    const double x = 0.5 * (1.0 + std::cos(std::numbers::pi * u / per_side));
    const double side = u <= per_side ? 1.0 : -1.0;
    return {kRibChord * x, kRibChord * (naca_camber(x) + side * naca_half_thickness(x))};
}

// Closed rib polyline of 2 per_side spans; the spans wholly ahead of
// arcs_ahead_of (a fraction of the chord) are arcs through the outline's
// own middle point.
inline GK_CURVE* naca_rib(int per_side, double arcs_ahead_of)
{
    std::vector<GK_POINT> pts;
    for (int i = 0; i <= 2 * per_side; ++i)
        pts.push_back(naca_point(i, per_side));
    pts.back() = pts.front();
    GK_CURVE* rib = gk_pline_new_from(pts.data(), static_cast<int32_t>(pts.size()));
    auto* pline = static_cast<GK_PLINE*>(rib->data);
    const double limit = arcs_ahead_of * kRibChord;
    for (int i = 0; i < 2 * per_side; ++i) {
        if (pts[i].x >= limit || pts[i + 1].x >= limit)
            continue;
        const GK_POINT mid = naca_point(i + 0.5, per_side);
        GK_CURVE* arc = gk_arc_new_3points(&pts[i], &mid, &pts[i + 1]);
        pline->vertices[i].bulge = static_cast<const GK_ARC*>(arc->data)->bulge;
        gk_curve_free(arc);
    }
    gk_curve_update_box(rib);
    return rib;
}

// The region bounded by a closed curve (the curve is consumed).
inline RibSet region_of(GK_CURVE* curve)
{
    GK_LIST* curves = gk_list_new();
    gk_list_append(curves, curve);
    gk_curve_list_normalize(curves);
    RibSet set(gk_contour_set_from_curves(curves, nullptr, 0.0));
    gk_list_free(curves, gk_curve_free);
    return set;
}

inline RibSet naca_rib_region(int per_side, double arcs_ahead_of)
{
    return region_of(naca_rib(per_side, arcs_ahead_of));
}

// Five lightening holes on the camber line, each 60 % of the local half
// thickness in radius.
inline std::vector<RibSet> lightening_holes()
{
    std::vector<RibSet> holes;
    for (int i = 0; i < 5; ++i) {
        const double x = 0.15 + 0.1 * i;
        const GK_POINT centre{kRibChord * x, kRibChord * naca_camber(x)};
        holes.push_back(region_of(gk_circle_new(&centre, 0.6 * kRibChord * naca_half_thickness(x))));
    }
    return holes;
}

// Star polygon of n vertices round the origin with random radii between
// 50 and 100 (fixed seed) at evenly increasing angles from `turn`.
inline std::vector<GK_POINT> random_star(int n, unsigned seed, double turn = 0.0)
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> radius(50.0, 100.0);
    std::vector<GK_POINT> pts;
    for (int i = 0; i < n; ++i) {
        const double a = turn + 2.0 * std::numbers::pi * i / n;
        const double r = radius(rng);
        pts.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return pts;
}

inline RibSet polygon_region(const std::vector<GK_POINT>& pts)
{
    std::vector<GK_POINT> closed = pts;
    closed.push_back(pts.front());
    return region_of(gk_pline_new_from(closed.data(), static_cast<int32_t>(closed.size())));
}

}  // namespace gk_test
