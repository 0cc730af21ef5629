/*
 * Checks the conversion of drawing curves to GEOS geometry and back. One half builds curves in
 * memory, converts them, and asks GEOS itself for the type, point count, length or area; the other
 * half parses WKT text and checks the curve made from it. Both directions run in the one GEOS
 * context held by the fixture, which must outlive the geometries bound to it. Round shapes cross
 * as chords, so their measures are compared within a tolerance.
 */
#include "drawing/entities/CurveRasterData.h"
#include "drawing/entities/GeosConversion.h"
#include "drawing/entities/TLXCurve.h"

#include "EntityShapes.h"

#include "geomlib/gk_curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <tuple>

namespace {

class GeosConversion : public ::testing::Test
{
protected:
    unsigned Size(const GEOSGeometry* g)
    {
        // Only points, lines and rings have a coordinate sequence of their own, so a polygon must
        // not be passed in. The sequence still belongs to g and is not freed here.
        unsigned size = 0;
        GEOSCoordSeq_getSize_r(geos.Handle(), GEOSGeom_getCoordSeq_r(geos.Handle(), g), &size);
        return size;
    }
    GeosGeometryPtr Read(const char* wkt)
    {
        // The reader is needed only while parsing; the geometry outlives it and is handed to the
        // returned owner.
        GEOSWKTReader* reader = GEOSWKTReader_create_r(geos.Handle());
        GEOSGeometry* g = GEOSWKTReader_read_r(geos.Handle(), reader, wkt);
        GEOSWKTReader_destroy_r(geos.Handle(), reader);
        return OwnGeos(geos, g);
    }

    // gtest builds a new fixture for each test, and geometries local to a test body are gone
    // before this member is destroyed.
    CGeosContext geos;
};

} // namespace

TEST_F(GeosConversion, ClosedRectangleIsARingClosedExactly)
{
    CTLXCurve square(1);
    // The last vertex misses the first by 1e-9. The ring must still have five points, with the
    // fifth snapped onto the first rather than a sixth added, because GEOS wants the ends of a
    // ring to be equal.
    shapes::Polyline(square, {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {1e-9, 0}});
    GeosGeometryPtr ring = ToGeosGeometry(geos, square, false);
    ASSERT_TRUE(ring);
    EXPECT_EQ(GEOSGeomTypeId_r(geos.Handle(), ring.get()), GEOS_LINEARRING);
    EXPECT_EQ(Size(ring.get()), 5u);
    // Start values differ between the two ends, so reads that set nothing cannot pass as equal.
    double x0 = 1, y0 = 1, x4 = 2, y4 = 2;
    const GEOSCoordSequence* seq = GEOSGeom_getCoordSeq_r(geos.Handle(), ring.get());
    GEOSCoordSeq_getXY_r(geos.Handle(), seq, 0, &x0, &y0);
    GEOSCoordSeq_getXY_r(geos.Handle(), seq, 4, &x4, &y4);
    EXPECT_EQ(x0, x4);
    EXPECT_EQ(y0, y4);
    // 2 is the value of GEOS_LINEARRING; passing true gives the same type plus 1000.
    EXPECT_EQ(GetGeosType(square, false), 2);
    EXPECT_EQ(GetGeosType(square, true), 1002);
}

TEST_F(GeosConversion, CircleAndArcsBecomeChords)
{
    CTLXCurve circle(1), open(2);
    circle.SetCircle(0, 0, 10);
    GeosGeometryPtr ring = ToGeosGeometry(geos, circle, false);
    ASSERT_TRUE(ring);
    EXPECT_EQ(GEOSGeomTypeId_r(geos.Handle(), ring.get()), GEOS_LINEARRING);
    EXPECT_GT(Size(ring.get()), 20u);
    double length = 0.0;
    GEOSLength_r(geos.Handle(), ring.get(), &length);
    // With its corners on the circle, a ring of n chords measures 20 * n * sin(pi / n), so staying
    // within 0.05 of 62.83 takes about 46 chords.
    EXPECT_NEAR(length, 20 * std::numbers::pi, 0.05);

    // A half circle about (5, 0) runs from (0, 0) to (10, 0), then a straight piece goes on to
    // (20, 0): 5 * pi + 10 in all.
    open.BeginPolyline(0, 0);
    open.AppendArcSpan(5, 0, 5, std::numbers::pi, -std::numbers::pi, -1, false);
    open.AppendVertex(20, 0);
    GeosGeometryPtr line = ToGeosGeometry(geos, open, true);
    ASSERT_TRUE(line);
    EXPECT_EQ(GEOSGeomTypeId_r(geos.Handle(), line.get()), GEOS_LINESTRING);
    GEOSLength_r(geos.Handle(), line.get(), &length);
    EXPECT_NEAR(length, 5 * std::numbers::pi + 10, 0.05);
}

