/*
 * Checks HitTestCurve by picking at known distances from curves of many kinds and expecting a hit
 * just inside the tolerance and a miss just outside it. The edge test walks along a unit normal
 * from a point on each curve, while the later tables pair a builder with a function that works out
 * the pick, if need be from the entity's drawn vertices, and ExpectPicks runs them. Many picks lie
 * diagonally off corners and ends, where true distance differs from a test per axis. The last
 * tests cover the four-point form, the reported span and parameter, regions, bad input and sized
 * points.
 */
#include "drawing/interact/EntityHitTest.h"

#include "PickShapes.h"

#include "core/ViewTransform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace {

using namespace pick;

// One curve of each kind, a point on it and a unit direction off it there.
struct EdgeCase
{
    const char* what;
    std::function<CTLXCurve&(CTLXCurves&)> make;
    CPoint2D onCurve;
    // Must have length 1, because the test multiplies it by a distance in world units.
    CPoint2D outward;
};

// On the ellipse of semi-axes a, b turned by r, at parameter t, and its normal.
CPoint2D EllipsePoint(double a, double b, double r, double t)
{
    // The point is found in the ellipse's own axes first and turned by r afterwards, so r = 0
    // leaves it at (a cos t, b sin t).
    const double x = a * std::cos(t), y = b * std::sin(t);
    return {x * std::cos(r) - y * std::sin(r), x * std::sin(r) + y * std::cos(r)};
}

// The normal at t has the direction (cos t / a, sin t / b); multiplied by a * b that is (b cos t,
// a sin t), which avoids the divisions. For a = 80, b = 40, t = 0 it gives (40, 0), and so (1, 0)
// once divided by its length.
CPoint2D EllipseNormal(double a, double b, double r, double t)
{
    const double x = b * std::cos(t), y = a * std::sin(t);
    const double n = std::hypot(x, y);
    return {(x * std::cos(r) - y * std::sin(r)) / n, (x * std::sin(r) + y * std::cos(r)) / n};
}

// The polyline's arc runs from (10, 0) to (20, 0) below its centre (15, 0) with radius 5, which
// puts (15, -5) at its lowest point; the straight span after it climbs along x = 20.
const EdgeCase kEdgeCases[] = {
    {"line", [](CTLXCurves& c) -> CTLXCurve& { return Line(c, 0, 0, 100, 0); }, {50, 0}, {0, 1}},
    {"arc", [](CTLXCurves& c) -> CTLXCurve& { return Arc(c, 0, 0, 50, 0, kPi / 2); },
     {50 * std::cos(kPi / 4), 50 * std::sin(kPi / 4)}, {std::cos(kPi / 4), std::sin(kPi / 4)}},
    {"circle", [](CTLXCurves& c) -> CTLXCurve& { return Circle(c, 0, 0, 50); }, {-50, 0}, {-1, 0}},
    {"polyline arc span", [](CTLXCurves& c) -> CTLXCurve& { return BulgedPolyline(c); }, {15, -5}, {0, -1}},
    {"polyline straight span", [](CTLXCurves& c) -> CTLXCurve& { return BulgedPolyline(c); }, {20, 5}, {1, 0}},
    {"ellipse", [](CTLXCurves& c) -> CTLXCurve& { return Ellipse(c, 0, 0, 80, 40, 0); },
     EllipsePoint(80, 40, 0, 0.7), EllipseNormal(80, 40, 0, 0.7)},
    {"rotated ellipse", [](CTLXCurves& c) -> CTLXCurve& { return Ellipse(c, 0, 0, 80, 40, 1.1); },
     EllipsePoint(80, 40, 1.1, 2.3), EllipseNormal(80, 40, 1.1, 2.3)},
};

