// DXF entities into entities of a drawing: the geometry of every kind, the
// properties taken from the entity and its layer, texts, blocks and what
// the import refuses.

#include "DxfTestSupport.h"

#include "drawing/formats/DxfDrawing.h"
#include "drawing/formats/DxfEntityImport.h"

#include "drawing/entities/BlockDefArray.h"
#include "drawing/entities/CurveTextData.h"
#include "drawing/entities/LineTypeTable.h"
#include "drawing/entities/MioMemFile.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"
#include "drawing/styles/TextStyleArray.h"
#include "core/BoundingBox.h"
#include "geomlib/gk_record.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <string>
#include <utility>

namespace {

constexpr double kPi = std::numbers::pi;

// Takes bare group code and value lines, each entity starting with its 0 group; EntitiesFile puts
// around them what a whole DXF file needs. Tests that need tables or blocks build their file
// another way and call ImportDrawing themselves.
std::unique_ptr<ImportedDrawing> ImportEntities(const std::string& entities)
{
    return ImportDrawing(EntitiesFile(entities));
}

// What gk_pline_get_span reports of one span, in one value. Angles are in radians, and the sign of
// the sweep gives the direction of travel. The separate direction value of the call is not kept.
struct Span {
    bool arc = false;
    GK_POINT centre{};
    GK_POINT end{};
    double radius = 0.0;
    double startAngle = 0.0;
    double sweep = 0.0;
};

// Reads span i of the entity's first geometry. A failed read is an EXPECT and not an ASSERT, so
// the caller goes on with whatever was filled in over the zeros and its own checks then fail too.
Span SpanOf(CTLXCurve& entity, int i)
{
    Span s;
    int32_t direction = 0;
    EXPECT_TRUE(gk_pline_get_span(entity.GetGeometry(0), i, &s.arc, &s.centre, &s.end, &s.radius,
                                  &s.startAngle, &s.sweep, &direction));
    return s;
}

// The tolerance of 1e-6 is absolute and meant for coordinates of drawing size. Checks that need to
// be tighter compare with EXPECT_NEAR or EXPECT_DOUBLE_EQ directly.
void ExpectPoint(const CPoint2D& p, double x, double y)
{
    EXPECT_NEAR(p.x, x, 1e-6);
    EXPECT_NEAR(p.y, y, 1e-6);
}

// Which is 0 for the start and 1 for the end, in the direction the entity runs after import. That
// can differ from the file's order, as for a mirrored arc.
CPoint2D End(CTLXCurve& entity, int which)
{
    CPoint2D p;
    EXPECT_TRUE(entity.GetEndPointRec(which, p));
    return p;
}

TEST(DxfEntityImport, LinesShorterThanTheToleranceAreDropped)
{
    // The first line is about 7.1e-8 long (5e-8 in x and in y), the second 2e-7, so the tolerance
    // has to lie between the two. The length counts, not one coordinate alone.
    auto imported = ImportEntities("0\nLINE\n10\n0\n20\n0\n11\n0.00000005\n21\n0.00000005\n"
                                   "0\nLINE\n10\n0\n20\n0\n11\n0.0000002\n21\n0\n");
    ASSERT_EQ(imported->curves.GetCount(), 1);
    EXPECT_EQ(imported->At(0).GetKind(), CTLXCurve::kLine);
}

TEST(DxfEntityImport, ArcsRunCounterClockwiseFromStartToEnd)
{
    // The first arc passes through zero: from 350 to 10 degrees it sweeps 20 degrees, not -340.
    // The second has equal angles and the third a whole turn; their ends coincide and neither
    // makes an entity, which leaves a count of 1.
    auto imported = ImportEntities("0\nARC\n10\n0\n20\n0\n40\n10\n50\n350\n51\n10\n"
                                   "0\nARC\n10\n0\n20\n0\n40\n10\n50\n30\n51\n30\n"
                                   "0\nARC\n10\n0\n20\n0\n40\n10\n50\n0\n51\n360\n");
    ASSERT_EQ(imported->curves.GetCount(), 1);
    CTLXCurve& arc = imported->At(0);
    EXPECT_NEAR(SpanOf(arc, 0).sweep, 20.0 * kPi / 180.0, 1e-9);
    // The start is written as -10 degrees, the same direction as the 350 in the file.
    ExpectPoint(End(arc, 0), 10 * std::cos(-10 * kPi / 180), 10 * std::sin(-10 * kPi / 180));
}

TEST(DxfEntityImport, ArcSeenFromBelowLiesMirrored)
{
    // The extrusion direction (0, 0, -1) turns x round, so the centre (10, 0) lands at (-10, 0).
    // In the file the arc runs from (15, 0) to (10, 5), which mirrored is (-15, 0) to (-10, 5) and
    // would run clockwise.
    auto imported = ImportEntities("0\nARC\n10\n10\n20\n0\n40\n5\n50\n0\n51\n90\n210\n0\n220\n0\n230\n-1\n");
    ASSERT_EQ(imported->curves.GetCount(), 1);
    CTLXCurve& arc = imported->At(0);
    const Span span = SpanOf(arc, 0);
    EXPECT_NEAR(span.centre.x, -10.0, 1e-9);
    EXPECT_NEAR(span.centre.y, 0.0, 1e-9);
    // The sweep stays positive because the ends change places: the imported arc starts at (-10,
    // 5), at 90 degrees about the new centre, and ends at (-15, 0), at 180 degrees.
    EXPECT_GT(span.sweep, 0.0);
    ExpectPoint(End(arc, 0), -10, 5);
    ExpectPoint(End(arc, 1), -15, 0);
}

// An arc as the import once made it: both ends placed, then the radius and
// the sweep measured from them about the placed centre.
void ArcMeasuredFromItsEnds(CTLXCurve& e, const DxfArcRecord& r, const DxfPlacement& p)
{
    const double a0 = DxfRadians(r.startAngle);
    double a1 = DxfRadians(r.endAngle);
    // Adds as many whole turns as bring the end to or past the start. From 400 to 30 degrees the
    // gap is 370, rounded up to 2 turns, so the end becomes 750 and the sweep 350. An end that is
    // already larger is left alone, even by several turns.
    if (a1 < a0)
        a1 += std::ceil((a0 - a1) / (2.0 * kPi)) * 2.0 * kPi;
    const CPoint2D start = DxfPlace(p, r.centre.x + r.radius * std::cos(a0), r.centre.y + r.radius * std::sin(a0));
    CPoint2D end = DxfPlace(p, r.centre.x + r.radius * std::cos(a1), r.centre.y + r.radius * std::sin(a1));
    // After one whole turn the sine and cosine differ from those of the start in their last bits.
    // Setting the end to the start makes the two points equal exactly, so that they count as
    // coinciding and not as a minute arc.
    if (std::fabs(a1 - a0 - 2.0 * kPi) < 1e-12)
        end = start;
    e.SetArcThreePoints(start, DxfPlace(p, r.centre), end, nullptr, nullptr, nullptr);
}

// The imported arc lies where the measured one does, within 1e-9 of the
// arc's size and distance from the origin; both or neither are made.
void ExpectSameArc(DxfImportContext& context, const DxfEntityHeader& header, const DxfEntityData& data,
                   const DxfPlacement& placement, const std::string& what)
{
    SCOPED_TRACE(what);
    // A fresh list for each comparison, so its count is 0 or 1 and says whether this one arc was
    // made.
    CTLXCurves imported;
    ConvertDxfToCurves(context, imported, header, data, placement);
    CTLXCurve measured(-1, kDefaultDrawingTolMm);
    ArcMeasuredFromItsEnds(measured, data.arc, placement);
    // No geometry means the measured arc was refused, for instance because its ends coincide. The
    // import then has to make nothing either, and there is nothing more to compare.
    const GK_CURVE* reference = measured.GetGeometry(0);
    ASSERT_EQ(imported.GetCount(), reference ? 1 : 0);
    if (!reference)
        return;
    CTLXCurve& arc = *imported.GetItem(0);
    EXPECT_EQ(arc.GetKind(), CTLXCurve::kArc);
    // Asserted before the spans are read: with a different number of vertices, span 0 of one would
    // not correspond to span 0 of the other.
    ASSERT_EQ(gk_pline_vertex_count(arc.GetGeometry(0)), gk_pline_vertex_count(reference));
    const Span a = SpanOf(arc, 0);
    const Span b = SpanOf(measured, 0);
    // Rounding errors grow with the coordinates, so the tolerance follows the largest of radius
    // and centre, with 1 as its floor. A centre at x = 1000 with radius 10 gives 1e-6, and a
    // radius of 2e5 gives 2e-4.
    const double size = std::max({1.0, b.radius, std::fabs(b.centre.x), std::fabs(b.centre.y)});
    const double tolerance = 1e-9 * size;
    for (const int which : {0, 1}) {
        const CPoint2D p = End(arc, which);
        const CPoint2D q = End(measured, which);
        EXPECT_NEAR(p.x, q.x, tolerance);
        EXPECT_NEAR(p.y, q.y, tolerance);
    }
    ASSERT_EQ(a.arc, b.arc);
    // When both spans are straight, their agreeing ends already settle where they lie, and centre,
    // radius and sweep are not compared.
    if (!a.arc)
        return;
    EXPECT_NEAR(a.centre.x, b.centre.x, tolerance);
    EXPECT_NEAR(a.centre.y, b.centre.y, tolerance);
    EXPECT_NEAR(a.radius, b.radius, tolerance);
    // An angle does not grow with the size of the arc, so the sweep keeps the plain 1e-9.
    EXPECT_NEAR(a.sweep, b.sweep, 1e-9);
}

// Placements that keep the angles (none, a uniform scale turned and moved)
// and one that stretches.
const DxfPlacement kArcPlacements[] = {{}, {120.0, -45.0, 2.5, 2.5, 30.0}, {3.0, 4.0, 2.0, 0.5, 0.0}};

TEST(DxfEntityImport, ArcsFromTheirAnglesLieWhereArcsMeasuredFromTheirEndsLie)
{
    int compared = 0;
    for (const char* name : {"sample_r12_ascii.dxf", "acad_sample_AC1015_ascii.dxf", "acad_sample_AC1032_ascii.dxf"}) {
        DxfStorePtr store = NewStore();
        CRecordingReporter reporter;
        CScopedReporter scope(reporter);
        ASSERT_EQ(DxfLoadFile(store.get(), 0, DataFile(name).c_str(), false), 1) << name;
        // Arcs are taken from list 0 and from the list of each block in the store, found by its
        // handle, so that arcs inside block definitions are compared as well.
        std::vector<uint32_t> lists{0};
        DxfBlockRecord block{};
        // The first call asks with DXF_FIRST and later ones with DXF_NEXT; the walk ends when
        // DxfFindBlock finds no further block.
        for (int mode = DXF_FIRST; DxfFindBlock(store.get(), mode, block); mode = DXF_NEXT)
            lists.push_back(block.handle);
        // The context needs a drawing to work for, but the compared arcs do not go here:
        // ExpectSameArc converts into a list of its own.
        CTLXCurves host;
        DxfImportContext context(store.get(), host, false);
        int arcs = 0;
        for (const uint32_t list : lists)
            for (const StoredEntity& e : Entities(store.get(), list))
                if (e.header.kind == DXF_ARC) {
                    ++arcs;
                    for (const DxfPlacement& placement : kArcPlacements)
                        ExpectSameArc(context, e.header, *e.data, placement, std::string(name) + " arc " +
                                                                               std::to_string(arcs));
                }
        // Without this a sample that yields no arcs would pass with nothing compared.
        EXPECT_GT(arcs, 0) << name;
        compared += arcs;
    }
    EXPECT_GT(compared, 0);
}

TEST(DxfEntityImport, ArcsAtTheEdgesOfTheirAnglesComeInAsMeasuredFromTheirEnds)
{
    // Angles are in degrees. Among the cases are equal angles and whole turns, a sweep of 1e-4
    // degrees and one just short of a turn, a start beyond 360, a negative radius, very small and
    // very large radii, and angles around a million degrees. The radii 0.5 and 20 share a sweep of
    // 2 degrees, with chords of about 0.017 and 0.7.
    const struct {
        double radius, start, end;
    } kCases[] = {
        {10.0, 30.0, 50.0},          {10.0, 350.0, 10.0},        {10.0, 0.0, 360.0},       {10.0, 0.0, 720.0},
        {10.0, 45.0, 45.0},          {10.0, 45.0, 45.0 + 1e-4},  {10.0, 0.0, 359.9999},    {10.0, -90.0, 90.0},
        {10.0, 400.0, 30.0},         {-10.0, 30.0, 120.0},       {0.5, 0.0, 2.0},          {20.0, 0.0, 2.0},
        {1e-8, 0.0, 90.0},           {2e5, 10.0, 10.5},          {3.0, 1e6, 1e6 + 90.0},   {3.0, 90.0, 1e6},
    };
    // A file without entities, loaded for its store, which the context needs. The arcs themselves
    // are built by hand below.
    auto loaded = LoadText(EntitiesFile(""));
    CTLXCurves host;
    DxfImportContext context(loaded->store.get(), host, false);
    for (const auto& c : kCases) {
        DxfEntityHeader header{};
        header.kind = DXF_ARC;
        // The header starts out as zeros, and a line type scale of 0 is not what an ordinary
        // entity carries.
        header.lineTypeScale = 1.0;
        auto data = std::make_unique<DxfEntityData>();
        // The centre lies away from the origin, so the ends are small differences between larger
        // coordinates and rounding shows.
        data->arc = DxfArcRecord{{1000.0, -250.0, 0.0}, c.radius, c.start, c.end};
        for (const DxfPlacement& placement : kArcPlacements)
            ExpectSameArc(context, header, *data, placement,
                          "r " + std::to_string(c.radius) + " from " + std::to_string(c.start) + " to " +
                              std::to_string(c.end));
    }
}

TEST(DxfEntityImport, FullEllipseAndEllipticalArc)
{
    // Groups 41 and 42 are the start and end parameters in radians. The first ellipse ends at 2 pi
    // and is whole; the second ends at 6.28, about 0.0032 short, and that gap is enough to make it
    // an arc.
    auto imported = ImportEntities("0\nELLIPSE\n10\n0\n20\n0\n11\n4\n21\n0\n40\n0.5\n41\n0\n42\n6.283185307179586\n"
                                   "0\nELLIPSE\n10\n0\n20\n0\n11\n4\n21\n0\n40\n0.5\n41\n0\n42\n6.28\n");
    ASSERT_EQ(imported->curves.GetCount(), 2);
    EXPECT_EQ(imported->At(0).GetKind(), CTLXCurve::kEllipse);
    EXPECT_EQ(imported->At(1).GetKind(), CTLXCurve::kEllipticalArc);
}

TEST(DxfEntityImport, ClosedPolylineEndsWithTheBulgeOfItsLastVertex)
{
    // Flag 1 in group 70 closes the outline. The bulge follows the fourth vertex (0, 10), so it
    // belongs to the span that leads back to (0, 0).
    auto imported = ImportEntities("0\nLWPOLYLINE\n70\n1\n10\n0\n20\n0\n10\n10\n20\n0\n10\n10\n20\n10\n"
                                   "10\n0\n20\n10\n42\n1.0\n");
    ASSERT_EQ(imported->curves.GetCount(), 1);
    CTLXCurve& p = imported->At(0);
    EXPECT_EQ(p.GetKind(), CTLXCurve::kPolyline);
    CPointArray vertices;
    p.GetVertexArray(vertices);
    // Four vertices and the first one again, since closing adds the start as the last point.
    ASSERT_EQ(vertices.GetSize(), 5);
    ExpectPoint(*vertices.GetAt(4), 0, 0);
    EXPECT_FALSE(SpanOf(p, 0).arc);
    const Span last = SpanOf(p, 3);
    EXPECT_TRUE(last.arc);
    // A bulge is the tangent of a quarter of the sweep, so 1 gives 4 * 45 = 180 degrees. The half
    // circle from (0, 10) to (0, 0) has its centre midway, at (0, 5). The size of the sweep is
    // checked, not its direction.
    EXPECT_NEAR(std::fabs(last.sweep), kPi, 1e-9);
    EXPECT_NEAR(last.centre.x, 0.0, 1e-9);
    EXPECT_NEAR(last.centre.y, 5.0, 1e-9);
}

// Bulges are read to four decimals: below one step a span is straight.
TEST(DxfEntityImport, TinyBulgesAreStraight)
{
    // Rounding to the nearest step would bring 0.00005 and -0.00009999 to a full 0.0001, yet both
    // are expected straight. The sign makes no difference to where the limit lies.
    const struct {
        const char* bulge;
        bool arc;
    } cases[] = {{"0.00005", false}, {"-0.00009999", false}, {"0.00011", true}, {"-0.00011", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bulge);
        // The bulge stands between the two vertices and so belongs to the first. The polyline is
        // open, which makes span 0 the one span there is.
        auto imported = ImportEntities(std::string("0\nLWPOLYLINE\n10\n0\n20\n0\n42\n") + c.bulge +
                                       "\n10\n10\n20\n0\n");
        ASSERT_EQ(imported->curves.GetCount(), 1);
        EXPECT_EQ(SpanOf(imported->At(0), 0).arc, c.arc);
    }
}

// A placement that turns nothing places points to the bits of the whole
// formula with cos 0 and sin 0: signed zeros, infinities and NaN included,
// since stored extents and boxes follow from them.
TEST(DxfEntityImport, UnturnedPlacementsGiveTheBitsOfTheWholeFormula)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // No placement at all, one that moves and stretches, and one with negative zero offsets that
    // mirrors x. All have a rotation of 0, the case this test is about.
    const DxfPlacement placements[] = {{}, {3.0, -4.0, 2.0, 0.5, 0.0}, {-0.0, -0.0, -1.0, 1.0, 0.0}};
    const double values[] = {-0.0, 0.0, 2.5, -7.25, inf, -inf, nan};
    // A NaN's sign and payload depend on how the compiler orders the
    // operations: every NaN counts as one value.
    const auto bits = [](double v) { return std::isnan(v) ? uint64_t{0x7ff8} : std::bit_cast<uint64_t>(v); };
    for (const DxfPlacement& p : placements)
        for (const double x : values)
            for (const double y : values) {
                SCOPED_TRACE(testing::Message() << p.offsetX << " " << p.scaleX << " at " << x << ", " << y);
                // These are exactly 1 and 0 here, but the terms multiplied by 0 still matter. For
                // x infinite and y = 2.5, placed without a move, the y formula adds infinity * 0
                // and gives NaN, where leaving that term out would give 2.5.
                const double c = std::cos(DxfRadians(p.rotation));
                const double s = std::sin(DxfRadians(p.rotation));
                const CPoint2D placed = DxfPlace(p, x, y);
                // Compared as bits because == would take 0.0 and -0.0 for equal and would never
                // match NaN with NaN.
                EXPECT_EQ(bits(placed.x), bits(p.offsetX + p.scaleX * x * c - p.scaleY * y * s));
                EXPECT_EQ(bits(placed.y), bits(p.offsetY + p.scaleX * x * s + p.scaleY * y * c));
            }
}

