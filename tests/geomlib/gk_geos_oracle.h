#pragma once
// GEOS as an independent oracle for contour sets: each set becomes a GEOS
// polygon whose rings are its contours flattened to a chord error, and the
// results of GEOS buffers and overlays come back as areas.

#include "geomlib/gk_contour.h"
#include "geomlib/gk_curve.h"
#include "geomlib/gk_list.h"

#include <geos_c.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace gk_test {

// Flattened points of an edge in its own direction, appended to out
// without repeating out's last point.
inline void append_edge_points(const GK_EDGE* edge, double chord_error, std::vector<GK_POINT>& out)
{
    const bool forward = edge->direction != -1;
    GK_PARAM cursor = forward ? edge->curve->start : edge->curve->end;
    std::vector<GK_POINT> buffer(4096);
    const auto max = static_cast<int32_t>(buffer.size());
    for (bool done = false; !done;) {
        int32_t count = 0;
        done = gk_curve_sample(edge->curve, nullptr, &cursor, chord_error, forward, buffer.data(),
                               nullptr, max, &count);
        for (int32_t i = 0; i < count; ++i) {
            const GK_POINT& p = buffer[i];
            if (out.empty() || out.back().x != p.x || out.back().y != p.y)
                out.push_back(p);
        }
        if (!done && count < max)
            return;
    }
}

inline std::vector<GK_POINT> flattened(const GK_CONTOUR* contour, double chord_error)
{
    std::vector<GK_POINT> pts;
    for (GK_NODE* n = contour->edges->first; n; n = n->next)
        append_edge_points(static_cast<const GK_EDGE*>(n->data), chord_error, pts);
    return pts;
}

class GeosOracle {
public:
    GeosOracle() : h_(GEOS_init_r()) {}
    ~GeosOracle() { GEOS_finish_r(h_); }
    GeosOracle(const GeosOracle&) = delete;
    GeosOracle& operator=(const GeosOracle&) = delete;

    GEOSContextHandle_t handle() const { return h_; }

    GEOSGeometry* ring(const std::vector<GK_POINT>& pts) const
    {
        const auto n = static_cast<unsigned>(pts.size());
        GEOSCoordSequence* seq = GEOSCoordSeq_create_r(h_, n + 1, 2);
        for (unsigned i = 0; i <= n; ++i)
            GEOSCoordSeq_setXY_r(h_, seq, i, pts[i % n].x, pts[i % n].y);
        return GEOSGeom_createLinearRing_r(h_, seq);
    }

    GEOSGeometry* polygon(const std::vector<GK_POINT>& pts) const
    {
        return GEOSGeom_createPolygon_r(h_, ring(pts), nullptr, 0);
    }

    // The set's outer contour as shell, the others as holes.
    GEOSGeometry* polygon(const GK_CONTOUR_SET* set, double chord_error) const
    {
        GEOSGeometry* shell = nullptr;
        std::vector<GEOSGeometry*> holes;
        for (GK_NODE* n = set->contours->first; n; n = n->next) {
            GEOSGeometry* r = ring(flattened(static_cast<const GK_CONTOUR*>(n->data), chord_error));
            if (shell)
                holes.push_back(r);
            else
                shell = r;
        }
        return GEOSGeom_createPolygon_r(h_, shell, holes.data(),
                                        static_cast<unsigned>(holes.size()));
    }

    double area(const GEOSGeometry* g) const
    {
        double a = 0.0;
        if (g)
            GEOSArea_r(h_, g, &a);
        return a;
    }

    int parts(const GEOSGeometry* g) const
    {
        return g && GEOSisEmpty_r(h_, g) == 0 ? GEOSGetNumGeometries_r(h_, g) : 0;
    }

    // Round-joined buffer with arcs of the same chord error.
    GEOSGeometry* buffer(const GEOSGeometry* g, double d, double chord_error) const
    {
        const double r = std::fabs(d);
        const int quadrant =
            r > chord_error
                ? static_cast<int>(std::ceil(std::numbers::pi / 4.0 / std::acos(1.0 - chord_error / r)))
                : 1;
        return GEOSBuffer_r(h_, g, d, quadrant);
    }

    void destroy(GEOSGeometry* g) const
    {
        if (g)
            GEOSGeom_destroy_r(h_, g);
    }

private:
    GEOSContextHandle_t h_;
};

}  // namespace gk_test