// The aperture of 10 pixels, a point one pixel inside it and one outside,
// at the scales of both view orientations (y up and y down), measured as
// the true distance from the nearest point.
TEST(EntityHitTest, EveryCurveKindAtTheApertureEdge)
{
    for (double scaleY : {20.0, -20.0}) {
        CViewTransform view;
        view.scaleX = 20.0;
        view.scaleY = scaleY;
        // At 20 pixels to the unit the aperture is 10 / 20 = 0.5 and a pixel is 0.05, so the picks
        // lie 0.45 and 0.55 from the curve.
        const double tolerance = view.ToWorldLengthX(10);
        // The absolute value keeps the pixel positive when the y scale is negative; otherwise the
        // inside and outside picks would change places.
        const double pixel = std::fabs(view.ToWorldLengthY(1));
        for (const EdgeCase& c : kEdgeCases) {
            CTLXCurves curves;
            CTLXCurve& entity = c.make(curves);
            // Both sides of the curve are tried. The shapes are large against 0.55, so on the
            // inner side no other part of the curve comes nearer than the chosen point.
            for (double sign : {1.0, -1.0}) {
                const double inside = sign * (tolerance - pixel);
                const double outside = sign * (tolerance + pixel);
                const CPoint2D& p = c.onCurve;
                EXPECT_TRUE(HitTestCurve(entity, p.x + inside * c.outward.x, p.y + inside * c.outward.y,
                                         tolerance, false))
                    << c.what << " inside, side " << sign << ", scale y " << scaleY;
                EXPECT_FALSE(HitTestCurve(entity, p.x + outside * c.outward.x, p.y + outside * c.outward.y,
                                          tolerance, false))
                    << c.what << " outside, side " << sign << ", scale y " << scaleY;
            }
        }
    }
}

// --- Picks measured as the true distance to what is drawn ------------------------

constexpr double kTolerance = 0.5;
constexpr double kJustInside = 0.46;
// Taken along a diagonal, 0.54 is about 0.38 on each axis: within a square of half side 0.5 but
// outside a circle of that radius. Such picks fail if the distance is ever measured per axis.
constexpr double kJustOutside = 0.54;
const double kDiagonal = 1.0 / std::sqrt(2.0);

// A pick near one entity: where, from the entity as built, and whether it hits.
struct PickCase
{
    // The pick is a function of the entity, since some picks are found from vertices that don't
    // exist until the entity is built.
    const char* what;
    std::function<CTLXCurve&(CTLXCurves&)> make;
    std::function<CPoint2D(CTLXCurve&)> at;
    bool hit;
};

// Wraps a fixed point for the table. The coordinates are captured by value, so the closure stays
// valid after this call returns.
std::function<CPoint2D(CTLXCurve&)> At(double x, double y)
{
    return [=](CTLXCurve&) { return CPoint2D(x, y); };
}

void ExpectPicks(const std::vector<PickCase>& cases)
{
    for (const PickCase& c : cases) {
        CTLXCurves curves;
        CTLXCurve& entity = c.make(curves);
        const CPoint2D p = c.at(entity);
        // Compares with exactly 1 or 0, which is stricter than the EXPECT_TRUE used elsewhere:
        // another non-zero result would fail here.
        EXPECT_EQ(HitTestCurve(entity, p.x, p.y, kTolerance, false), c.hit ? 1 : 0)
            << c.what << " at (" << p.x << ", " << p.y << ")";
    }
}

// The square (0, 0)-(20, 20) as the frame of a kind that is hit on its
// frame and inside it.
CTLXCurve& Frame(CTLXCurves& curves, int kind)
{
    CTLXCurve& e = *curves.AddNew();
    Square(e, 0, 0, 20);
    // The square's outline is taken off the entity and given back under the wanted kind, so the
    // shape stays and the kind changes.
    e.SetGeometry(e.DetachGeometry(), false, kind);
    e.SetVisible(true);
    return e;
}

// A quarter with its ends on the axes, so the curve leaves (80, 0) vertically and (0, 40)
// horizontally. Picks beyond an end can then be written as a step along one axis.
CTLXCurve& EllipticalArc(CTLXCurves& curves)
{
    CTLXCurve& e = *curves.AddNew();
    e.SetEllipticalArc(0, 0, 80, 40, 0, 0, kPi / 2, true, true);  // (80, 0) to (0, 40)
    e.SetVisible(true);
    return e;
}