TEST(DxfEntityImport, PolyfaceMeshKeepsItsFirstVertexAndThoseFromTheFifth)
{
    // Each vertex has its own number as x, so the points that come back tell which vertices were
    // kept: 1, 5 and 6.
    std::string vertices;
    for (int i = 1; i <= 6; ++i)
        vertices += "0\nVERTEX\n10\n" + std::to_string(i) + "\n20\n0\n70\n192\n";
    auto imported = ImportEntities("0\nPOLYLINE\n70\n64\n" + vertices + "0\nSEQEND\n");
    ASSERT_EQ(imported->curves.GetCount(), 1);
    CPointArray points;
    imported->At(0).GetVertexArray(points);
    ASSERT_EQ(points.GetSize(), 3);
    EXPECT_DOUBLE_EQ(points.GetAt(0)->x, 1.0);
    EXPECT_DOUBLE_EQ(points.GetAt(1)->x, 5.0);
    EXPECT_DOUBLE_EQ(points.GetAt(2)->x, 6.0);
}

TEST(DxfEntityImport, SplinesByTheirPoints)
{
    // The third spline has no fit points, so its control points count: degree 2, knots 0 0 0 1 1 1
    // and the weights 1, 2, 1. The second, with a single point, makes no entity, hence the count
    // of 2.
    auto imported = ImportEntities(
        "0\nSPLINE\n70\n1\n71\n3\n11\n0\n21\n0\n11\n10\n21\n5\n11\n20\n21\n0\n11\n0\n21\n0\n"  // closed, fit
        "0\nSPLINE\n70\n0\n71\n3\n11\n0\n21\n0\n"                                              // one point
        "0\nSPLINE\n70\n8\n71\n2\n40\n0\n40\n0\n40\n0\n40\n1\n40\n1\n40\n1\n"
        "10\n0\n20\n0\n41\n1\n10\n5\n20\n5\n41\n2\n10\n10\n20\n0\n41\n1\n");
    ASSERT_EQ(imported->curves.GetCount(), 2);
    EXPECT_EQ(imported->At(0).GetKind(), CTLXCurve::kSpline);
    CTLXCurve& byControl = imported->At(1);
    // A spline given by control points comes in as a polyline along the curve, while the one given
    // by fit points stays a spline.
    EXPECT_EQ(byControl.GetKind(), CTLXCurve::kPolyline);
    ExpectPoint(End(byControl, 0), 0, 0);
    ExpectPoint(End(byControl, 1), 10, 0);
    // The weight 2 of the middle point (paired with its own point) pulls the
    // curve's middle to 2 / 3 of its height: (5, 10/3).
    CPointArray points;
    byControl.GetVertexArray(points);
    // An odd number of points has a middle one, which is expected at parameter 1/2. There the
    // three points count 1/4, 1/2 and 1/4, times their weights 1/4, 1 and 1/4, so y = 1 * 5 / 1.5
    // = 10/3.
    ASSERT_EQ(points.GetSize() % 2, 1);
    ExpectPoint(*points.GetAt(points.GetSize() / 2), 5, 10.0 / 3.0);
}

