/*
 * Turns curve entities into 3D objects through Tessellate and measures the triangles that come
 * back. The fixture owns the list that Request passes as target, so a test calls Tessellate first
 * and then reads the list through Caps and Walls. Caps and walls are told apart by colour alone,
 * which is why the two request colours must differ. Triangles reduces strips, fans and plain lists
 * to one form, so Area and Covers work on the result whatever primitives were chosen.
 */
#include "drawing/entities/TessellationRequest.h"
#include "drawing/entities/TLXCurve.h"

#include "EntityShapes.h"

#include "view3d/Polyline3DList.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;
constexpr uint32_t kCap = 0x0000FF;
constexpr uint32_t kWall = 0x00FF00;

using Triangle = std::array<CPoint3D, 3>;

// Strip triangles are taken in vertex order without flipping every second one, so their
// orientation alternates. Area and Covers accept both orientations; a check that relied on winding
// could not use this result.
std::vector<Triangle> Triangles(const CPolyline3D& object)
{
    std::vector<Triangle> out;
    const CPoint3DArray& v = object.m_vertices;
    const int n = v.GetSize();
    auto at = [&](int i) { return *v.GetAt(i); };
    switch (object.m_kind) {
    case CPolyline3D::kTriangleStrip:
        for (int i = 0; i + 2 < n; ++i)
            out.push_back({at(i), at(i + 1), at(i + 2)});
        break;
    case CPolyline3D::kTriangleFan:
        // Vertex 0 is shared by the whole fan, so n vertices give n - 2 triangles: five vertices
        // yield (0,1,2), (0,2,3) and (0,3,4).
        for (int i = 1; i + 1 < n; ++i)
            out.push_back({at(0), at(i), at(i + 1)});
        break;
    default:
        for (int i = 0; i + 2 < n; i += 3)
            out.push_back({at(i), at(i + 1), at(i + 2)});
    }
    return out;
}

// Half the length of the cross product of two edges. It works for a triangle in any plane, so
// walls and tilted caps need no special case, and it is never negative.
double Area(const Triangle& t)
{
    const double ax = t[1].x - t[0].x, ay = t[1].y - t[0].y, az = t[1].z - t[0].z;
    const double bx = t[2].x - t[0].x, by = t[2].y - t[0].y, bz = t[2].z - t[0].z;
    const double cx = ay * bz - az * by, cy = az * bx - ax * bz, cz = ax * by - ay * bx;
    return 0.5 * std::sqrt(cx * cx + cy * cy + cz * cz);
}

