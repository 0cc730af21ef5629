#pragma once
// Reference geometry of arc spans for the polyline tests, written from the
// circle itself (centre, radius, angular range) so that it shares nothing
// with the library's rational form.

#include "geomlib/gk_types.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace span_ref {

struct Vtx {
    double x;
    double y;
    double b;  // bulge of the span that starts here
};

struct Span {
    GK_POINT p0;
    GK_POINT p1;
    double bulge;
};

inline std::vector<Span> spans_of(const std::vector<Vtx>& v)
{
    std::vector<Span> out;
    for (size_t i = 0; i + 1 < v.size(); ++i)
        out.push_back({{v[i].x, v[i].y}, {v[i + 1].x, v[i + 1].y}, v[i].b});
    return out;
}

struct Circle {
    GK_POINT c;
    double r;
    double a0;     // angle of the start point
    double sweep;  // signed
};

inline bool straight(const Span& s)
{
    return std::fabs(s.bulge) < 1e-14;
}

inline Circle circle_of(const Span& s)
{
    const double dx = s.p1.x - s.p0.x;
    const double dy = s.p1.y - s.p0.y;
    const double chord = std::hypot(dx, dy);
    const double sweep = 4.0 * std::atan(s.bulge);
    const double r = chord / (2.0 * std::sin(std::fabs(sweep) / 2.0));
    // Centre: to the left of the chord for a counter-clockwise span.
    const double h = (1.0 - s.bulge * s.bulge) / (4.0 * s.bulge);
    const GK_POINT c{(s.p0.x + s.p1.x) / 2.0 - dy * h, (s.p0.y + s.p1.y) / 2.0 + dx * h};
    return {c, r, std::atan2(s.p0.y - c.y, s.p0.x - c.x), sweep};
}

// Point at fraction f of the span's length.
inline GK_POINT at(const Span& s, double f)
{
    if (straight(s))
        return {s.p0.x + f * (s.p1.x - s.p0.x), s.p0.y + f * (s.p1.y - s.p0.y)};
    const Circle k = circle_of(s);
    const double a = k.a0 + f * k.sweep;
    return {k.c.x + k.r * std::cos(a), k.c.y + k.r * std::sin(a)};
}

inline double dist(const GK_POINT& a, const GK_POINT& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

inline double distance(const Span& s, const GK_POINT& q)
{
    if (straight(s)) {
        const double dx = s.p1.x - s.p0.x;
        const double dy = s.p1.y - s.p0.y;
        const double l2 = dx * dx + dy * dy;
        const double t = l2 > 0 ? std::clamp(((q.x - s.p0.x) * dx + (q.y - s.p0.y) * dy) / l2, 0.0, 1.0) : 0.0;
        return dist(q, {s.p0.x + t * dx, s.p0.y + t * dy});
    }
    const Circle k = circle_of(s);
    double a = std::atan2(q.y - k.c.y, q.x - k.c.x) - k.a0;
    // Angle from the start in the span's own turning sense, in [0, 2 pi).
    if (k.sweep < 0)
        a = -a;
    a = std::fmod(a, 2.0 * std::numbers::pi);
    if (a < 0)
        a += 2.0 * std::numbers::pi;
    if (a <= std::fabs(k.sweep))
        return std::fabs(dist(q, k.c) - k.r);
    return std::min(dist(q, s.p0), dist(q, s.p1));
}

inline double distance(const std::vector<Span>& curve, const GK_POINT& q)
{
    double best = HUGE_VAL;
    for (const Span& s : curve)
        best = std::min(best, distance(s, q));
    return best;
}

// Greatest distance of points sampled along `from` to the curve `to`.
inline double max_distance(const std::vector<Span>& from, const std::vector<Span>& to,
                           int per_span = 64)
{
    double worst = 0.0;
    for (const Span& s : from)
        for (int i = 0; i <= per_span; ++i)
            worst = std::max(worst, distance(to, at(s, double(i) / per_span)));
    return worst;
}

// Points where curve `a` meets the set `dist_to_b` describes (distance
// function): local minima of the distance along a, sampled densely and
// refined by golden section, kept when below `eps`. One point per minimum.
template <typename DistToB>
std::vector<GK_POINT> touch_points(const std::vector<Span>& a, DistToB dist_to_b, double eps = 1e-7,
                                   int per_span = 2000)
{
    std::vector<GK_POINT> found;
    const int total = int(a.size()) * per_span;
    auto point = [&](double u) {
        const int i = std::min(int(u), int(a.size()) - 1);
        return at(a[i], u - i);
    };
    auto f = [&](double u) { return dist_to_b(point(u)); };
    auto step = [&](int k) { return double(k) / per_span; };
    for (int k = 0; k <= total; ++k) {
        const double here = f(step(k));
        const double before = k > 0 ? f(step(k - 1)) : HUGE_VAL;
        const double after = k < total ? f(step(k + 1)) : HUGE_VAL;
        if (!(here <= before && here < after))
            continue;
        double lo = k > 0 ? step(k - 1) : 0.0;
        double hi = k < total ? step(k + 1) : step(total);
        const double g = (std::sqrt(5.0) - 1.0) / 2.0;
        for (int it = 0; it < 200 && hi - lo > 1e-15; ++it) {
            const double m1 = hi - g * (hi - lo);
            const double m2 = lo + g * (hi - lo);
            if (f(m1) <= f(m2))
                hi = m2;
            else
                lo = m1;
        }
        const double u = (lo + hi) / 2.0;
        if (f(u) > eps)
            continue;
        const GK_POINT p = point(u);
        bool known = false;
        for (const GK_POINT& q : found)
            known = known || dist(p, q) < 1e-6;
        if (!known)
            found.push_back(p);
    }
    return found;
}

}  // namespace span_ref