TEST(DxfEntityImport, PointsCirclesAndSolids)
{
    auto imported = ImportEntities("0\nPOINT\n10\n1\n20\n2\n0\nCIRCLE\n10\n3\n20\n4\n40\n5\n"
                                   "0\nSOLID\n10\n0\n20\n0\n11\n2\n21\n0\n12\n0\n22\n1\n13\n2\n23\n1\n");
    ASSERT_EQ(imported->curves.GetCount(), 3);
    EXPECT_EQ(imported->At(0).GetKind(), CTLXCurve::kPoint);
    // The POINT names no size; 5 is what the import gives it and has nothing to do with the
    // circle's radius.
    EXPECT_DOUBLE_EQ(imported->At(0).GetPointSize(), 5.0);
    EXPECT_EQ(imported->At(1).GetKind(), CTLXCurve::kCircle);
    CTLXCurve& solid = imported->At(2);
    EXPECT_EQ(solid.GetKind(), CTLXCurve::kRegion);
    CPointArray corners;
    solid.GetVertexArray(corners);
    // The four corners and the first again. The file lists them as (0, 0), (2, 0), (0, 1), (2, 1),
    // which taken in that order would cross.
    ASSERT_EQ(corners.GetSize(), 5);
    ExpectPoint(*corners.GetAt(1), 2, 0);
    ExpectPoint(*corners.GetAt(2), 2, 1);  // the third corner in outline order is the file's fourth
    ExpectPoint(*corners.GetAt(3), 0, 1);
}

