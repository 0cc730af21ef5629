/*
 * Tests a single rib hole shape: how corners, a rectangle or an ellipse become an outline, hole
 * regions and hole outlines. The cases follow the steps of that construction, from the refusal of
 * unusable input through corner blends, mirroring, clipping against a part and splitting by webs
 * to the rounding of the pieces. Flags, symmetry mode and clip outlines are set on the shape
 * before the Set call that builds the holes from them. Expected values come from plain geometry
 * worked out in the tests, and for the corner blends from a dense sampling of the curve. The last
 * tests check that removing small holes keeps regions, outlines, area and flags in step, and that
 * a copy keeps its layers.
 */
#include "wing/model/AlleggShape.h"

#include "drawing/entities/CurveSmartShapeData.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXLayer.h"
#include "drawing/entities/TLXLayers.h"

#include "core/BoundingBox.h"

#include "wing/model/RibFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace {

// The y axis points up in these boxes, so top is the larger y and bottom the smaller.
CBoundingBox Box(const CTLXCurve& curve)
{
    CBoundingBox box;
    curve.GetExtents(box);
    return box;
}

// Corners bottom-left, bottom-right, top-right, top-left.
struct Quad
{
    CPoint2D p0, p1, p2, p3;
};

Quad Rect(double x0, double y0, double x1, double y1)
{
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

// Returns what SetShape returns: 1 when the shape was built, 0 when it was refused. The defaults
// give a free polygon without webs, outside rib mode.
int SetQuad(CAlleggShape& shape, const Quad& q, double t, int web = 0, int geom = 0, int ribMode = 0)
{
    return shape.SetShape(q.p0, q.p1, q.p2, q.p3, t, web, geom, ribMode);
}

// Both values stay 0 when a blend cannot be built or evaluated, which the caller detects by the
// blend length.
struct BlendedOutline
{
    double area = 0.0;
    double blendLength = 0.0;
};

// The quadrilateral with each corner replaced by its spline blend starting
// the distance along both edges, sampled densely through the evaluation.
BlendedOutline BlendedRectangle(const Quad& q, double distance)
{
    constexpr int kSamples = 4000;
    const CPoint2D corners[4] = {q.p0, q.p1, q.p2, q.p3};
    std::vector<GK_POINT> boundary;
    BlendedOutline result;
    for (int i = 0; i < 4; ++i) {
        CTLXCurve blend(-1);
        // Each edge is passed as its far end followed by the shared corner. For i = 0 the
        // neighbours are corners 3 and 1, so the index wraps in both directions.
        if (!blend.SetCornerBlend(corners[(i + 3) % 4], corners[i], corners[(i + 1) % 4], corners[i],
                                  distance, distance))
            return {};
        const GK_CURVE* record = blend.GetGeometry(1);
        for (int k = 0; k <= kSamples; ++k) {
            // Runs the parameter evenly from the start to the end of the curve record, both ends
            // included, so k = 0 and k = kSamples hit the points where the blend meets the
            // straight edges.
            const double t = record->start.t + (record->end.t - record->start.t) * k / kSamples;
            double x = 0.0;
            double y = 0.0;
            if (!blend.EvaluateAt(GK_PARAM{t, record->start.span}, x, y, record))
                return {};
            // At k = 0 the last stored point belongs to the previous corner's blend. The step from
            // there is a straight edge and must not count as blend length.
            if (k > 0)
                result.blendLength += std::hypot(x - boundary.back().x, y - boundary.back().y);
            boundary.push_back({x, y});
        }
    }
    // Shoelace sum over the closed ring. The straight edges need no samples of their own, because
    // consecutive blends are joined by one segment, and the wrapped index joins the last blend to
    // the first. The corners run counterclockwise, so the area comes out positive.
    for (size_t i = 0; i < boundary.size(); ++i) {
        const GK_POINT& a = boundary[i];
        const GK_POINT& b = boundary[(i + 1) % boundary.size()];
        result.area += (a.x * b.y - b.x * a.y) / 2.0;
    }
    return result;
}

TEST(AlleggShapeSetShape, RefusesQuadrilateralsThatCannotHoldAHole)
{
    const std::vector<Quad> cases = {
        {{0, 0}, {2, 0}, {20, 20}, {0, 20}},     // bottom narrower than T
        {{0, 0}, {20, 0}, {11, 20}, {10, 20}},   // top narrower than T
        {{0, 0}, {20, 0}, {20, 2}, {0, 2}},      // both sides lower than T
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        // A fresh shape per case, so that no region or flag left from an earlier one can hide a
        // wrong result.
        CAlleggShape shape;
        EXPECT_EQ(SetQuad(shape, cases[i], 3.0), 0) << i;
        EXPECT_EQ(shape.m_HoleRegions.GetCount(), 0) << i;
        EXPECT_EQ(shape.m_HasHoles, 0) << i;
    }
}

TEST(AlleggShapeSetShape, RefusesAThicknessThatIsNotPositive)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // NaN is listed because it compares false with everything: a test for t <= 0 alone would let
    // it through. Infinity passes a plain check for a positive value too.
    for (double t : {0.0, -1.0, nan, std::numeric_limits<double>::infinity()}) {
        CAlleggShape shape;
        // A valid shape is built first so that the refusal can be seen to leave its thickness and
        // area untouched. The refused call also asks for a larger rectangle, so a partial update
        // would show in the area.
        ASSERT_EQ(SetQuad(shape, Rect(0, 0, 30, 20), 2.0), 1);
        const double area = shape.m_HolesArea;
        EXPECT_EQ(SetQuad(shape, Rect(0, 0, 40, 30), t), 0) << t;
        EXPECT_DOUBLE_EQ(shape.m_ThicknessMM, 2.0) << t;
        EXPECT_DOUBLE_EQ(shape.m_HolesArea, area) << t;
    }
}