// Through (10, 20) at 0.3 radians.
const CPoint2D kBase(10, 20);
const CPoint2D kAlong(std::cos(0.3), std::sin(0.3));
// The direction turned left by a quarter, also of length 1, so along and across distances are true
// world distances.
const CPoint2D kAcross(-std::sin(0.3), std::cos(0.3));

// The second point lies just 5 units from the base and serves to give the direction; the picks are
// made up to 100000 units away.
CTLXCurve& Infinite(CTLXCurves& curves, int kind)
{
    CTLXCurve& e = *curves.AddNew();
    e.SetLine(kBase, CPoint2D(kBase.x + 5 * kAlong.x, kBase.y + 5 * kAlong.y), static_cast<int16_t>(kind));
    e.SetVisible(true);
    return e;
}

// Turns distances along and across the line into a world point. Even at 1e5 the rounding error of
// a double is tiny against the 0.04 left on either side of the tolerance.
std::function<CPoint2D(CTLXCurve&)> FromBase(double along, double across)
{
    return At(kBase.x + along * kAlong.x + across * kAcross.x, kBase.y + along * kAlong.y + across * kAcross.y);
}

// Needs a vector that isn't zero: (0, 0) would give NaN, and a pick built from it would be
// meaningless.
CPoint2D Unit(double x, double y)
{
    const double n = std::hypot(x, y);
    return {x / n, y / n};
}

// Off vertex i of the drawn approximation by d along the bisector of its
// outward turn: no span's foot lies there, the vertex is the nearest point.
std::function<CPoint2D(CTLXCurve&)> OffApproximationVertex(int i, double d)
{
    return [=](CTLXCurve& e) {
        CPointArray v;
        e.GetVertexArray(v, e.GetGeometry(0));
        // Both neighbours are read, so i must be neither the first nor the last vertex.
        const CPoint2D& p = *v.GetAt(i - 1);
        const CPoint2D& q = *v.GetAt(i);
        const CPoint2D& r = *v.GetAt(i + 1);
        // Both directions are brought to length 1 before they are added, otherwise the longer span
        // would pull the sum away from the bisector.
        const CPoint2D back = Unit(p.x - q.x, p.y - q.y);
        const CPoint2D ahead = Unit(r.x - q.x, r.y - q.y);
        // The sum points into the corner, so its negative points out. With back (-1, 0) and ahead
        // (0, -1) the result is (0.71, 0.71). On a straight run the two cancel and no direction is
        // left, so the vertex must be one where the drawing turns.
        const CPoint2D out = Unit(-(back.x + ahead.x), -(back.y + ahead.y));
        return CPoint2D(q.x + d * out.x, q.y + d * out.y);
    };
}

// Beyond the first (or last) vertex of the drawn approximation by d along
// its end span.
std::function<CPoint2D(CTLXCurve&)> BeyondApproximationEnd(bool atStart, double d)
{
    return [=](CTLXCurve& e) {
        CPointArray v;
        e.GetVertexArray(v, e.GetGeometry(0));
        // At least two vertices are needed, as the end span gives the direction.
        const int n = v.GetSize();
        const CPoint2D& end = *v.GetAt(atStart ? 0 : n - 1);
        const CPoint2D& next = *v.GetAt(atStart ? 1 : n - 2);
        const CPoint2D away = Unit(end.x - next.x, end.y - next.y);
        // Going straight on from the end span makes the end vertex the nearest point of that span,
        // so the distance from it is d itself.
        return CPoint2D(end.x + d * away.x, end.y + d * away.y);
    };
}