// A triangle (its third corner repeated) is a region of three corners; a
// SOLID whose corners cross is a region as the file shows it (two
// triangles meeting at the crossing); one without area keeps its outline.
TEST(DxfEntityImport, SolidsBecomeRegionsWhereTheyCan)
{
    // The second SOLID lists its corners already going round, (0, 0), (2, 0), (2, 1), (0, 1).
    // Exchanging the last two, as for any SOLID, therefore makes the outline cross. The third has
    // all four corners at (1, 1).
    auto imported = ImportEntities("0\nSOLID\n10\n0\n20\n0\n11\n4\n21\n0\n12\n2\n22\n3\n13\n2\n23\n3\n"
                                   "0\nSOLID\n10\n0\n20\n0\n11\n2\n21\n0\n12\n2\n22\n1\n13\n0\n23\n1\n"
                                   "0\nSOLID\n10\n1\n20\n1\n11\n1\n21\n1\n12\n1\n22\n1\n13\n1\n23\n1\n");
    ASSERT_EQ(imported->curves.GetCount(), 3);
    CTLXCurve& triangle = imported->At(0);
    EXPECT_EQ(triangle.GetKind(), CTLXCurve::kRegion);
    CPointArray points;
    triangle.GetVertexArray(points);
    // The repeated corner (2, 3) is kept once, which leaves three corners and the closing point.
    ASSERT_EQ(points.GetSize(), 4);
    ExpectPoint(*points.GetAt(2), 2, 3);
    ExpectPoint(*points.GetAt(3), 0, 0);
    CTLXCurve& crossed = imported->At(1);
    EXPECT_EQ(crossed.GetKind(), CTLXCurve::kRegion);
    // The same array is filled again each time; the counts of 4, 5 and 1 rely on GetVertexArray
    // replacing what it held.
    crossed.GetVertexArray(points);
    ASSERT_EQ(points.GetSize(), 5);
    ExpectPoint(*points.GetAt(2), 0, 1);
    CTLXCurve& point = imported->At(2);
    EXPECT_NE(point.GetKind(), CTLXCurve::kRegion);
    point.GetVertexArray(points);
    // Four equal corners shrink to a single point, with no closing point added.
    ASSERT_EQ(points.GetSize(), 1);
    ExpectPoint(*points.GetAt(0), 1, 1);
}

// The layers shared by the tests below. A negative colour (Off) and flag 1 in group 70 (Frozen)
// hide a layer; a 0 in group 290 (NoPlot) only keeps it from being plotted. Green, with colour 3
// and DASHED, is the one whose properties differ from the plain ones.
const std::string kLayers = Table("LTYPE", "0\nLTYPE\n2\nCONTINUOUS\n73\n0\n0\nLTYPE\n2\nDASHED\n73\n2\n49\n1\n49\n-1\n") +
                            Table("LAYER", "0\nLAYER\n2\n0\n62\n7\n6\nCONTINUOUS\n"
                                           "0\nLAYER\n2\nGreen\n62\n3\n6\nDASHED\n"
                                           "0\nLAYER\n2\nOff\n62\n-1\n6\nCONTINUOUS\n"
                                           "0\nLAYER\n2\nFrozen\n70\n1\n62\n1\n6\nCONTINUOUS\n"
                                           "0\nLAYER\n2\nNoPlot\n62\n1\n6\nCONTINUOUS\n290\n0\n");

TEST(DxfEntityImport, PropertiesComeFromTheEntityAndItsLayer)
{
    // The first line has no properties of its own, the second sets them all, with colour 0 for by
    // block. The third has both a thickness (group 39) and a line weight (group 370).
    auto imported = ImportDrawing(TablesFile(kLayers, "0\nLINE\n8\nGreen\n10\n0\n20\n0\n11\n1\n21\n0\n"
                                               "0\nLINE\n8\nGreen\n62\n0\n6\nCONTINUOUS\n370\n35\n48\n-0.0001\n"
                                               "10\n0\n20\n0\n11\n1\n21\n0\n"
                                               "0\nLINE\n8\nGreen\n62\n5\n39\n0.5\n370\n35\n10\n0\n20\n0\n11\n1\n21\n0\n"));
    ASSERT_EQ(imported->curves.GetCount(), 3);
    CTLXCurves& c = imported->curves;
    bool found = false;
    const int green = c.GetLayers().FindIndexByName("Green", found);
    CTLXCurve& byLayer = imported->At(0);
    EXPECT_EQ(byLayer.GetLayer(), green);
    // A colour of -1 means by layer and -2 by block. The line weight also stays -1 for by layer,
    // whereas the line type is resolved at once to the index of the layer's DASHED.
    EXPECT_EQ(byLayer.GetColor(), -1);
    EXPECT_EQ(byLayer.GetLineType(), c.GetLineTypes().Lookup("DASHED"));
    EXPECT_EQ(byLayer.GetLineWeight(), -1);
    CTLXCurve& own = imported->At(1);
    EXPECT_EQ(own.GetColor(), -2);
    EXPECT_EQ(own.GetLineType(), c.GetLineTypes().Lookup("CONTINUOUS"));
    EXPECT_EQ(own.GetLineWeight(), 35);
    // The file's scale of -0.0001 is not taken over; the entity gets 0.001 in its place.
    EXPECT_FLOAT_EQ(own.GetLineTypeScale(), 0.001f);
    EXPECT_EQ(imported->At(2).GetColor(), 5);
    // The thickness of 0.5 wins over the 35 of group 370, and is counted in hundredths: 0.5 * 100
    // = 50.
    EXPECT_EQ(imported->At(2).GetLineWeight(), 50);
}