TEST(AlleggShapeSetShape, PullsTheLowSideInUntilItIsHalfTHigh)
{
    CAlleggShape shape;
    // Left side 0.5 high, right side 20: T = 4 needs 2 on the left.
    ASSERT_EQ(shape.SetShape({0, 0}, {30, 0}, {30, 20}, {0, 0.5}, 4.0, 0, 0, 0), 1);
    const CCurveSmartShapeData* record = shape.m_Outline.GetSmartShapeData();
    ASSERT_NE(record, nullptr);
    const CPoint2D v0 = *record->m_corners.GetAt(0);
    const CPoint2D v3 = *record->m_corners.GetAt(3);
    // At 34 % of the way to the right the side is 0.5 + 0.34 x 19.5 = 7.13 high, well past the 2
    // needed, so a single pull is enough.
    EXPECT_GE(v3.y - v0.y, 2.0);
    // One pull: the corners moved 34 % of the way along their edges.
    EXPECT_NEAR(v0.x, 30.0 * 0.34, 1e-9);
    EXPECT_NEAR(v3.x, 30.0 * 0.34, 1e-9);
    // The pull moves the corners only; the two values at the left-hand corners are still the full
    // T.
    EXPECT_DOUBLE_EQ(record->m_values[0], 4.0);
    EXPECT_DOUBLE_EQ(record->m_values[7], 4.0);
}

TEST(AlleggShapeSetShape, FreePolygonIsOneRegionWithFilletedCorners)
{
    CAlleggShape shape;
    ASSERT_EQ(SetQuad(shape, Rect(0, 0, 30, 20), 2.0), 1);
    ASSERT_EQ(shape.m_HoleRegions.GetCount(), 1);
    EXPECT_EQ(shape.m_HoleRegions.GetItem(0)->GetKind(), CTLXCurve::kRegion);
    EXPECT_EQ(shape.m_HoleOutlines.GetCount(), 1);
    EXPECT_EQ(shape.m_HoleOutlines.GetItem(0)->GetKind(), CTLXCurve::kPolyline);
    // The corners are spline blends, not circles; their curvature radius
    // exceeds the rounding radius, so the rounding keeps the blended outline.
    CTLXCurve outline(-1);
    ASSERT_TRUE(outline.MakeRegionFromCurve(shape.m_Outline));
    // The same corner blends at distance T = 2, measured independently of the region code.
    const BlendedOutline exact = BlendedRectangle(Rect(0, 0, 30, 20), 2.0);
    // A failed blend returns zeros. Without this check the tolerance below would shrink to 0.01
    // and the failure would look like a wrong area.
    ASSERT_GT(exact.blendLength, 0.0);
    // Chords within 0.02 mm of a blend lose at most 0.02 mm x its length; rounding adds 0.01 mm².
    const double bound = 0.02 * exact.blendLength + 0.01;
    // The hole is compared twice: with a region made straight from the shape's own outline, and
    // with the sampled blends, which would also expose an outline that is itself wrong.
    EXPECT_NEAR(shape.m_HolesArea, std::fabs(outline.GetArea()), bound);
    EXPECT_NEAR(shape.m_HolesArea, exact.area, bound);
    EXPECT_EQ(shape.m_HoleRegions.GetItem(0)->GetFillColor(), 255);
    EXPECT_EQ(shape.m_HoleRegions.GetItem(0)->GetFillTransparency(), 0);
}