TEST_F(GeosConversion, RegionWithHolesIsAPolygon)
{
    CTLXCurve outline(-1), a(-1), b(-1), region(1);
    shapes::Rectangle(outline, 0, 0, 20, 10);
    shapes::Rectangle(a, 2, 2, 4, 4);
    shapes::CirclePolyline(b, 12, 5, 2);
    shapes::Region(region, outline, {&a, &b});
    GeosGeometryPtr polygon = ToGeosGeometry(geos, region, false);
    ASSERT_TRUE(polygon);
    EXPECT_EQ(GEOSGeomTypeId_r(geos.Handle(), polygon.get()), GEOS_POLYGON);
    EXPECT_EQ(GEOSGetNumInteriorRings_r(geos.Handle(), polygon.get()), 2);
    double area = 0.0;
    GEOSArea_r(geos.Handle(), polygon.get(), &area);
    // The tolerance leaves room for the round hole, whose edge becomes chords.
    EXPECT_NEAR(area, region.GetArea(), 0.05);
}

TEST_F(GeosConversion, PointsAndRasterReferences)
{
    CTLXCurve point(1), raster(2);
    CTLXCurve::PointRecord p;
    p.x = 3;
    p.y = 4;
    point.SetPoint(p);
    auto data = std::make_unique<CCurveRasterData>();
    // The reference point differs from the polyline's origin, so the expected (7, 8) can only come
    // from the kind data.
    data->m_reference = CPoint2D(7, 8);
    raster.SetKindData(std::move(data));
    const GK_POINT origin{0, 0};
    raster.SetGeometry(gk_pline_new_at(&origin), false, CTLXCurve::kRasterImage);
    for (auto [entity, x, y] : {std::tuple{&point, 3.0, 4.0}, std::tuple{&raster, 7.0, 8.0}}) {
        GeosGeometryPtr g = ToGeosGeometry(geos, *entity, true);
        ASSERT_TRUE(g);
        EXPECT_EQ(GEOSGeomTypeId_r(geos.Handle(), g.get()), GEOS_POINT);
        double gx = 0, gy = 0;
        GEOSGeomGetX_r(geos.Handle(), g.get(), &gx);
        GEOSGeomGetY_r(geos.Handle(), g.get(), &gy);
        EXPECT_EQ(gx, x);
        EXPECT_EQ(gy, y);
    }
    // A curve that was given no shape converts to null and has type -1.
    CTLXCurve text(3);
    EXPECT_FALSE(ToGeosGeometry(geos, text, false));
    EXPECT_EQ(GetGeosType(text, false), -1);
}

TEST_F(GeosConversion, PolygonWithAHoleComesBackAsARegion)
{
    GeosGeometryPtr polygon =
        Read("POLYGON((0 0,10 0,10 10,0 10,0 0),(4 4,4 6,6 6,6 4,4 4))");
    std::unique_ptr<CTLXCurve> region = CreateCurveFromGeos(geos, polygon.get());
    ASSERT_TRUE(region);
    EXPECT_EQ(region->GetKind(), CTLXCurve::kRegion);
    // The outline and the hole do not both count as boundaries here.
    EXPECT_EQ(region->GetRegionBoundaryCount(), 1);
    // 10 * 10 for the outline less 2 * 2 for the hole.
    EXPECT_NEAR(region->GetArea(), 96.0, 1e-9);

    // A multipolygon is refused with 0 and the target curve keeps no kind; null and empty input
    // give no curve.
    GeosGeometryPtr multi =
        Read("MULTIPOLYGON(((0 0,1 0,1 1,0 0)),((5 5,6 5,6 6,5 5)))");
    CTLXCurve entity(5);
    EXPECT_EQ(SetCurveFromGeos(geos, multi.get(), entity), 0);
    EXPECT_EQ(entity.GetKind(), CTLXCurve::kNone);
    EXPECT_FALSE(CreateCurveFromGeos(geos, nullptr));
    GeosGeometryPtr empty = Read("LINESTRING EMPTY");
    EXPECT_FALSE(CreateCurveFromGeos(geos, empty.get()));
}

TEST_F(GeosConversion, ChordsComeBackAsArcs)
{
    // A ring of 128 chords of a circle of radius 10 (within the tolerance).
    std::string wkt = "LINESTRING(";
    // i % 128 brings the last point back to angle 0, so its text equals the first point's and the
    // ring closes exactly.
    for (int i = 0; i <= 128; ++i) {
        const double a = 2 * std::numbers::pi * (i % 128) / 128;
        wkt += std::to_string(10 * std::cos(a)) + " " + std::to_string(10 * std::sin(a));
        wkt += i < 128 ? "," : ")";
    }
    GeosGeometryPtr ring = Read(wkt.c_str());
    std::unique_ptr<CTLXCurve> curve = CreateCurveFromGeos(geos, ring.get());
    ASSERT_TRUE(curve);
    EXPECT_EQ(curve->GetKind(), CTLXCurve::kPolyline);
    // Fewer than 10 segments out of 128 chords means that runs of chords were merged into arcs.
    EXPECT_LT(curve->GetSegmentCount(), 10);
    EXPECT_TRUE(curve->IsClosed());
}