// Entities in a row mostly share a layer; each change of layer, back and
// forth and to a layer the tables lack, still gives every entity its own.
TEST(DxfEntityImport, EntitiesInARowEachKeepTheirOwnLayer)
{
    const char* const line = "10\n0\n20\n0\n11\n1\n21\n0\n";
    // A null line type is not checked. Off brings no entity at all, and Extra is a layer that the
    // tables do not define.
    const struct {
        const char* layer;
        const char* lineType;
    } kRows[] = {{"Green", "DASHED"}, {"Green", "DASHED"}, {"0", "CONTINUOUS"}, {"Off", nullptr},
                 {"Green", "DASHED"}, {"Extra", nullptr},   {"NoPlot", "CONTINUOUS"}, {"0", "CONTINUOUS"}};
    std::string entities;
    for (const auto& row : kRows)
        entities += std::string("0\nLINE\n8\n") + row.layer + "\n" + line;
    auto imported = ImportDrawing(TablesFile(kLayers, entities));
    ASSERT_EQ(imported->result, 1);
    CTLXCurves& c = imported->curves;
    int at = 0;
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.layer);
        // A row on the hidden layer makes nothing, so the position must not move on, or the later
        // rows would be compared with the wrong entities.
        if (std::string(row.layer) == "Off")
            continue;
        ASSERT_LT(at, c.GetCount());
        bool found = false;
        const int layer = c.GetLayers().FindIndexByName(row.layer, found);
        CTLXCurve& entity = imported->At(at++);
        // If the import has not added the unknown layer to the table, its entity has to lie on
        // layer 0.
        EXPECT_EQ(entity.GetLayer(), found ? layer : 0);
        if (row.lineType) {
            EXPECT_EQ(entity.GetLineType(), c.GetLineTypes().Lookup(row.lineType));
        }
    }
    EXPECT_EQ(at, c.GetCount());
}

TEST(DxfEntityImport, HiddenLayersBringNoEntities)
{
    // Three of the four entities lie on hidden layers, a text among them, since texts have to obey
    // the same rule as geometry. The layer that is merely not plotted still brings its circle.
    auto imported = ImportDrawing(TablesFile(kLayers, "0\nCIRCLE\n8\nOff\n10\n0\n20\n0\n40\n1\n"
                                               "0\nCIRCLE\n8\nFrozen\n10\n0\n20\n0\n40\n1\n"
                                               "0\nTEXT\n8\nOff\n10\n0\n20\n0\n40\n1\n1\nhidden\n"
                                               "0\nCIRCLE\n8\nNoPlot\n10\n0\n20\n0\n40\n1\n"));
    ASSERT_EQ(imported->curves.GetCount(), 1);
    bool found = false;
    EXPECT_EQ(imported->At(0).GetLayer(), imported->curves.GetLayers().FindIndexByName("NoPlot", found));
}

// For entities of kind kText, whose data is a CCurveTextData.
const CCurveTextData& TextOf(CTLXCurve& entity)
{
    return *entity.GetKindDataAs<CCurveTextData>();
}

TEST(DxfEntityImport, TextsTakeTheirLayerColourAndAlignmentPoint)
{
    // The third text is only blanks and makes no entity, so the text of the degree sign is the
    // third entity, index 2.
    auto imported = ImportDrawing(TablesFile(kLayers, "0\nTEXT\n8\nGreen\n10\n1\n20\n2\n11\n5\n21\n6\n40\n2.5\n72\n1\n73\n2\n50\n90\n1\nA\n"
                                               "0\nTEXT\n8\nGreen\n10\n1\n20\n2\n11\n5\n21\n6\n40\n2.5\n72\n3\n1\nB\n"
                                               "0\nTEXT\n8\nGreen\n10\n1\n20\n2\n40\n2.5\n1\n   \n"
                                               "0\nTEXT\n8\nGreen\n62\n256\n10\n1\n20\n2\n40\n0\n1\n%%d\n"));
    ASSERT_EQ(imported->curves.GetCount(), 3);
    CTLXCurve& centred = imported->At(0);
    EXPECT_EQ(centred.GetKind(), CTLXCurve::kText);
    // A text gets the colour of its layer as its own, 3 for Green, where a line on the same layer
    // keeps -1.
    EXPECT_EQ(centred.GetColor(), 3);
    const CCurveTextData& a = TextOf(centred);
    EXPECT_EQ(a.m_alignment, 11);
    // Centred text is placed by its second point, groups 11 and 21. The next text, with 3 in group
    // 72, goes by its first point (1, 2) although it also has a second.
    ExpectPoint(a.m_insertion, 5, 6);
    EXPECT_NEAR(a.m_rotation, kPi / 2, 1e-12);
    // The height of a TEXT is multiplied by 1.2: 2.5 becomes 3.0.
    EXPECT_FLOAT_EQ(a.m_style.m_height, 3.0f);
    // The name given to the style of a text that names none itself.
    EXPECT_EQ(a.m_style.m_name, CString("FromDxf"));
    const CCurveTextData& b = TextOf(imported->At(1));
    EXPECT_EQ(b.m_alignment, 2);
    ExpectPoint(b.m_insertion, 1, 2);
    // Taken undecoded; setting the text replaces its control codes.
    EXPECT_EQ(TextOf(imported->At(2)).m_text, CString("\u00B0"));
}

TEST(DxfEntityImport, TextStyleGivesFaceAndMissingHeight)
{
    // The text asks for NOTES and the table has Notes: names match without regard to case. Its own
    // height of 0 means that the style's applies.
    auto imported = ImportDrawing(TablesFile(Table("STYLE", "0\nSTYLE\n2\nNotes\n3\ntxt.shx\n40\n2\n41\n0.8\n50\n15\n71\n2\n"),
                                      "0\nTEXT\n7\nNOTES\n10\n0\n20\n0\n40\n0\n1\nx\n"));
    ASSERT_EQ(imported->curves.GetCount(), 1);
    const CCurveTextData& t = TextOf(imported->At(0));
    EXPECT_EQ(t.m_style.m_name, CString("Notes"));
    // The face is the font file without its extension.
    EXPECT_EQ(t.m_style.m_face, CString("txt"));
    // The style's height of 2 goes through the same factor as a text's own: 2 * 1.2 = 2.4.
    EXPECT_FLOAT_EQ(t.m_style.m_height, 2.4f);
    EXPECT_FLOAT_EQ(t.m_style.m_widthFactor, 0.8f);
    // Value 2 in group 71 of the style marks text written backwards.
    EXPECT_EQ(t.m_style.m_backwards, 1);
    EXPECT_NEAR(t.m_style.m_obliqueAngle, 15 * kPi / 180, 1e-6);
}