// A new symmetry mode turns a vertex shape into the upright rectangle of its
// size, unless the mode is 0, unchanged, or the shape's mode is 3; rectangles
// and ellipses take no mode.
TEST(AlleggShapeSettings, ANewSymmetryModeRebuildsAVertexShapeAsItsUprightRectangle)
{
    // The result and the rebuilding are listed separately because they do not go together: keeping
    // the corners returns 1 for a vertex shape, while a rebuild that is refused returns 0.
    struct Case
    {
        const char* what;
        int geom;
        int ribMode;
        int from, to;
        double thickness;  // set before the change; 0 keeps the shape's
        int result;
        bool rebuilt;
    };
    // In the row with thickness 40 the trapezoid is only 30 wide and 20 high, so its upright
    // rectangle cannot hold a hole at that T and the call returns 0.
    const Case cases[] = {
        {"free polygon, 0 to 2", CAlleggShape::kFreePolygon, 0, 0, 2, 0, 1, true},
        {"shaped hole, 1 to 2", CAlleggShape::kShaped, 1, 1, 2, 0, 1, true},
        {"to 0: kept", CAlleggShape::kFreePolygon, 0, 1, 0, 0, 1, false},
        {"the same mode: kept", CAlleggShape::kFreePolygon, 0, 2, 2, 0, 1, false},
        {"from 3: kept", CAlleggShape::kShaped, 1, 3, 1, 0, 1, false},
        {"a rectangle too small for its web", CAlleggShape::kFreePolygon, 0, 0, 1, 40.0, 0, true},
        {"rectangle", CAlleggShape::kRectangle, 0, 0, 2, 0, 0, false},
        {"ellipse", CAlleggShape::kEllipse, 0, 0, 2, 0, 0, false},
    };
    const Quad trapezoid = {{0, 0}, {30, 0}, {25, 20}, {5, 20}};
    for (const Case& c : cases) {
        CAlleggShape shape;
        // The starting mode has to be in place before the shape is built, as the outline record
        // carries the mode too.
        shape.m_ModoAsseSimmetria = c.from;
        if (c.geom == CAlleggShape::kRectangle)
            shape.SetRectangle({15, 10}, 30, 20, 0.0);
        else if (c.geom == CAlleggShape::kEllipse)
            shape.SetEllipse({15, 10}, 30, 20, 0.0);
        else
            ASSERT_EQ(SetQuad(shape, trapezoid, 2.0, 1, c.geom, c.ribMode), 1) << c.what;
        // Changed behind the shape's back, after it was built with T = 2, so that only the rebuild
        // meets the new thickness.
        if (c.thickness > 0.0)
            shape.m_ThicknessMM = c.thickness;
        // Centre and size are derived on a copy, so the shape under test enters ApplySettings
        // without having been updated from its outline.
        CAlleggShape before;
        before.CopyFrom(shape);
        before.UpdateFromOutline();
        EXPECT_EQ(shape.ApplySettings(c.to), c.result) << c.what;
        const CCurveSmartShapeData* record = shape.m_Outline.GetSmartShapeData();
        if (c.geom == CAlleggShape::kRectangle || c.geom == CAlleggShape::kEllipse) {
            // The refused call leaves the old mode in place, in contrast to vertex shapes, which
            // take the new one even when their rebuild fails.
            EXPECT_EQ(shape.m_ModoAsseSimmetria, c.from) << c.what;
            continue;
        }
        EXPECT_EQ(shape.m_ModoAsseSimmetria, c.to) << c.what;
        ASSERT_NE(record, nullptr) << c.what;
        // The record's trailing word is the inverse of rib mode: 0 with it, 1 without.
        EXPECT_EQ(record->m_trailingWord, c.ribMode == 1 ? 0 : 1) << c.what;
        const CPoint2D v0 = *record->m_corners.GetAt(0);
        const CPoint2D v2 = *record->m_corners.GetAt(2);
        const CPoint2D v3 = *record->m_corners.GetAt(3);
        if (!c.rebuilt) {
            EXPECT_EQ(record->m_shapeCode, c.to) << c.what;
            // The trapezoid's corner V3 lies at x = 5 while V0 lies at 0. An upright rectangle
            // would put both at the same x, so this one coordinate tells a kept shape from a
            // rebuilt one.
            EXPECT_DOUBLE_EQ(v3.x, trapezoid.p3.x) << c.what << ": the corners stay";
            continue;
        }
        // After a refused rebuild only the mode and the trailing word are checked; the corners are
        // left open.
        if (c.result == 0)
            continue;
        EXPECT_EQ(record->m_shapeCode, c.to) << c.what;
        // The upright rectangle is centred on the old shape's centre, so its corners lie half the
        // width and half the height away from it.
        const double w = before.m_Value1MM / 2.0;
        const double h = before.m_Value2MM / 2.0;
        EXPECT_NEAR(v0.x, before.m_PcMM.x - w, 1e-9) << c.what;
        EXPECT_NEAR(v0.y, before.m_PcMM.y - h, 1e-9) << c.what;
        EXPECT_NEAR(v2.x, before.m_PcMM.x + w, 1e-9) << c.what;
        EXPECT_NEAR(v2.y, before.m_PcMM.y + h, 1e-9) << c.what;
        EXPECT_NEAR(v3.x, v0.x, 1e-9) << c.what << ": upright";
        // Web pattern and geometry type survive the rebuild; only the corners change.
        EXPECT_EQ(shape.m_TipoWeb, 1) << c.what;
        EXPECT_EQ(shape.m_TipoGeom, c.geom) << c.what;
    }
}

