/*
 * Checks how CPatternPath cuts lines and arcs into drawn pieces along a dash pattern, and how the
 * pieces become curve entities. Pattern builds a line type from steps, and the path lays those
 * steps along a run and stores segments relative to an origin. Pieces turns the segments back into
 * x ranges, so the expected dashes can be worked out by hand from the step lengths. The later
 * tests cover overflow, phase, the origin and the conversion to entities.
 */
#include "drawing/entities/PatternPath.h"

#include "drawing/entities/LineType.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

#include "geomlib/gk_record.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace {

// A pattern from (length, pen down) steps; the first is the origin step.
CLineType Pattern(std::vector<std::pair<double, bool>> steps, bool fit = false)
{
    CLineType type("Test");
    type.m_solid = 0;
    type.m_adjustPatternLength = fit ? 1 : 0;
    for (const auto& [length, penDown] : steps)
        type.m_dashPoints.AddXY(length, 0.0, penDown ? 1 : 0);
    type.ComputePatternLength();
    return type;
}

struct Piece
{
    double from;
    double to;
};

// The x ranges drawn along the x axis: lines start pieces, line-tos extend
// the last one.
std::vector<Piece> Pieces(const CPatternPath& path)
{
    // A line's m_values are x1, y1, x2, y2 relative to the origin, which has to be added back. A
    // line-to carries a dash on, so it only moves the end of the last piece.
    std::vector<Piece> pieces;
    for (int i = 0; i < path.GetCount(); ++i) {
        const CPatternSegment& s = *path.GetAt(i);
        const double x1 = path.GetOriginX() + s.m_values[0];
        const double x2 = path.GetOriginX() + s.m_values[2];
        if (s.m_type == CPatternSegment::kLine)
            pieces.push_back({x1, x2});
        else if (s.m_type == CPatternSegment::kLineTo && !pieces.empty())
            pieces.back().to = x2;
    }
    return pieces;
}

void ExpectPieces(const CPatternPath& path, const std::vector<Piece>& expected)
{
    const std::vector<Piece> pieces = Pieces(path);
    // A failed ASSERT returns from this helper, which keeps the loop from indexing past the end of
    // expected.
    ASSERT_EQ(pieces.size(), expected.size());
    for (size_t i = 0; i < pieces.size(); ++i) {
        EXPECT_NEAR(pieces[i].from, expected[i].from, 1e-5) << "piece " << i;
        EXPECT_NEAR(pieces[i].to, expected[i].to, 1e-5) << "piece " << i;
    }
}

// The path keeps its place in the pattern between calls: 23 units end 3 units into the third dash,
// so its last 2 come from the next LineTo, followed by the gap up to 30. They have to arrive as a
// line-to, or Pieces would give a fifth piece.
TEST(PatternPath, DashesContinueFromOneLineToTheNext)
{
    const CLineType dashed = Pattern({{0, false}, {5, true}, {5, false}});
    CPatternPath path;
    path.BuildDashes(dashed, -1.0, 1.0);
    path.StartRun(0, 0, 1);
    path.LineTo(23, 0, false, true);
    ExpectPieces(path, {{0, 5}, {10, 15}, {20, 23}});
    // The next span first completes the dash over 2 units, then the gap.
    path.LineTo(33, 0, false, true);
    ExpectPieces(path, {{0, 5}, {10, 15}, {20, 25}, {30, 33}});
}

// The unit of 10 goes 2.3 times into 23, so 2 repetitions of 11.5 are used and each step of 5
// becomes 5.75.
TEST(PatternPath, FittedPatternTakesAWholeNumberOfRepetitions)
{
    const CLineType dashed = Pattern({{0, false}, {5, true}, {5, false}}, true);
    CPatternPath path;
    path.AddStyledLine(0, 0, 23, 0, &dashed, 1.0, 1);
    EXPECT_DOUBLE_EQ(path.GetUnitLength(), 11.5) << "2 repetitions, the nearest to 2.3";
    ExpectPieces(path, {{0, 5.75}, {11.5, 17.25}});
}