TEST(DxfEntityImport, MTextGivesItsFirstParagraphWithoutCodes)
{
    // The second text holds the control codes: %%d, %%c and %%p become signs, %%u switches
    // underlining and disappears, and %%% leaves one percent sign.
    auto imported = ImportEntities("0\nMTEXT\n10\n1\n20\n2\n40\n2\n71\n1\n1\n{\\fArial;Line1}\\PLine2\n"
                                   "0\nMTEXT\n10\n0\n20\n0\n40\n2\n1\n45%%d %%uup%%u %%c5 %%p0.1 50%%%\n");
    ASSERT_EQ(imported->curves.GetCount(), 2);
    const CCurveTextData& first = TextOf(imported->At(0));
    EXPECT_EQ(first.m_text, CString("Line1"));
    // An MTEXT is enlarged by 1.5 and not by the 1.2 of a TEXT: 2 becomes 3.0.
    EXPECT_FLOAT_EQ(first.m_style.m_height, 3.0f);
    EXPECT_EQ(first.m_alignment, 7);
    ExpectPoint(first.m_insertion, 1, 2);
    // The literal is split after \x98 and \xB1 because a hex escape takes in all hex digits that
    // follow; joined, the 5 would become part of the character.
    EXPECT_EQ(TextOf(imported->At(1)).m_text, CString("45\xC2\xB0 up \xC3\x98" "5 \xC2\xB1" "0.1 50%"));
}

// Group 41 of an MTEXT is its reference rectangle's width, of a TEXT its
// width factor; a style's width factor serves both.
TEST(DxfEntityImport, OnlyATextsOwnGroup41IsItsWidthFactor)
{
    // The style's height is 0, so it fixes none. Of the three texts just the last names the style;
    // the first two show what happens without one.
    auto imported = ImportDrawing(TablesFile(Table("STYLE", "0\nSTYLE\n2\nNotes\n3\ntxt.shx\n40\n0\n41\n0.8\n"),
                                             "0\nMTEXT\n10\n0\n20\n0\n40\n1\n41\n15.74\n1\nwide box\n"
                                             "0\nTEXT\n10\n0\n20\n0\n40\n1\n41\n1.5\n1\nwide text\n"
                                             "0\nMTEXT\n7\nNOTES\n10\n0\n20\n0\n40\n1\n41\n15.74\n1\nstyled\n"));
    ASSERT_EQ(imported->curves.GetCount(), 3);
    // The 15.74 of the rectangle must not stretch the text, so without a style the factor stays 1.
    EXPECT_FLOAT_EQ(TextOf(imported->At(0)).m_style.m_widthFactor, 1.0f);
    EXPECT_FLOAT_EQ(TextOf(imported->At(1)).m_style.m_widthFactor, 1.5f);
    EXPECT_FLOAT_EQ(TextOf(imported->At(2)).m_style.m_widthFactor, 0.8f);
}

TEST(DxfEntityImport, ControlCodesAndParagraphs)
{
    EXPECT_EQ(DecodeDxfControlCodes("%%d"), "\xC2\xB0");
    // Two percent signs with nothing after them stay as they are. An unknown code loses its
    // percent signs but keeps its letter, so %%x% gives x%, and a single percent sign starts no
    // code.
    EXPECT_EQ(DecodeDxfControlCodes("a%%"), "a%%");
    EXPECT_EQ(DecodeDxfControlCodes("%%x%"), "x%");
    EXPECT_EQ(DecodeDxfControlCodes("%d"), "%d");
    // Codes with a value, such as \H2.5; run up to their semicolon and are removed with it, while
    // \P ends a line.
    const std::vector<std::string> lines = SplitMTextLines("\\A1;\\H2.5;Top\\P\\C3;Mid\\Pplain");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Top");
    EXPECT_EQ(lines[1], "Mid");
    EXPECT_EQ(lines[2], "plain");
    // An empty text gives one empty line and not an empty list, so there is a first line to take.
    EXPECT_EQ(SplitMTextLines(""), std::vector<std::string>{""});
}

// MARK holds a line coloured by block and a circle with colour 2. The references have colours 4
// and 6, so a by block colour shows whose it became. The second reference writes the name in lower
// case, HOLLOW is empty and NOWHERE is not defined.
const char kInsertFile[] =
    "0\nSECTION\n2\nBLOCKS\n"
    "0\nBLOCK\n2\nMARK\n10\n0\n20\n0\n"
    "0\nLINE\n62\n0\n10\n-1\n20\n0\n11\n1\n21\n0\n"
    "0\nCIRCLE\n62\n2\n10\n0\n20\n0\n40\n1\n"
    "0\nENDBLK\n"
    "0\nBLOCK\n2\nHOLLOW\n0\nENDBLK\n"
    "0\nENDSEC\n"
    "0\nSECTION\n2\nENTITIES\n"
    "0\nINSERT\n62\n4\n2\nMARK\n10\n10\n20\n20\n41\n2\n42\n3\n50\n90\n"
    "0\nINSERT\n62\n6\n2\nmark\n10\n30\n20\n20\n"
    "0\nINSERT\n2\nHOLLOW\n10\n0\n20\n0\n"
    "0\nINSERT\n2\nNOWHERE\n10\n0\n20\n0\n"
    "0\nENDSEC\n0\nEOF\n";

TEST(DxfEntityImport, InsertsDefineTheirBlockOnce)
{
    auto imported = ImportDrawing(kInsertFile);
    ASSERT_EQ(imported->result, 1);
    // The references to the empty and to the undefined block make no entities, and neither counts
    // as a failure of the import.
    ASSERT_EQ(imported->curves.GetCount(), 2);
    CTLXCurve& first = imported->At(0);
    EXPECT_EQ(first.GetKind(), CTLXCurve::kBlock);
    EXPECT_EQ(first.GetBlockName(), CString("MARK"));
    EXPECT_NEAR(first.GetInsertRotation(), kPi / 2, 1e-12);
    double sx = 0, sy = 0;
    first.GetInsertScale(sx, sy);
    EXPECT_DOUBLE_EQ(sx, 2.0);
    EXPECT_DOUBLE_EQ(sy, 3.0);
    ExpectPoint(first.GetInsertPoint(), 10, 20);
    auto& table = dynamic_cast<CBlockDefArray&>(imported->curves.GetItemTable());
    // Two references share one definition, and the empty block is not entered.
    ASSERT_EQ(table.GetSize(), 1);
    CTLXCurves& contents = table.GetAt(0)->GetCurves();
    ASSERT_EQ(contents.GetCount(), 2);
    EXPECT_EQ(contents.GetItem(0)->GetColor(), -2);  // defined by the table import, before any reference
    EXPECT_EQ(contents.GetItem(1)->GetColor(), 2);
    EXPECT_EQ(imported->At(1).GetBlockName(), CString("MARK"));
    // The contents are placed already: the circle of radius 1 at (10, 20),
    // scaled by 2 and 3 and turned a quarter.
    ASSERT_EQ(first.GetBlockExpansion()->GetCount(), 2);
    // Scaled, the circle is 2 wide and 3 high to either side of its centre. The quarter turn
    // exchanges the two, so the box is 10 - 3 to 10 + 3 in x and 20 - 2 to 20 + 2 in y. Turning
    // before scaling would give other limits.
    CBoundingBox box;
    first.GetExtents(box);
    EXPECT_NEAR(box.left, 7.0, 1e-6);
    EXPECT_NEAR(box.right, 13.0, 1e-6);
    EXPECT_NEAR(box.bottom, 18.0, 1e-6);
    EXPECT_NEAR(box.top, 22.0, 1e-6);
}