TEST(EntityHitTest, CornersAreHitDiagonallyOutsideWithinTheTolerance)
{
    // Steps d away from a corner, with the signs choosing the quadrant: (40, 20) with d = 0.28 and
    // signs 1, 1 gives about (40.2, 20.2).
    const auto corner = [](double x, double y, double d, double sx, double sy) {
        return At(x + sx * d * kDiagonal, y + sy * d * kDiagonal);
    };
    const auto region = [](CTLXCurves& c) -> CTLXCurve& { return SquareRegion(c, {CPoint2D(10, 10)}); };
    const auto metafile = [](CTLXCurves& c) -> CTLXCurve& { return Frame(c, CTLXCurve::kMetafileText); };
    const auto raster = [](CTLXCurves& c) -> CTLXCurve& { return Frame(c, CTLXCurve::kRasterImage); };
    // Regions and frames are also hit in their interior, so their picks have to lie outside the
    // shape to say anything about the border. The polyline pick at about (10.21, 0.21) is above
    // the arc, which runs below y = 0, and past the end of the first line, so their shared corner
    // is the nearest point.
    ExpectPicks({
        {"rectangle, 0.28 off its corner", Rectangle, corner(40, 20, 0.28, 1, 1), true},
        {"rectangle, just inside off its corner", Rectangle, corner(0, 0, kJustInside, -1, -1), true},
        {"rectangle, just outside off its corner", Rectangle, corner(40, 0, kJustOutside, 1, -1), false},
        {"polyline, off the corner of line and arc", BulgedPolyline, corner(10, 0, 0.3, 1, 1), true},
        {"region border, off its corner", region, corner(100, 100, 0.28, 1, 1), true},
        {"region border, just outside off its corner", region, corner(0, 100, kJustOutside, -1, 1), false},
        {"rich text frame, off its corner", metafile, corner(20, 0, 0.28, 1, -1), true},
        {"rich text frame, just outside off its corner", metafile, corner(20, 0, kJustOutside, 1, -1), false},
        {"raster frame, off its corner", raster, corner(0, 20, 0.28, -1, 1), true},
        {"raster frame, just outside off its corner", raster, corner(0, 20, kJustOutside, -1, 1), false},
    });
}

TEST(EntityHitTest, EllipsesAndSplinesAreHitOffTheVerticesOfTheirApproximation)
{
    const auto ellipse = [](CTLXCurves& c) -> CTLXCurve& { return Ellipse(c, 0, 0, 80, 40, 0.4); };
    // The vertices 5, 3 and 4 are inner ones with a neighbour on each side, as
    // OffApproximationVertex requires. A test that measured only to feet inside the spans would
    // miss the picks at 0.3.
    ExpectPicks({
        {"ellipse, off a vertex", ellipse, OffApproximationVertex(5, 0.3), true},
        {"ellipse, just outside off a vertex", ellipse, OffApproximationVertex(5, kJustOutside), false},
        {"elliptical arc, off a vertex", EllipticalArc, OffApproximationVertex(3, 0.3), true},
        {"spline, off a vertex", Spline, OffApproximationVertex(4, 0.3), true},
        {"spline, just outside off a vertex", Spline, OffApproximationVertex(4, kJustOutside), false},
    });
}

TEST(EntityHitTest, ConstructionLinesAndRaysAreHitAlongTheirWholeLength)
{
    const auto line = [](CTLXCurves& c) -> CTLXCurve& { return Infinite(c, CTLXCurve::kConstructionLine); };
    const auto ray = [](CTLXCurves& c) -> CTLXCurve& { return Infinite(c, CTLXCurve::kRay); };
    // The pick at -1e5 with no offset lies exactly on the ray's line but behind its base, so a
    // miss shows that the ray stops there. The last row is about 0.38 behind and 0.38 across: each
    // is below 0.5, yet the base is 0.54 away, so the distance to the base point has to decide.
    ExpectPicks({
        {"construction line, far ahead", line, FromBase(1e5, kJustInside), true},
        {"construction line, far ahead, just outside", line, FromBase(1e5, -kJustOutside), false},
        {"construction line, far behind", line, FromBase(-1e5, -kJustInside), true},
        {"ray, far ahead", ray, FromBase(1e5, -kJustInside), true},
        {"ray, far ahead, just outside", ray, FromBase(1e5, kJustOutside), false},
        {"ray, far behind its base", ray, FromBase(-1e5, 0), false},
        {"ray, just behind its base", ray, FromBase(-kJustInside, 0), true},
        {"ray, just outside behind its base", ray, FromBase(-kJustOutside * kDiagonal, kJustOutside * kDiagonal),
         false},
    });
}