TEST(PatternPath, ScaleStretchesThePattern)
{
    const CLineType dashed = Pattern({{0, false}, {5, true}, {2, false}});
    CPatternPath path;
    // Doubled, the dash is 10 and the gap 4, so the second dash starts at 14 and is cut off at 20.
    path.AddStyledLine(0, 0, 20, 0, &dashed, 2.0, 1);
    ExpectPieces(path, {{0, 10}, {14, 20}});
}

struct PlainCase
{
    const char* name;
    double scale;
    int solid;
    size_t expectedSegments;
};

// At scale 0.01 the pattern is 0.07 long, below 10 * 0.02 = 0.2, so it is not dashed. In the
// second case m_solid is set after the length was computed, so the flag alone gives the plain
// line.
TEST(PatternPath, ShortSolidOrMissingPatternsDrawPlainLines)
{
    const PlainCase cases[] = {
        {"pattern below 10 tolerances", 0.01, 0, 1},
        {"solid type", 1.0, 1, 1},
    };
    for (const PlainCase& c : cases) {
        CLineType dashed = Pattern({{0, false}, {5, true}, {2, false}});
        dashed.m_solid = c.solid;
        CPatternPath path;
        path.SetTolerance(0.02);
        path.AddStyledLine(0, 0, 100, 0, &dashed, c.scale, 1);
        ASSERT_EQ(size_t(path.GetCount()), c.expectedSegments) << c.name;
        EXPECT_EQ(path.GetAt(0)->m_type, CPatternSegment::kLine) << c.name;
    }
    CPatternPath none;
    none.AddStyledLine(0, 0, 100, 0, nullptr, 1.0, 1);
    EXPECT_EQ(none.GetCount(), 1);
    const CLineType oneStep = Pattern({{5, true}});
    CPatternPath nothing;
    nothing.AddStyledLine(0, 0, 100, 0, &oneStep, 1.0, 1);
    EXPECT_EQ(nothing.GetCount(), 0) << "a dashed type of one step adds nothing";
}

// A step's y is measured from the line, not from the step before: 1 then -1 gives heights of 1 and
// -1, where adding them up would give 1 and 0.
TEST(PatternPath, OffsetStepsMoveThePenToTheLeft)
{
    CLineType zigzag("Zigzag");
    zigzag.m_solid = 0;
    zigzag.m_dashPoints.AddXY(0, 0, 1);
    zigzag.m_dashPoints.AddXY(2, 1, 1);
    zigzag.m_dashPoints.AddXY(2, -1, 1);
    zigzag.ComputePatternLength();
    ASSERT_TRUE(zigzag.m_hasOffsets);
    CPatternPath path;
    path.AddStyledLine(0, 0, 8, 0, &zigzag, 1.0, 1);
    std::vector<double> ys;
    for (int i = 0; i < path.GetCount(); ++i)
        ys.push_back(path.GetOriginY() + path.GetAt(i)->m_values[3]);
    ASSERT_GE(ys.size(), 4u);
    EXPECT_NEAR(ys[1], 1.0, 1e-6) << "left of a line going right is up";
    EXPECT_NEAR(ys[2], -1.0, 1e-6);
    EXPECT_NEAR(ys.back(), 0.0, 1e-6) << "the finishing piece reaches the end point";
}

TEST(PatternPath, ArcsAreDashedByArcLength)
{
    const CLineType dashed = Pattern({{0, false}, {5, true}, {5, false}});
    CPatternPath path;
    // A half circle of radius 10: 31.4 units, dashes at 0-5, 10-15, 20-25, 30-31.4.
    path.AddStyledArc(0, 0, 10, 0, std::numbers::pi, &dashed, 1.0, 1);
    ASSERT_EQ(path.GetCount(), 4);
    // On radius 10 a dash of 5 units is 0.5 radians, and a repetition of 10 units is 1 radian.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(path.GetAt(i)->m_type, CPatternSegment::kArc);
        EXPECT_NEAR(path.GetAt(i)->m_values[2], i * 1.0, 1e-6) << "start angle";
        EXPECT_NEAR(path.GetAt(i)->m_values[3], 0.5, 1e-6) << "sweep";
    }
    EXPECT_NEAR(path.GetAt(3)->m_values[2] + path.GetAt(3)->m_values[3], std::numbers::pi, 1e-6);
}