TEST(DxfEntityImport, FirstReferenceGivesByBlockItsColour)
{
    // Here the file is loaded and only its entities are converted, without the table import that
    // defined the blocks in the test before. The first INSERT thus has to define MARK itself.
    auto loaded = LoadDrawing(kInsertFile);
    ASSERT_EQ(loaded->result, 1);
    CTLXCurves curves;
    ASSERT_EQ(loaded->dxf.ConvertEntities(curves, false), 1);
    auto& table = dynamic_cast<CBlockDefArray&>(curves.GetItemTable());
    ASSERT_EQ(table.GetSize(), 1);
    // The line coloured by block takes 4 from the first reference, and the second one with its 6
    // does not change it. Defined by the table import it would be -2.
    EXPECT_EQ(table.GetAt(0)->GetCurves().GetItem(0)->GetColor(), 4);
}

// A chain of blocks each inserting the next, deeper than drawings allow.
std::string NestedBlocks(int depth, bool closeTheLoop)
{
    std::string blocks = "0\nSECTION\n2\nBLOCKS\n";
    for (int i = 0; i < depth; ++i) {
        // With the loop closed, depth 3 gives B0, B1, B2 and B0 again, and depth 1 a block that
        // inserts itself. Open, the last block has just its line.
        const std::string next = closeTheLoop && i + 1 == depth ? "B0" : "B" + std::to_string(i + 1);
        blocks += "0\nBLOCK\n2\nB" + std::to_string(i) + "\n0\nLINE\n10\n0\n20\n0\n11\n1\n21\n1\n";
        if (i + 1 < depth || closeTheLoop)
            blocks += "0\nINSERT\n2\n" + next + "\n10\n1\n20\n0\n";
        blocks += "0\nENDBLK\n";
    }
    return blocks + "0\nENDSEC\n" + "0\nSECTION\n2\nENTITIES\n0\nINSERT\n2\nB0\n10\n0\n20\n0\n0\nENDSEC\n0\nEOF\n";
}

TEST(DxfEntityImport, BlocksNestedTooDeepAreRefused)
{
    // Each block adds one line and one reference, so even the chain of 10000 stays far below the
    // limits on the number of entities. It has to be the depth that stops both.
    for (const int depth : {10000, 60}) {
        auto loaded = LoadDrawing(NestedBlocks(depth, false));
        ASSERT_EQ(loaded->result, 1);
        // The reporter must be in place before the conversion, which reports its refusal through
        // it.
        CScopedReporter scope(loaded->reporter);
        CTLXCurves curves;
        EXPECT_EQ(loaded->dxf.ConvertEntities(curves, false), 0);
        // One message for the whole refusal, not one for each level of the chain.
        ASSERT_EQ(loaded->reporter.messages.size(), 1u);
        EXPECT_NE(loaded->reporter.messages[0].text.str().find("nested"), std::string::npos);
    }
}

TEST(DxfEntityImport, BlocksThatContainThemselvesAreRefused)
{
    for (const int length : {1, 3}) {
        auto loaded = LoadDrawing(NestedBlocks(length, true));
        ASSERT_EQ(loaded->result, 1);
        CScopedReporter scope(loaded->reporter);
        CTLXCurves curves;
        // Both ways into the conversion have to refuse the loop, and each reports it once, which
        // makes the two messages counted below.
        EXPECT_EQ(loaded->dxf.ImportEntities(curves, true), 0);
        CTLXCurves fresh;
        EXPECT_EQ(loaded->dxf.ConvertEntities(fresh, false), 0);
        EXPECT_EQ(loaded->reporter.messages.size(), 2u);
    }
}

// Blocks B0 .. B<levels - 1>, each a line and two INSERTs of the next (the
// last of B0 when they loop), and the given number of INSERTs of B0.
std::string MultiplyingBlocks(int levels, bool loop, int references)
{
    std::string blocks = "0\nSECTION\n2\nBLOCKS\n";
    // Each level doubles the one before, so one reference to B0 expands to 2^levels - 1 lines:
    // 1023 for 10 levels, 262,143 for 18 and 1,048,575 for 20.
    for (int i = 0; i < levels; ++i) {
        const std::string next = "B" + std::to_string(loop && i + 1 == levels ? 0 : i + 1);
        blocks += "0\nBLOCK\n2\nB" + std::to_string(i) + "\n0\nLINE\n10\n0\n20\n0\n11\n1\n21\n1\n";
        if (i + 1 < levels || loop)
            for (int twice = 0; twice < 2; ++twice)
                blocks += "0\nINSERT\n2\n" + next + "\n10\n1\n20\n0\n";
        blocks += "0\nENDBLK\n";
    }
    std::string entities;
    for (int i = 0; i < references; ++i)
        entities += "0\nINSERT\n2\nB0\n10\n0\n20\n0\n";
    return blocks + "0\nENDSEC\n" + EntitiesFile(entities);
}

