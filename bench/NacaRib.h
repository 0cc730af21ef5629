#pragma once

#include "drawing/entities/TLXCurve.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

// The rib outline the wing benchmarks cut: a NACA 4-digit section at a
// 200 mm chord, counter-clockwise, cosine-spaced, every span an arc.
namespace nacarib {

constexpr double kChord = 200.0;  // mm

struct Point {
    double x;
    double y;
};

inline double HalfThickness(double x)
{
    constexpr double t = 0.12;
    return 5.0 * t * (0.2969 * std::sqrt(x) - 0.1260 * x - 0.3516 * x * x + 0.2843 * x * x * x - 0.1036 * x * x * x * x);
}

// NACA 2412's camber line.
inline double Camber(double x)
{
    constexpr double m = 0.02, p = 0.4;
    return x < p ? m / (p * p) * (2 * p * x - x * x) : m / ((1 - p) * (1 - p)) * (1 - 2 * p + 2 * p * x - x * x);
}

// The upper surface from the trailing edge forwards, the lower one back,
// `perSide` points a side; cambered (2412) or not (0012).
inline std::vector<Point> RibPoints(int perSide, bool cambered)
{
    std::vector<Point> points;
    for (int i = 0; i < 2 * perSide; ++i) {
        const double x = 0.5 * (1.0 + std::cos(std::numbers::pi * i / perSide));
        const double side = i <= perSide ? 1.0 : -1.0;
        points.push_back({kChord * x, kChord * ((cambered ? Camber(x) : 0.0) + side * HalfThickness(x))});
    }
    return points;
}

// The bulge of the arc from b to c on the circle through a, b and c.
inline double ArcBulge(const Point& a, const Point& b, const Point& c)
{
    const double abx = b.x - a.x, aby = b.y - a.y, bcx = c.x - b.x, bcy = c.y - b.y;
    const double cross = abx * bcy - aby * bcx;
    const double chordAc = std::hypot(c.x - a.x, c.y - a.y);
    if (std::fabs(cross) < 1e-12 || chordAc < 1e-12)
        return 0.0;
    const double radius = std::hypot(abx, aby) * std::hypot(bcx, bcy) * chordAc / (2.0 * std::fabs(cross));
    const double half = std::asin(std::min(1.0, std::hypot(bcx, bcy) / (2.0 * radius)));
    return std::copysign(std::tan(half / 2.0), cross);
}

// A closed polyline through the points, every span an arc through its neighbour's vertex.
inline void MakeArcOutline(CTLXCurve& outline, const std::vector<Point>& points)
{
    const size_t n = points.size();
    outline.BeginPolyline(points[0].x, points[0].y);
    for (size_t i = 1; i <= n; ++i) {
        const Point& end = points[i % n];
        outline.AppendVertexBulge(end.x, end.y, ArcBulge(points[(i + n - 2) % n], points[i - 1], end));
    }
}

} // namespace nacarib