// Looks at x and y only. The point is inside when it lies on the same side of the three edges; a
// zero counts for both signs, so a point on an edge is covered.
bool Covers(const Triangle& t, double x, double y)
{
    auto side = [](const CPoint3D& a, const CPoint3D& b, double px, double py) {
        return (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
    };
    const double d1 = side(t[0], t[1], x, y), d2 = side(t[1], t[2], x, y),
                 d3 = side(t[2], t[0], x, y);
    return (d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0);
}

struct CapLayer
{
    double area = 0.0;
    double z = 0.0;
    // Stays -1 when no cap object with that flag arrives, so the later checks for 0 and 1 also
    // fail on an absent cap.
    int winding = -1;
    bool coversHole = false;
};

class Tessellate : public ::testing::Test
{
protected:
    void MakePlate(CTLXCurve& region)
    {
        CTLXCurve outline(-1), hole(-1);
        // The plate has an area of 10 * 20 = 200. The hole of radius 3 is centred on (5, 10), the
        // very point that Caps probes.
        shapes::Rectangle(outline, 0, 0, 10, 20);
        shapes::CirclePolyline(hole, 5, 10, 3);
        shapes::Region(region, outline, {&hole});
    }
    CTessellationRequest Request(double height, bool bottom, bool top, int mode = 0)
    {
        CTessellationRequest r;
        r.target = &list;
        // A base height other than zero makes a lost offset visible: with height 2 the caps must
        // lie at 1 and 3, not at 0 and 2.
        r.z0 = 1.0;
        r.height = height;
        r.axisMode = mode;
        r.capColor = kCap;
        r.wallColor = kWall;
        r.bottomCap = bottom;
        r.topCap = top;
        return r;
    }
    // Cap objects grouped by their winding flag.
    std::vector<CapLayer> Caps()
    {
        // Both slots exist from the start, so tests may index 0 and 1 without looking at the count
        // first.
        std::vector<CapLayer> layers(2);
        for (int i = 0; i < list.GetCount(); ++i) {
            const CPolyline3D& o = *list.GetAt(i);
            if (o.m_color != kCap)
                continue;
            CapLayer& layer = layers[o.m_windingFlag ? 1 : 0];
            layer.winding = o.m_windingFlag;
            for (const Triangle& t : Triangles(o)) {
                layer.area += Area(t);
                // The last triangle's first vertex wins, which is enough for a flat cap at one
                // height.
                layer.z = t[0].z;
                layer.coversHole = layer.coversHole || Covers(t, 5, 10);
            }
        }
        return layers;
    }
    int Walls() const
    {
        int walls = 0;
        for (int i = 0; i < list.GetCount(); ++i)
            walls += list.GetAt(i)->m_color == kWall;
        return walls;
    }
    CPolyline3DList list;
};

TEST_F(Tessellate, PlateWithAHoleGivesWallsAndTwoCapsAroundTheHole)
{
    CTLXCurve plate(1);
    MakePlate(plate);
    ASSERT_EQ(plate.Tessellate(Request(2.0, true, true)), 1);
    EXPECT_EQ(Walls(), 2);  // the outline's and the hole's
    const std::vector<CapLayer> caps = Caps();
    // 200 - 28.27 is about 171.73. The tolerance of 0.5 leaves room for the circle being cut into
    // chords.
    const double expected = 200.0 - kPi * 9.0;
    for (const CapLayer& cap : caps) {
        EXPECT_NEAR(cap.area, expected, 0.5);
        EXPECT_FALSE(cap.coversHole);
    }
    EXPECT_EQ(caps[0].winding, 0);
    EXPECT_EQ(caps[1].winding, 1);
    EXPECT_NEAR(caps[0].z, 1.0, 1e-12);  // bottom at z0
    EXPECT_NEAR(caps[1].z, 3.0, 1e-12);  // top at z0 + h
    for (int i = 0; i < list.GetCount(); ++i) {
        const CPolyline3D& o = *list.GetAt(i);
        if (o.m_color == kCap) {
            EXPECT_EQ(o.m_fixedNormalFlag, 1);
            EXPECT_DOUBLE_EQ(o.m_fixedNormal.z, 1.0);
        }
    }
    // The walls: two triangles per edge, all between the two heights.
    double wallArea = 0.0;
    for (int i = 0; i < list.GetCount(); ++i) {
        if (list.GetAt(i)->m_color != kWall)
            continue;
        for (const Triangle& t : Triangles(*list.GetAt(i))) {
            wallArea += Area(t);
            for (const CPoint3D& p : t)
                EXPECT_TRUE(std::fabs(p.z - 1.0) < 1e-12 || std::fabs(p.z - 3.0) < 1e-12);
        }
    }
    // Height 2 times the two perimeters: 60 for the outline and about 18.85 for the hole, together
    // about 157.7.
    EXPECT_NEAR(wallArea, 2.0 * (60.0 + 2 * kPi * 3.0), 0.2);
}

TEST_F(Tessellate, NoHeightGivesTwoOppositeCapsAndNoWalls)
{
    CTLXCurve plate(1);
    MakePlate(plate);
    ASSERT_EQ(plate.Tessellate(Request(0.0, true, true)), 1);
    EXPECT_EQ(Walls(), 0);
    const std::vector<CapLayer> caps = Caps();
    EXPECT_EQ(caps[0].winding, 0);
    EXPECT_EQ(caps[1].winding, 1);
    // With no height both caps lie in the same plane, so only the winding flag separates them.
    EXPECT_NEAR(caps[0].z, caps[1].z, 1e-12);
    EXPECT_NEAR(caps[0].area, caps[1].area, 1e-9);
}

TEST_F(Tessellate, OpenOutlinesAndLinesAreRefused)
{
    CTLXCurve open(1);
    // The last point (10, 10) does not return to (0, 0), so the outline encloses nothing.
    shapes::Polyline(open, {{0, 0}, {10, 0}, {10, 10}});
    EXPECT_EQ(open.CanTessellate(), 0);
    EXPECT_EQ(open.Tessellate(Request(2.0, true, true)), 0);
    CTLXCurve line(2);
    line.SetLine({0, 0}, {1, 1}, CTLXCurve::kLine);
    EXPECT_EQ(line.Tessellate(Request(2.0, true, true)), 0);
    CTLXCurve far(3);
    // This outline is closed, so its extent of 1e21 is what gets it refused.
    shapes::Rectangle(far, 0, 0, 1e21, 1);
    EXPECT_EQ(far.Tessellate(Request(2.0, true, true)), 0);
    // Checked after three refusals: a refused call must leave the target list untouched, not half
    // filled.
    EXPECT_EQ(list.GetCount(), 0);
    CTLXCurve square(4);
    shapes::Rectangle(square, 0, 0, 1, 1);
    CTessellationRequest noTarget = Request(1.0, true, true);
    noTarget.target = nullptr;
    EXPECT_EQ(square.Tessellate(noTarget), 0);
}

TEST_F(Tessellate, CoincidentVerticesAddNoZeroWidthWall)
{
    CTLXCurve square(1);
    shapes::Polyline(square, {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
    // The corner (10, 10) now occurs twice in a row, which makes an edge of length zero.
    square.InsertVertex(CPoint2D(10, 10), 2, 0);  // a repeated corner
    ASSERT_EQ(square.Tessellate(Request(-2.0, false, false)), 1);
    ASSERT_EQ(list.GetCount(), 1);
    const std::vector<Triangle> triangles = Triangles(*list.GetAt(0));
    // Four real edges give two triangles each. Each has an area of 10 * 2 / 2 = 10, so a sliver
    // from the repeated corner would fail the area check as well as the count. The negative height
    // must not upset either.
    EXPECT_EQ(triangles.size(), 8u);
    for (const Triangle& t : triangles)
        EXPECT_GT(Area(t), 1.0);
    EXPECT_EQ(list.GetAt(0)->m_creaseStarts.GetSize(), 8);
}

TEST_F(Tessellate, AxisModeThreeMapsIntoTheYZPlane)
{
    CTLXCurve circle(1);
    circle.SetCircle(4, 6, 1);
    CTessellationRequest r = Request(0.0, true, false, 3);
    r.name = "Rib 3";
    // Only the address matters: the objects must carry this same pointer.
    int owner = 0;
    r.attached = &owner;
    ASSERT_EQ(circle.Tessellate(r), 1);
    ASSERT_GE(list.GetCount(), 1);
    double area = 0.0;
    for (int i = 0; i < list.GetCount(); ++i) {
        const CPolyline3D& o = *list.GetAt(i);
        EXPECT_EQ(o.m_name, CString("Rib 3"));
        EXPECT_EQ(o.m_attached, &owner);
        EXPECT_DOUBLE_EQ(o.m_fixedNormal.x, 1.0);
        for (const Triangle& t : Triangles(o)) {
            area += Area(t);
            for (const CPoint3D& p : t) {
                EXPECT_NEAR(p.x, 1.0, 1e-12);  // the height
                // Drawing x becomes y and drawing y becomes z, so the centre (4, 6) is found in y
                // and z. Every vertex must lie near the rim; one placed at the centre would have
                // distance 0 and fail.
                EXPECT_NEAR(std::hypot(p.y - 4.0, p.z - 6.0), 1.0, 0.06);
            }
        }
    }
    EXPECT_NEAR(area, kPi, 0.05);
}

}  // namespace