TEST(AlleggShapeRectangle, TurnsOnlyBeyondTheZeroAngle)
{
    CAlleggShape still;
    still.SetRectangle({50, 10}, 20, 10, 0.5e-7);
    ASSERT_EQ(still.m_HoleRegions.GetCount(), 1);
    const CBoundingBox a = Box(*still.m_HoleRegions.GetItem(0));
    // Exact comparison on purpose: at this angle no rotation may be applied, which leaves 50 - 10
    // = 40 and 10 + 5 = 15 without rounding noise.
    EXPECT_DOUBLE_EQ(a.left, 40.0);
    EXPECT_DOUBLE_EQ(a.top, 15.0);
    CAlleggShape turned;
    turned.SetRectangle({50, 10}, 20, 10, 0.01);
    const CBoundingBox b = Box(*turned.m_HoleRegions.GetItem(0));
    // The angle is in radians: the turned box is 10 cos 0.01 + 20 sin 0.01, about 10.2 high, while
    // the area stays 200.
    EXPECT_GT(b.Height(), 10.05);
    EXPECT_NEAR(turned.m_HolesArea, 200.0, 1e-6);
    // A rectangle is kept in an ellipse curve as well. The word at index 4 of the owner state
    // tells the two apart, 1 for a rectangle and 0 for an ellipse.
    EXPECT_EQ(turned.m_Outline.GetKind(), CTLXCurve::kEllipse);
    EXPECT_EQ(turned.m_Outline.GetOwnerState().sevenWords[4], 1);
}

TEST(AlleggShapeEllipse, IsOneRegionOfTheEllipsesArea)
{
    CAlleggShape shape;
    shape.SetEllipse({0, 0}, 20, 10, 0.3);
    ASSERT_EQ(shape.m_HoleRegions.GetCount(), 1);
    // The sizes are full axes, so the half axes are 10 and 5 and the area is about 157.08. The
    // tolerance leaves room for an approximated boundary.
    EXPECT_NEAR(shape.m_HolesArea, std::numbers::pi * 50.0, 0.5);
    EXPECT_EQ(shape.m_Outline.GetOwnerState().sevenWords[4], 0);
    // Reads size and angle back from the outline; they must match the values SetEllipse was given.
    shape.UpdateFromOutline();
    EXPECT_NEAR(shape.m_Value1MM, 20.0, 1e-6);
    EXPECT_NEAR(shape.m_Value2MM, 10.0, 1e-6);
    EXPECT_NEAR(shape.m_Angolo, 0.3, 1e-6);
}

TEST(AlleggShapeMirror, BothFlagsGiveFourTimesTheRegions)
{
    CAlleggShape plain;
    plain.SetRectangle({30, 20}, 10, 6, 0.0);
    CAlleggShape mirrored;
    mirrored.m_AlsoXMirrored = 1;
    mirrored.m_AlsoYMirrored = 1;
    mirrored.SetRectangle({30, 20}, 10, 6, 0.0);
    ASSERT_EQ(plain.m_HoleRegions.GetCount(), 1);
    ASSERT_EQ(mirrored.m_HoleRegions.GetCount(), 4);
    EXPECT_NEAR(mirrored.m_HolesArea, 4.0 * plain.m_HolesArea, 1e-6);
    // The last region is the copy across both axes. The original spans x 25 to 35 and y 17 to 23,
    // so here the left edge is -35 and the top is -17.
    const CBoundingBox far = Box(*mirrored.m_HoleRegions.GetItem(3));
    EXPECT_NEAR(far.left, -35.0, 1e-9);
    EXPECT_NEAR(far.top, -17.0, 1e-9);
}