// Blocks that multiply are counted before anything is built and refused
// with a message: a reference expanding to more than a million entities,
// references expanding to more than two million in all, blocks inserting
// themselves (two INSERTs each, so the expansion would double at every
// level).
TEST(DxfEntityImport, BlocksThatMultiplyAreRefusedBeforeAnythingIsBuilt)
{
    // Each case meets a different limit. 20 levels pass the million with one reference; 18 levels
    // stay below it, but 8 references come to 2,097,144, above two million in all. The loops have
    // to be recognised as such and not by their size.
    const struct {
        const char* name;
        std::string file;
        const char* message;
    } cases[] = {
        {"20 blocks each inserting the next twice", MultiplyingBlocks(20, false, 1), "more than 1000000 entities"},
        {"8 references of 262,143 entities", MultiplyingBlocks(18, false, 8), "more than 2000000 entities in all"},
        {"a block inserting itself twice", MultiplyingBlocks(1, true, 1), "contain themselves"},
        {"3 blocks inserting each other in a loop", MultiplyingBlocks(3, true, 1), "contain themselves"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto imported = ImportDrawing(c.file);
        EXPECT_EQ(imported->result, 0);
        ASSERT_EQ(imported->reporter.messages.size(), 1u);
        EXPECT_NE(imported->reporter.messages[0].text.str().find(c.message), std::string::npos)
            << imported->reporter.messages[0].text.str();
        // Not even the definitions of the blocks may be left behind when the drawing is refused.
        EXPECT_EQ(dynamic_cast<CBlockDefArray&>(imported->curves.GetItemTable()).GetSize(), 0);
    }
    // Within the limits the same blocks come in whole.
    auto fits = ImportDrawing(MultiplyingBlocks(10, false, 2));
    ASSERT_EQ(fits->result, 1);
    ASSERT_EQ(fits->curves.GetCount(), 2);
    // 2^10 - 1 lines, and the second reference has its full expansion like the first.
    EXPECT_EQ(fits->At(1).GetBlockExpansion()->GetCount(), 1023);
}

TEST(DxfEntityImport, StoppingKeepsWhatWasConverted)
{
    std::string points;
    for (int i = 0; i < 300; ++i)
        points += "0\nPOINT\n10\n" + std::to_string(i) + "\n20\n0\n";
    // The last argument asks for progress reports, which have to come at least once within 300
    // entities.
    auto all = ImportDrawing(EntitiesFile(points), true);
    EXPECT_EQ(all->curves.GetCount(), 300);
    EXPECT_FALSE(all->reporter.progress.empty());

    auto stopped = LoadDrawing(EntitiesFile(points));
    ASSERT_EQ(stopped->result, 1);
    // From now on the reporter answers a progress report by asking to stop.
    stopped->reporter.keepGoing = false;
    CScopedReporter scope(stopped->reporter);
    CTLXCurves curves;
    // Stopping is not a failure: the result is 1, and the entities made so far stay in the list.
    // Their number depends on when progress is reported, so it is only bounded on both sides.
    EXPECT_EQ(stopped->dxf.ConvertEntities(curves, true), 1);
    EXPECT_GE(curves.GetCount(), 1);
    EXPECT_LT(curves.GetCount(), 300);
}

// Lines, arcs, circles, points and polylines (those built on several
// threads) among texts and references (built in the walk), with some that
// make nothing: lines of no length and arcs of no radius, which are dropped.
// A reference every referenceEvery entities (0: none).
std::string MixedEntities(int count, int referenceEvery)
{
    std::string entities;
    for (int i = 0; i < count; ++i) {
        // The coordinates vary with i but can be worked out again: i = 100 gives x = 3.0 and y =
        // 1. Some entities of case 0 have x equal to y, as i = 0 does, and then have no length
        // either.
        const std::string x = std::to_string(i % 97) + "." + std::to_string(i % 10);
        const std::string y = std::to_string(i / 97);
        switch (i % 9) {
        case 0: entities += "0\nLINE\n8\nA\n10\n" + x + "\n20\n" + y + "\n11\n" + y + "\n21\n" + x + "\n"; break;
        case 1: entities += "0\nLINE\n10\n" + x + "\n20\n" + y + "\n11\n" + x + "\n21\n" + y + "\n"; break;
        case 2: entities += "0\nARC\n62\n3\n10\n" + x + "\n20\n" + y + "\n40\n1.5\n50\n" + x + "\n51\n200\n"; break;
        case 3: entities += "0\nARC\n10\n" + x + "\n20\n" + y + "\n40\n0\n50\n0\n51\n90\n"; break;
        case 4: entities += "0\nCIRCLE\n8\nB\n10\n" + x + "\n20\n" + y + "\n40\n0.25\n"; break;
        case 5:
            entities += "0\nLWPOLYLINE\n70\n1\n10\n" + x + "\n20\n" + y + "\n42\n0.4\n10\n" + y + "\n20\n" + x +
                        "\n10\n0\n20\n1\n42\n-0.2\n";
            break;
        case 6: entities += "0\nPOINT\n10\n" + x + "\n20\n" + y + "\n"; break;
        case 7: entities += "0\nTEXT\n10\n" + x + "\n20\n" + y + "\n40\n2\n1\nT" + std::to_string(i) + "\n"; break;
        default:
            // The test for more than 0 has to come first, since a remainder by 0 is undefined and
            // 0 stands for no references.
            entities += referenceEvery > 0 && i % referenceEvery == 8 ? "0\nINSERT\n2\nK\n10\n" + x + "\n20\n" + y + "\n"
                                      : "0\nLINE\n10\n0\n20\n" + y + "\n11\n" + x + "\n21\n0\n";
            break;
        }
    }
    return "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nK\n0\nCIRCLE\n10\n0\n20\n0\n40\n1\n0\nENDBLK\n0\nENDSEC\n" +
           EntitiesFile(entities);
}

// The drawing the ENTITIES walk makes on that many threads: the ids of its
// entities, then its memory snapshot (erase stamps included).
std::vector<uint8_t> SavedConversion(CDxfDrawing& dxf, unsigned threads)
{
    // Each call converts into a new list from the same store, so the results can be compared only
    // as long as a conversion leaves the store as it was.
    CTLXCurves curves;
    // Calls the entity walk directly inside the conversion, because that is where the number of
    // threads can be given.
    EXPECT_EQ(DxfRunConversion(dxf.GetStore(), curves, false,
                               [&](DxfImportContext& context) { ConvertDxfEntitySequence(context, curves, threads); }),
              1);
    std::vector<uint8_t> saved;
    for (int i = 0; i < curves.GetCount(); ++i) {
        // The ids are saved in the order of the list, so entities that are equal but numbered or
        // ordered differently are still told apart.
        const int32_t id = curves.GetItem(i)->GetId();
        const auto* bytes = reinterpret_cast<const uint8_t*>(&id);
        saved.insert(saved.end(), bytes, bytes + sizeof id);
    }
    CMioMemFile file;
    EXPECT_EQ(curves.Save(file, StreamPurpose::MemorySnapshot), 1);
    const std::vector<uint8_t> stream = file.Data();
    saved.insert(saved.end(), stream.begin(), stream.end());
    return saved;
}

TEST(DxfEntityImport, EntitiesBuiltOnThreadsAreThoseBuiltOneByOne)
{
    // Runs ended by a reference, and runs that fill up.
    for (const auto& [count, referenceEvery] : {std::pair{40, 1000}, std::pair{9000, 1000}, std::pair{40000, 0}}) {
        // Loaded once for each size; all conversions below start from this one store.
        auto loaded = LoadDrawing(MixedEntities(count, referenceEvery));
        ASSERT_EQ(loaded->result, 1);
        CScopedReporter scope(loaded->reporter);
        // The conversion on one thread is the standard. The others must match it byte for byte,
        // which means that neither ids nor order may depend on which thread finishes first.
        const std::vector<uint8_t> oneByOne = SavedConversion(loaded->dxf, 1);
        for (const unsigned threads : {2u, 4u})
            EXPECT_EQ(SavedConversion(loaded->dxf, threads), oneByOne) << count << " entities, " << threads << " threads";
        EXPECT_TRUE(loaded->reporter.messages.empty());
    }
}

}  // namespace