// Every kind that is picked by its curve, just inside and just outside the
// tolerance across it and beyond the ends of open curves.
TEST(EntityHitTest, EveryPickableKindJustInsideAndJustOutsideTheTolerance)
{
    const auto line = [](CTLXCurves& c) -> CTLXCurve& { return Line(c, 0, 0, 100, 0); };
    const auto slanted = [](CTLXCurves& c) -> CTLXCurve& {
        return Line(c, 0, 0, 100 * std::cos(kPi / 6), 100 * std::sin(kPi / 6));
    };
    // Half of the line's length of 100 along 30 degrees, far from both ends, so that these picks
    // measure the distance across alone.
    const CPoint2D slantedMiddle(50 * std::cos(kPi / 6), 50 * std::sin(kPi / 6));
    const CPoint2D slantedNormal(-std::sin(kPi / 6), std::cos(kPi / 6));
    const auto off = [](const CPoint2D& p, const CPoint2D& n, double d) { return At(p.x + d * n.x, p.y + d * n.y); };
    const auto arc = [](CTLXCurves& c) -> CTLXCurve& { return Arc(c, 0, 0, 50, 0, kPi / 2); };
    const auto circle = [](CTLXCurves& c) -> CTLXCurve& { return Circle(c, 0, 0, 50); };
    const CPoint2D at45(50 * kDiagonal, 50 * kDiagonal);
    const CPoint2D out45(kDiagonal, kDiagonal);
    const auto ellipse = [](CTLXCurves& c) -> CTLXCurve& { return Ellipse(c, 0, 0, 80, 40, 0); };
    const CPoint2D onEllipse(80 * std::cos(0.7), 40 * std::sin(0.7));
    // The same normal direction as in EllipseNormal, written as (cos t / a, sin t / b) and brought
    // to length 1.
    const CPoint2D ellipseNormal = Unit(std::cos(0.7) / 80, std::sin(0.7) / 40);
    // On the polyline's arc, 45 degrees below the horizontal through its centre (15, 0): about
    // (18.54, -3.54). The outward direction next to it therefore has a negative y.
    const CPoint2D arcSpan45(15 + 5 * kDiagonal, -5 * kDiagonal);
    const CPoint2D arcSpanOut(kDiagonal, -kDiagonal);
    const auto point = [](CTLXCurves& c) -> CTLXCurve& { return Point(c, 10, 10); };
    // Rows beyond an open end show that the curve stops there. The arc ends at (0, 50), and the
    // pick (-0.54, 50) is a mere 0.003 from the full circle of radius 50 but 0.54 from that end,
    // so it has to miss.
    ExpectPicks({
        {"line, across", line, At(50, kJustInside), true},
        {"line, across, just outside", line, At(50, -kJustOutside), false},
        {"line, beyond its end", line, At(100 + kJustInside, 0), true},
        {"line, beyond its end, just outside", line, At(100 + kJustOutside, 0), false},
        {"line, off its end diagonally", line, At(-kJustInside * kDiagonal, kJustInside * kDiagonal), true},
        {"line, off its end diagonally, just outside", line,
         At(100 + kJustOutside * kDiagonal, kJustOutside * kDiagonal), false},
        {"slanted line, across", slanted, off(slantedMiddle, slantedNormal, kJustInside), true},
        {"slanted line, across, just outside", slanted, off(slantedMiddle, slantedNormal, kJustOutside), false},
        {"rectangle, outside an edge", Rectangle, At(20, 20 + kJustInside), true},
        {"rectangle, inside an edge", Rectangle, At(20, 20 - kJustInside), true},
        {"rectangle, just outside an edge", Rectangle, At(40 + kJustOutside, 10), false},
        {"polyline, before its start", BulgedPolyline, At(-kJustInside, 0), true},
        {"polyline, just outside before its start", BulgedPolyline, At(-kJustOutside, 0), false},
        {"polyline, beyond its end", BulgedPolyline, At(20, 10 + kJustInside), true},
        {"polyline, just outside beyond its end", BulgedPolyline, At(20, 10 + kJustOutside), false},
        {"polyline, off its arc span", BulgedPolyline, off(arcSpan45, arcSpanOut, kJustInside), true},
        {"polyline, just outside its arc span", BulgedPolyline, off(arcSpan45, arcSpanOut, kJustOutside), false},
        {"arc, outside", arc, off(at45, out45, kJustInside), true},
        {"arc, inside", arc, off(at45, out45, -kJustInside), true},
        {"arc, just outside", arc, off(at45, out45, kJustOutside), false},
        {"arc, beyond its end", arc, At(-kJustInside, 50), true},
        {"arc, just outside beyond its end", arc, At(-kJustOutside, 50), false},
        {"arc, before its start", arc, At(50, -kJustInside), true},
        {"arc, just outside before its start", arc, At(50, -kJustOutside), false},
        {"circle, outside", circle, off(at45, out45, kJustInside), true},
        {"circle, inside", circle, off(at45, out45, -kJustInside), true},
        {"circle, just outside", circle, off(at45, out45, kJustOutside), false},
        {"ellipse, outside", ellipse, off(onEllipse, ellipseNormal, kJustInside), true},
        {"ellipse, inside", ellipse, off(onEllipse, ellipseNormal, -kJustInside), true},
        {"ellipse, just outside", ellipse, off(onEllipse, ellipseNormal, kJustOutside), false},
        {"elliptical arc, beyond its end", EllipticalArc, At(-kJustInside, 40), true},
        {"elliptical arc, just outside beyond its end", EllipticalArc, At(-kJustOutside, 40), false},
        {"elliptical arc, before its start", EllipticalArc, At(80, -kJustInside), true},
        {"elliptical arc, just outside before its start", EllipticalArc, At(80, -kJustOutside), false},
        {"spline, before its start", Spline, BeyondApproximationEnd(true, kJustInside), true},
        {"spline, just outside before its start", Spline, BeyondApproximationEnd(true, kJustOutside), false},
        {"spline, beyond its end", Spline, BeyondApproximationEnd(false, kJustInside), true},
        {"spline, just outside beyond its end", Spline, BeyondApproximationEnd(false, kJustOutside), false},
        {"point, diagonally", point, At(10 + kJustInside * kDiagonal, 10 - kJustInside * kDiagonal), true},
        {"point, diagonally, just outside", point, At(10 - kJustOutside * kDiagonal, 10 + kJustOutside * kDiagonal),
         false},
        {"region border, outside", [](CTLXCurves& c) -> CTLXCurve& { return SquareRegion(c, {}); },
         At(50, -kJustInside), true},
        {"region border, just outside", [](CTLXCurves& c) -> CTLXCurve& { return SquareRegion(c, {}); },
         At(100 + kJustOutside, 50), false},
    });
}

