/*
 * Checks how closed glyph outlines are turned into pen strokes, either by folding doubled outlines
 * together or by opening them according to their orientation. The fixture supplies a source glyph
 * and a target collection. A test draws outlines into the glyph, runs one conversion, then
 * inspects the strokes that arrive in the target. Where outlines are converted, the source must
 * end up empty wherever its count is checked, since a conversion hands its result over to the
 * target.
 */
#include "drawing/entities/LineArc.h"
#include "drawing/entities/PolylineVertices.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

#include "EntityShapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

void AddOutline(CTLXCurves& glyph, const std::vector<CPoint2D>& points)
{
    shapes::Polyline(*glyph.AddNew(), points);
}

double TotalLength(CTLXCurves& curves)
{
    double total = 0.0;
    for (int i = 0; i < curves.GetCount(); ++i)
        total += curves.GetItem(i)->GetLength();
    return total;
}

// Out along the points and back the same way, closed on the start.
std::vector<CPoint2D> ThereAndBack(const std::vector<CPoint2D>& out)
{
    std::vector<CPoint2D> points = out;
    // Starts at the last point but one, so the tip is not doubled, and ends at index 0, which
    // closes the outline. The cast to int keeps the start negative for lists of fewer than two
    // points, so the loop is skipped.
    for (int i = static_cast<int>(out.size()) - 2; i >= 0; --i)
        points.push_back(out[i]);
    return points;
}

// A Y of three arms from the origin, each arm in `pieces` steps, drawn as
// the outline of a stroke of no width.
std::vector<CPoint2D> YStroke(int pieces)
{
    const CPoint2D tips[] = {{10, 0}, {-5, 8}, {-5, -8}};
    std::vector<CPoint2D> points = {{0, 0}};
    for (const CPoint2D& tip : tips) {
        for (int k = 1; k <= pieces; ++k)
            points.push_back({tip.x * k / pieces, tip.y * k / pieces});
        // Counts down to 0 so that the arm ends at the origin, where the next one begins. One
        // piece gives 3 * 2 = 6 segments, five give 30.
        for (int k = pieces - 1; k >= 0; --k)
            points.push_back({tip.x * k / pieces, tip.y * k / pieces});
    }
    return points;
}

class Strokes : public ::testing::Test
{
protected:
    void SetUp() override
    {
        glyph.SetTolerance(0.01);
        target.SetTolerance(0.01);
    }
    CTLXCurves glyph;
    CTLXCurves target;
};

TEST_F(Strokes, AnOutlineOfTwoSegmentsBecomesOneLine)
{
    AddOutline(glyph, {{0, 0}, {10, 0}, {0, 0}});
    glyph.ConvertToStrokes(target);
    EXPECT_EQ(glyph.GetCount(), 0);
    ASSERT_EQ(target.GetCount(), 1);
    const std::vector<GK_VERTEX> v = GetPolylineVertices(target.GetItem(0)->GetGeometry(1));
    ASSERT_EQ(v.size(), 2u);
    EXPECT_NEAR(v[1].x, 10.0, 1e-12);
}

TEST_F(Strokes, AFoldedOutlineBecomesTheRunBetweenItsTurns)
{
    AddOutline(glyph, ThereAndBack({{0, 0}, {10, 0}, {10, 10}, {20, 10}}));
    glyph.ConvertToStrokes(target);
    ASSERT_EQ(target.GetCount(), 1);
    CTLXCurve& stroke = *target.GetItem(0);
    EXPECT_FALSE(stroke.IsClosed());
    EXPECT_NEAR(stroke.GetLength(), 30.0, 1e-9);
    const std::vector<GK_VERTEX> v = GetPolylineVertices(stroke.GetGeometry(1));
    ASSERT_EQ(v.size(), 4u);
    // Compared as an absolute value because the stroke may start at either end of the run.
    EXPECT_NEAR(std::fabs(v.front().x - v.back().x), 20.0, 1e-9);
}