// The X copies come first, then the Y copies of everything present, the X
// copies included.
TEST(AlleggShapeMirror, EachFlagCopiesTheRegionsPresentAboutItsAxis)
{
    // The boxes are listed in the order in which the regions must appear, because the test
    // compares them index by index.
    struct Case
    {
        int x, y;
        std::vector<CBoundingBox> boxes;
    };
    // Centre (30, 20) with size 10 x 6 gives 30 ± 5 and 20 ± 3. The other boxes negate x, y or
    // both, which also swaps left with right or top with bottom.
    const CBoundingBox own{.left = 25, .top = 23, .right = 35, .bottom = 17};
    const CBoundingBox acrossX{.left = -35, .top = 23, .right = -25, .bottom = 17};
    const CBoundingBox acrossY{.left = 25, .top = -17, .right = 35, .bottom = -23};
    const CBoundingBox acrossBoth{.left = -35, .top = -17, .right = -25, .bottom = -23};
    const Case cases[] = {{0, 0, {own}},
                          {1, 0, {own, acrossX}},
                          {0, 1, {own, acrossY}},
                          {1, 1, {own, acrossX, acrossY, acrossBoth}}};
    for (const Case& c : cases) {
        CAlleggShape shape;
        shape.m_AlsoXMirrored = c.x;
        shape.m_AlsoYMirrored = c.y;
        shape.SetRectangle({30, 20}, 10, 6, 0.0);
        ASSERT_EQ(shape.m_HoleRegions.GetCount(), static_cast<int>(c.boxes.size())) << c.x << c.y;
        for (size_t i = 0; i < c.boxes.size(); ++i) {
            const CBoundingBox got = Box(*shape.m_HoleRegions.GetItem(static_cast<int>(i)));
            EXPECT_NEAR(got.left, c.boxes[i].left, 1e-9) << c.x << c.y << " region " << i;
            EXPECT_NEAR(got.right, c.boxes[i].right, 1e-9) << c.x << c.y << " region " << i;
            EXPECT_NEAR(got.bottom, c.boxes[i].bottom, 1e-9) << c.x << c.y << " region " << i;
            EXPECT_NEAR(got.top, c.boxes[i].top, 1e-9) << c.x << c.y << " region " << i;
        }
        // Mirroring has to add the drawn outlines along with the regions, one for one.
        EXPECT_EQ(shape.m_HoleOutlines.GetCount(), shape.m_HoleRegions.GetCount()) << c.x << c.y;
    }
}

// Gives each test a fresh part, 100 long and 20 high. Shapes hold only a pointer to it through
// m_ClipOutlines; as a fixture member it outlives the shapes declared in the test bodies.
class AlleggShapedHole : public ::testing::Test
{
protected:
    void SetUp() override { ribfixture::AddBox(m_part, 0, 0, 100, 20); }
    CTLXCurves m_part;
};

TEST_F(AlleggShapedHole, WithoutAClipOutlineIsDrawnButNotCuttable)
{
    CAlleggShape shape;
    // Building succeeds without a part to clip against, so the hole can still be shown; only
    // m_IsCuttable records that it must not be cut.
    ASSERT_EQ(SetQuad(shape, Rect(20, 2, 40, 18), 2.0, 0, 3, 0), 1);
    EXPECT_EQ(shape.m_IsCuttable, 0);
    ASSERT_EQ(shape.m_HoleRegions.GetCount(), 1);
}

TEST_F(AlleggShapedHole, InRibModeSpansTheInsetPartBetweenItsEnds)
{
    CAlleggShape shape;
    shape.m_ClipOutlines = &m_part;
    // The corners give y from 5 to 12, but rib mode takes only the ends at x = 20 and 40 from
    // them. The height comes from the part inset by T: 0 + 2 = 2 up to 20 - 2 = 18.
    ASSERT_EQ(SetQuad(shape, Rect(20, 5, 40, 12), 2.0, 0, 3, 1), 1);
    EXPECT_EQ(shape.m_IsCuttable, 1);
    ASSERT_EQ(shape.m_HoleRegions.GetCount(), 1);
    const CBoundingBox box = Box(*shape.m_HoleRegions.GetItem(0));
    EXPECT_NEAR(box.left, 20.0, 1e-6);
    EXPECT_NEAR(box.right, 40.0, 1e-6);
    EXPECT_NEAR(box.bottom, 2.0, 1e-6);
    EXPECT_NEAR(box.top, 18.0, 1e-6);
    EXPECT_EQ(shape.m_Outline.GetSmartShapeData()->m_trailingWord, 0);
}