TEST(EntityHitTest, FourPointFormFindsCurvesThroughThePointAndUpToTwiceAway)
{
    CTLXCurves curves;
    CTLXCurve& line = Line(curves, 0, 0, 100, 0);
    EXPECT_TRUE(HitTestCurve(line, 50, 0, 1.0, true));
    EXPECT_TRUE(HitTestCurve(line, 50, 1.9, 1.0, true));
    // The control for the line above: the same point at 1.9 misses in the plain form, because the
    // aperture is 1.0.
    EXPECT_FALSE(HitTestCurve(line, 50, 1.9, 1.0, false));
    EXPECT_FALSE(HitTestCurve(line, 50, 2.1, 1.0, true));
}

TEST(EntityHitTest, SpanAndParameterOfTheHit)
{
    CTLXCurves curves;
    CTLXCurve& polyline = BulgedPolyline(curves);
    // Starts from a value that no outcome below expects, so an output left unwritten would show
    // up.
    int32_t span = 99;
    double param = 99;
    ASSERT_TRUE(HitTestCurve(polyline, 20.1, 5, 0.5, false, &span, &param));
    EXPECT_EQ(span, 2);
    // The parameter is the span index plus the fraction along it: the foot (20, 5) is halfway up
    // the third span, from (20, 0) to (20, 10), which gives 2 + 0.5.
    EXPECT_NEAR(param, 2.5, 1e-6);
    EXPECT_FALSE(HitTestCurve(polyline, 50, 50, 0.5, false, &span, &param));
    // A miss resets both outputs instead of leaving the values of the earlier hit in them.
    EXPECT_EQ(span, -1);
    EXPECT_EQ(param, 0.0);
}