// A unit of 1 would repeat 1e9 times here. The path sets its overflow flag and adds next to
// nothing, and RemoveAll clears the flag again.
TEST(PatternPath, TooManyRepetitionsOverflowInsteadOfGrowing)
{
    const CLineType dense = Pattern({{0, false}, {0.5, true}, {0.5, false}});
    CPatternPath path;
    path.AddStyledLine(0, 0, 1e9, 0, &dense, 1.0, 1);
    EXPECT_TRUE(path.IsOverflowed());
    EXPECT_LT(path.GetCount(), 10);
    path.RemoveAll();
    EXPECT_FALSE(path.IsOverflowed());
}

TEST(PatternPath, PhaseStartsThePatternPartWay)
{
    const CLineType dashed = Pattern({{0, false}, {5, true}, {5, false}});
    CPatternPath path;
    // Phase 3 in a unit of 10: the run starts 7 units into the pattern.
    path.AddStyledLinePhased(0, 0, 20, 0, &dashed, 1.0, 1, 3.0);
    ExpectPieces(path, {{0, 0}, {3, 8}, {13, 18}});
}

// The colour change takes slot 0 but sets no origin, so the circle is at index 2. Its centre is
// stored as 1010 - 1000 = 10.
TEST(PatternPath, SegmentsAreKeptRelativeToTheFirstPoint)
{
    CPatternPath path;
    path.AddColorChange(3, 25);
    EXPECT_FALSE(path.HasOrigin());
    path.AddLine(1000, 2000, 1001, 2001, 1);
    path.AddCircle(1010, 2000, 5, 2);
    EXPECT_DOUBLE_EQ(path.GetOriginX(), 1000);
    EXPECT_FLOAT_EQ(path.GetAt(2)->m_values[0], 10.0f);
    path.RemoveAll();
    path.AddLine(0, 0, 1, 1, 1);
    EXPECT_DOUBLE_EQ(path.GetOriginX(), 1000) << "the origin outlives RemoveAll";
}

// The arc ends at (0, 10), where the line-to has to begin. The line of 0.001 is too short to
// become an entity. Colour 5 and weight 50 apply only to what follows the change, so the earlier
// line keeps the colour 2 passed in.
TEST(PatternPath, EntitiesFollowColourChangesAndArcEnds)
{
    CPatternPath path;
    path.AddArc(0, 0, 10, 0, std::numbers::pi / 2, 1);
    path.AddLineTo(0, 20);
    path.AddColorChange(5, 50);
    path.AddLine(0, 0, 0, 0.001, 1);
    path.AddCircle(30, 0, 3, 1);
    CTLXCurves curves;
    path.AppendAsEntities(curves, 2, 0, 25);
    ASSERT_EQ(curves.GetCount(), 3) << "the arc, the line after it, the circle";
    EXPECT_EQ(curves.GetItem(0)->GetKind(), CTLXCurve::kArc);
    CTLXCurve& line = *curves.GetItem(1);
    double x, y;
    ASSERT_TRUE(line.GetEndPoint(0, x, y));
    EXPECT_NEAR(x, 0.0, 1e-5) << "the line starts where the arc ends";
    EXPECT_NEAR(y, 10.0, 1e-5);
    EXPECT_EQ(line.GetColor(), 2);
    EXPECT_EQ(curves.GetItem(2)->GetColor(), 5);
    EXPECT_EQ(curves.GetItem(2)->GetLineWeight(), 50);
}

}  // namespace