TEST_F(AlleggShapedHole, OutsideItsInsetPartIsNotCuttable)
{
    CAlleggShape shape;
    shape.m_ClipOutlines = &m_part;
    // The part ends at x = 100 and the hole starts at 120. SetShape still returns 1, so callers
    // have to look at m_IsCuttable as well.
    ASSERT_EQ(SetQuad(shape, Rect(120, 2, 140, 18), 2.0, 0, 3, 0), 1);
    EXPECT_EQ(shape.m_IsCuttable, 0);
}

TEST(AlleggShapeWebs, SplitALargeHoleAlongThePattern)
{
    struct Case { int web; int pieces; };
    // One web line halves the hole, two crossing lines give 4 pieces and four lines through the
    // centre give 8. Even without webs the corner blends take some of the 60 x 40 = 2400.
    for (const Case c : {Case{0, 1}, Case{1, 2}, Case{3, 2}, Case{5, 4}, Case{7, 8}}) {
        CAlleggShape shape;
        ASSERT_EQ(SetQuad(shape, Rect(0, 0, 60, 40), 3.0, c.web), 1) << c.web;
        EXPECT_EQ(shape.m_HoleRegions.GetCount(), c.pieces) << c.web;
        EXPECT_LT(shape.m_HolesArea, 2400.0) << c.web;
    }
}

// The web lines of each pattern over a 60 x 40 hole, from its corners V0
// (0, 0), V1 (60, 0), V2 (60, 40), V3 (0, 40): points on a web are material,
// points well inside a piece are hole.
TEST(AlleggShapeWebs, EachPatternLeavesItsWebLines)
{
    struct Case
    {
        int web;
        int pieces;
        std::vector<CPoint2D> onWeb;
        std::vector<CPoint2D> inHole;
    };
    // One point on each possible web line, away from the centre where they cross: (15, 10) on V0
    // to V2, (15, 30) on V3 to V1, (10, 20) at half height and (30, 10) at half width.
    const CPoint2D diagonal(15, 10), counter(15, 30), lengthwise(10, 20), crosswise(30, 10);
    // Pattern 8 joins the midpoints of the sides: (15, 10) lies halfway between (0, 20) and (30,
    // 0). That leaves a diamond around (30, 20) and four corner pieces, 5 in all. The other
    // patterns combine the diagonals and the two centre lines.
    const Case cases[] = {
        {0, 1, {}, {diagonal, counter, lengthwise, crosswise}},
        {1, 2, {diagonal}, {counter, {45, 10}}},
        {2, 2, {counter}, {diagonal, {45, 30}}},
        {3, 2, {lengthwise}, {{10, 10}, {10, 30}}},
        {4, 2, {crosswise}, {{10, 10}, {50, 10}}},
        {5, 4, {diagonal, counter}, {{30, 8}, {8, 20}}},
        {6, 4, {lengthwise, crosswise}, {{10, 10}, {50, 30}}},
        {7, 8, {diagonal, counter, lengthwise, crosswise}, {{20, 5}, {40, 35}}},
        {8, 5, {{15, 10}, {45, 30}}, {{30, 20}, {5, 5}, {55, 35}}},
    };
    for (const Case& c : cases) {
        CAlleggShape shape;
        ASSERT_EQ(SetQuad(shape, Rect(0, 0, 60, 40), 3.0, c.web), 1) << c.web;
        CTLXCurves& holes = shape.m_HoleRegions;
        EXPECT_EQ(holes.GetCount(), c.pieces) << "pattern " << c.web;
        // A point counts as hole if it lies in at least one piece, so the order of the pieces does
        // not matter.
        const auto inHole = [&](const CPoint2D& p) {
            for (int i = 0; i < holes.GetCount(); ++i) {
                if (holes.GetItem(i)->IsInsideRegion(p))
                    return true;
            }
            return false;
        };
        for (const CPoint2D& p : c.onWeb)
            EXPECT_FALSE(inHole(p)) << "pattern " << c.web << " at " << p.x << ", " << p.y;
        for (const CPoint2D& p : c.inHole)
            EXPECT_TRUE(inHole(p)) << "pattern " << c.web << " at " << p.x << ", " << p.y;
    }
}