TEST(EntityHitTest, RegionInsideAndHoleSpansCountOnFromTheOutline)
{
    CTLXCurves curves;
    CTLXCurve& region = SquareRegion(curves, {CPoint2D(10, 10), CPoint2D(60, 10)});

    int32_t span = -1;
    ASSERT_TRUE(HitTestCurve(region, 70, 10.2, 0.5, false, &span));  // first span of the second hole
    // The outline takes spans 0 to 3, the first hole 4 to 7 and the second 8 to 11, in the order
    // the holes were passed.
    EXPECT_EQ(span, 4 + 4 + 0);
    // This point is also in the region's interior, just right of the hole's side at x = 30, yet
    // the edge within the tolerance is the one reported.
    ASSERT_TRUE(HitTestCurve(region, 30.2, 20, 0.5, false, &span));  // second span of the first hole
    EXPECT_EQ(span, 4 + 1);
    EXPECT_TRUE(HitTestCurve(region, 50, 70, 0.5, false));   // inside, far from every edge
    EXPECT_FALSE(HitTestCurve(region, 150, 70, 0.5, false));
}

TEST(EntityHitTest, BadInputNeverHits)
{
    CTLXCurves curves;
    CTLXCurve& line = Line(curves, 0, 0, 100, 0);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    int32_t span = 7;
    EXPECT_FALSE(HitTestCurve(line, nan, 0, 1.0, false, &span));
    // The span is reset for rejected input too, just as for an ordinary miss.
    EXPECT_EQ(span, -1);
    EXPECT_FALSE(HitTestCurve(line, 50, inf, 1.0, true));
    EXPECT_FALSE(HitTestCurve(line, 50, 0, nan, false));
    // The point is on the line itself, so the negative aperture alone makes this a miss.
    EXPECT_FALSE(HitTestCurve(line, 50, 0, -1.0, false));
    EXPECT_TRUE(HitTestCurve(line, 50, 0, 0.0, false));   // zero aperture: on the curve only
    EXPECT_FALSE(HitTestCurve(line, 50, 0.001, 0.0, false));
    // An entity that was given no shape: there is nothing to measure to, so even a huge aperture
    // finds nothing.
    CTLXCurve& empty = *curves.AddNew();
    EXPECT_FALSE(HitTestCurve(empty, 0, 0, 1e9, false));
}

TEST(EntityHitTest, PointsWidenToTheirSize)
{
    CTLXCurves curves;
    CTLXCurve& point = Point(curves, 10, 10);
    // The third argument is the size. With an aperture of 1, the hit at 2.5 and the miss at 3.5
    // fit a reach of 3, the size in place of the aperture; a sum of 4 would have hit both.
    point.SetPointProperties(0, 0, 3.0, "");
    EXPECT_TRUE(HitTestCurve(point, 12.5, 10, 1.0, false));
    EXPECT_FALSE(HitTestCurve(point, 13.5, 10, 1.0, false));
}

} // namespace