TEST_F(Strokes, TwinOutlinesOfAClosedStrokeBecomeOneClosedStroke)
{
    shapes::Rectangle(*glyph.AddNew(), 0, 0, 10, 10);
    CTLXCurve& inner = *glyph.AddNew();
    shapes::Polyline(inner, {{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}});  // the other way round
    glyph.ConvertToStrokes(target);
    EXPECT_EQ(glyph.GetCount(), 0);
    ASSERT_EQ(target.GetCount(), 1);
    EXPECT_TRUE(target.GetItem(0)->IsClosed());
    EXPECT_NEAR(target.GetItem(0)->GetArea(), 100.0, 1e-6);
}

TEST_F(Strokes, DoubledSegmentsCollapseAndTheArmsAreJoined)
{
    for (int pieces : {1, 5}) {  // 6 segments are split where they touch; 30 are not
        // Fresh collections for each pass, so strokes from the 6-segment case cannot add to the
        // count of the 30-segment one.
        CTLXCurves source, strokes;
        source.SetTolerance(0.01);
        AddOutline(source, YStroke(pieces));
        source.ConvertToStrokes(strokes);
        EXPECT_EQ(source.GetCount(), 0);
        // Two of the three arms run through the origin as one stroke and the third stays alone.
        // The total length shows that no arm is lost or counted twice.
        EXPECT_EQ(strokes.GetCount(), 2) << pieces;
        EXPECT_NEAR(TotalLength(strokes), 10.0 + 2.0 * std::sqrt(89.0), 1e-6) << pieces;
    }
}

TEST_F(Strokes, FindDirectionReversalsNamesTheTurningSegments)
{
    CTLXCurve outline(1);
    shapes::Polyline(outline, ThereAndBack({{0, 0}, {10, 0}, {10, 10}}));
    CLineArcArray segments;
    outline.GetSegmentList(segments, false);
    // The outline has segments 0 and 1 going out, 2 and 3 coming back. Segment 2 reverses 1, and
    // segment 0 reverses 3 across the closing point, so the search is cyclic and names the segment
    // after the turn.
    EXPECT_EQ(FindDirectionReversals(segments), (std::vector<int>{0, 2}));
    CTLXCurve square(2);
    shapes::Rectangle(square, 0, 0, 1, 1);
    // The array still holds the folded outline here. Unless the call replaces that content, the
    // old reversals would be found again.
    square.GetSegmentList(segments, false);
    EXPECT_TRUE(FindDirectionReversals(segments).empty());
}

TEST_F(Strokes, OpeningByOrientation)
{
    shapes::Rectangle(*glyph.AddNew(), 0, 0, 10, 10);  // counter-clockwise
    CTLXCurve& clockwise = *glyph.AddNew();
    shapes::Polyline(clockwise, {{20, 0}, {20, 10}, {30, 10}, {30, 0}, {20, 0}});
    AddOutline(glyph, {{40, 0}, {50, 0}, {40, 0}});
    // The result counts the clockwise outline too, although it is passed on still closed. The
    // opened rectangle loses one side, 40 - 10 = 30, and the two-segment outline becomes a line of
    // 10.
    EXPECT_EQ(glyph.OpenOutlinesByOrientation(target, true), 3);
    EXPECT_EQ(glyph.GetCount(), 0);
    ASSERT_EQ(target.GetCount(), 3);
    EXPECT_FALSE(target.GetItem(0)->IsClosed());
    EXPECT_NEAR(target.GetItem(0)->GetLength(), 30.0, 1e-9);
    EXPECT_TRUE(target.GetItem(1)->IsClosed());
    EXPECT_NEAR(target.GetItem(2)->GetLength(), 10.0, 1e-9);

    CTLXCurves again, opened;
    shapes::Rectangle(*again.AddNew(), 0, 0, 10, 10);
    // With the flag reversed, the same counter-clockwise rectangle stays closed.
    again.OpenOutlinesByOrientation(opened, false);
    ASSERT_EQ(opened.GetCount(), 1);
    EXPECT_TRUE(opened.GetItem(0)->IsClosed());
}

TEST_F(Strokes, EmptyGlyphGivesNothing)
{
    EXPECT_EQ(glyph.ConvertToStrokes(target), 0);
    EXPECT_EQ(glyph.OpenOutlinesByOrientation(target, true), 0);
    EXPECT_EQ(target.GetCount(), 0);
}

}  // namespace