TEST(AlleggShapeWebs, StayOffWhenAHoleIsNarrowerThanOneAndAHalfT)
{
    CAlleggShape shape;
    // 6 wide (T = 5 needs 7.5), 40 high: 240 mm², past the web area.
    ASSERT_EQ(SetQuad(shape, Rect(0, 0, 6, 40), 5.0, 1), 1);
    // The width of 6 still exceeds T, so the shape itself is accepted; only the web is dropped and
    // the hole stays whole.
    EXPECT_EQ(shape.m_HoleRegions.GetCount(), 1);
}

// A piece's corners rounded by an inset and an outset of the radius: a
// radius too small or too large for the piece leaves it alone, one the
// piece cannot be inset by is taken 0.66 times until it can.
TEST(AlleggShapeWebs, RoundingTakesTheRadiusThePieceCanHold)
{
    // The area a corner of angle a loses to a radius-1 fillet.
    const auto cornerLoss = [](double a) { return 1.0 / std::tan(a / 2.0) - (std::numbers::pi - a) / 2.0; };
    // A fillet cuts off the two tangent triangles less the circle sector. For radius 1 that is 1 -
    // pi/4 = 0.215 at a right angle and 1.236 at 45 degrees. The loss grows with the square of the
    // radius, so the cases multiply these sums by r x r.
    const double box = 4.0 * cornerLoss(std::numbers::pi / 2.0);
    const double triangle = cornerLoss(std::numbers::pi / 2.0) + 2.0 * cornerLoss(std::numbers::pi / 4.0);
    struct Case
    {
        const char* what;
        std::vector<CPoint2D> piece;
        double radius;
        double area;
        bool upright;  // rounded or not, its extents stay
    };
    const std::vector<CPoint2D> rectangle = {{0, 0}, {20, 0}, {20, 10}, {0, 10}};
    const std::vector<CPoint2D> narrow = {{0, 0}, {3, 0}, {3, 10}, {0, 10}};
    // Legs of 10: its inscribed circle has a radius of 2.93.
    const std::vector<CPoint2D> right = {{0, 0}, {10, 0}, {0, 10}};
    // In the last row radius 4 exceeds the inscribed 2.93, while 4 x 0.66 = 2.64 fits after one
    // reduction. The loss is 2.687 x 2.64 x 2.64 = 18.7, which leaves about 31.3 of the 50.
    const Case cases[] = {
        {"rounded", rectangle, 2.0, 200.0 - box * 4.0, true},
        {"below 0.2 mm", rectangle, 0.19, 200.0, true},
        {"narrower than twice the radius", narrow, 2.0, 30.0, true},
        {"taken 0.66 times", right, 4.0, 50.0 - triangle * 2.64 * 2.64, false},
    };
    for (const Case& c : cases) {
        CTLXCurves pieces;
        std::vector<CPoint2D> ring = c.piece;
        // The polyline is closed by repeating its first point at the end.
        ring.push_back(ring.front());
        CTLXCurve outline(-1);
        outline.BeginPolyline(ring[0].x, ring[0].y);
        for (size_t i = 1; i < ring.size(); ++i)
            outline.AppendVertex(ring[i].x, ring[i].y);
        CTLXCurve& piece = *pieces.AddNew();
        ASSERT_TRUE(piece.MakeRegionFromCurve(outline)) << c.what;
        const CBoundingBox before = Box(piece);
        // The piece is changed in place within its list: the reference taken before the call is
        // read again afterwards.
        CAlleggShape::RoundCorners(piece, c.radius, pieces);
        EXPECT_NEAR(std::fabs(piece.GetArea()), c.area, 0.01) << c.what;
        // Rounding cuts back the sharp tips of the triangle, so its extents shrink and cannot be
        // compared. In the rectangles the straight sides still touch the old extents.
        if (!c.upright)
            continue;
        const CBoundingBox after = Box(piece);
        EXPECT_NEAR(after.Width(), before.Width(), 1e-6) << c.what;
        EXPECT_NEAR(after.Height(), before.Height(), 1e-6) << c.what;
    }
}

TEST(AlleggShapeSmallHoles, RemovingAllClearsHasHolesAndCuttable)
{
    CAlleggShape shape;
    shape.SetRectangle({0, 0}, 4, 4, 0.0);
    // The hole measures 4 x 4 = 16, so a limit of 10 keeps it and 20 removes it.
    shape.RemoveSmallHoles(10.0);
    EXPECT_EQ(shape.m_HoleRegions.GetCount(), 1);
    EXPECT_EQ(shape.m_IsCuttable, 1);
    shape.RemoveSmallHoles(20.0);
    EXPECT_EQ(shape.m_HoleRegions.GetCount(), 0);
    EXPECT_EQ(shape.m_HasHoles, 0);
    EXPECT_EQ(shape.m_IsCuttable, 0);
}

