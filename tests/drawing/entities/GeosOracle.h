/*
 * Owns a GEOS context and the geometries made in it, so callers get plain pointers that stay valid
 * until the oracle is destroyed. Rectangles are parsed from WKT, circles and slots are buffers
 * around a parsed point or segment, and set operations combine earlier results into new ones. Each
 * result passes through Keep, which records it for release.
 */
#pragma once

// GEOS as an independent judge of Boolean results: shapes built straight
// from coordinates (arcs as fine buffers), areas measured by GEOS.

#include <geos_c.h>

#include <string>
#include <vector>

class GeosOracle
{
public:
    GeosOracle() : m_handle(GEOS_init_r()) {}
    ~GeosOracle()
    {
        // Geometries go first, since destroying them needs the live context.
        for (GEOSGeometry* g : m_owned)
            GEOSGeom_destroy_r(m_handle, g);
        GEOS_finish_r(m_handle);
    }
    // A copy would release the same geometries and context twice.
    GeosOracle(const GeosOracle&) = delete;
    GeosOracle& operator=(const GeosOracle&) = delete;

    const GEOSGeometry* Wkt(const std::string& wkt)
    {
        GEOSWKTReader* reader = GEOSWKTReader_create_r(m_handle);
        GEOSGeometry* g = GEOSWKTReader_read_r(m_handle, reader, wkt.c_str());
        GEOSWKTReader_destroy_r(m_handle, reader);
        return Keep(g);
    }
    const GEOSGeometry* Rect(double x0, double y0, double x1, double y1)
    {
        // std::to_string keeps six decimals, so a coordinate of 1e-7 becomes 0.
        const std::string a = std::to_string(x0), b = std::to_string(y0);
        const std::string c = std::to_string(x1), d = std::to_string(y1);
        // The first corner is repeated because a WKT polygon ring must be closed.
        return Wkt("POLYGON((" + a + " " + b + "," + c + " " + b + "," + c + " " + d + "," + a +
                   " " + d + "," + a + " " + b + "))");
    }
    const GEOSGeometry* Circle(double cx, double cy, double r)
    {
        const GEOSGeometry* centre =
            Wkt("POINT(" + std::to_string(cx) + " " + std::to_string(cy) + ")");
        // 256 segments per quarter circle: for r = 10 the area falls about 0.002 short of 100 *
        // pi.
        return Keep(GEOSBuffer_r(m_handle, centre, r, 256));
    }
    // A slot: the segment buffered by r (half circles at both ends).
    const GEOSGeometry* Slot(double x0, double y0, double x1, double y1, double r)
    {
        const GEOSGeometry* segment =
            Wkt("LINESTRING(" + std::to_string(x0) + " " + std::to_string(y0) + "," +
                std::to_string(x1) + " " + std::to_string(y1) + ")");
        return Keep(GEOSBuffer_r(m_handle, segment, r, 256));
    }
    const GEOSGeometry* Difference(const GEOSGeometry* a, const GEOSGeometry* b)
    {
        return Keep(GEOSDifference_r(m_handle, a, b));
    }
    const GEOSGeometry* Union(const GEOSGeometry* a, const GEOSGeometry* b)
    {
        return Keep(GEOSUnion_r(m_handle, a, b));
    }
    const GEOSGeometry* Intersection(const GEOSGeometry* a, const GEOSGeometry* b)
    {
        return Keep(GEOSIntersection_r(m_handle, a, b));
    }
    double Area(const GEOSGeometry* g)
    {
        // Stays -1, which no area can be, if GEOS sets nothing.
        double area = -1.0;
        GEOSArea_r(m_handle, g, &area);
        return area;
    }
    int Parts(const GEOSGeometry* g) { return GEOSGetNumGeometries_r(m_handle, g); }

private:
    const GEOSGeometry* Keep(GEOSGeometry* g)
    {
        // Null, as from unreadable WKT, is passed on but not recorded.
        if (g)
            m_owned.push_back(g);
        return g;
    }

    GEOSContextHandle_t m_handle;
    std::vector<GEOSGeometry*> m_owned;
};