// A hole removed is neither drawn nor counted in the area any more.
TEST(AlleggShapeSmallHoles, TheOutlinesAndTheAreaFollowTheRegionsKept)
{
    struct Case
    {
        double minArea;
        int kept;
        double area;
    };
    // Both holes measure 16, together 32. The limit of 20 lies between the two, so it shows that
    // holes are judged singly: both go, although their sum would pass.
    for (const Case c : {Case{10.0, 2, 32.0}, Case{20.0, 0, 0.0}}) {
        CAlleggShape shape;
        shape.m_AlsoXMirrored = 1;
        shape.SetRectangle({10, 0}, 4, 4, 0.0);
        ASSERT_EQ(shape.m_HoleOutlines.GetCount(), 2);
        shape.RemoveSmallHoles(c.minArea);
        EXPECT_EQ(shape.m_HoleRegions.GetCount(), c.kept) << c.minArea;
        EXPECT_EQ(shape.m_HoleOutlines.GetCount(), c.kept) << c.minArea;
        EXPECT_NEAR(shape.m_HolesArea, c.area, 1e-9) << c.minArea;
    }
    // A trapezoid cut lengthwise: the narrower upper piece goes, the lower
    // one stays with its own outline.
    CAlleggShape shape;
    ASSERT_EQ(shape.SetShape({0, 0}, {80, 0}, {60, 30}, {20, 30}, 2.0, 3, 0, 0), 1);
    ASSERT_EQ(shape.m_HoleRegions.GetCount(), 2);
    // Taking the larger of the two avoids relying on the order in which the split delivers its
    // pieces.
    const double larger = std::max(std::fabs(shape.m_HoleRegions.GetItem(0)->GetArea()),
                                  std::fabs(shape.m_HoleRegions.GetItem(1)->GetArea()));
    // One below the larger area is still far above the smaller one: before webs and fillets the
    // halves measure about 1050 and 750.
    shape.RemoveSmallHoles(larger - 1.0);
    ASSERT_EQ(shape.m_HoleRegions.GetCount(), 1);
    ASSERT_EQ(shape.m_HoleOutlines.GetCount(), 1);
    EXPECT_NEAR(shape.m_HolesArea, larger, 1e-6);
    // A count of one does not show which outline was kept; matching lower edges tie it to the
    // remaining region.
    EXPECT_NEAR(Box(*shape.m_HoleOutlines.GetItem(0)).bottom, Box(*shape.m_HoleRegions.GetItem(0)).bottom, 1e-6);
}


TEST(AlleggShapeCopy, KeepsTheLayersOfItsHolesAndTheirOutlines)
{
    CAlleggShape shape;
    shape.SetEllipse({0, 0}, 20, 10, 0.0);
    ASSERT_EQ(shape.m_HoleRegions.GetCount(), 1);
    ASSERT_EQ(shape.m_HoleOutlines.GetCount(), 1);
    // Both layers are added to the table reached through the hole regions, although one of them is
    // meant for the outlines.
    CTLXLayers& layers = shape.m_HoleRegions.GetLayers();
    const int holeLayer = layers.AddLayer(CTLXLayer("Holes"));
    const int outlineLayer = layers.AddLayer(CTLXLayer("Outlines"));
    ASSERT_GT(holeLayer, 0);
    ASSERT_GT(outlineLayer, 0);
    shape.m_HoleRegions.GetItem(0)->SetLayer(static_cast<int16_t>(holeLayer));
    shape.m_HoleOutlines.GetItem(0)->SetLayer(static_cast<int16_t>(outlineLayer));
    // Compares layers by name through each list's own table, so the copy may number them
    // differently. An index without a layer gives an empty name and fails the comparison instead
    // of dereferencing null.
    const auto layerName = [](const CTLXCurves& list) {
        const CTLXLayer* layer = list.GetLayers().GetItem(list.GetItem(0)->GetLayer());
        return layer ? layer->m_name : CString();
    };
    CAlleggShape copy;
    copy.CopyFrom(shape);
    ASSERT_EQ(copy.m_HoleRegions.GetCount(), 1);
    ASSERT_EQ(copy.m_HoleOutlines.GetCount(), 1);
    EXPECT_EQ(layerName(copy.m_HoleRegions), "Holes");
    EXPECT_EQ(layerName(copy.m_HoleOutlines), "Outlines");
}

} // namespace
