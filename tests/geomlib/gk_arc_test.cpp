/*
 * Drives the arc constructors, accessors and offset routines with geometry worked out by hand or
 * taken from the arc_cases table. Results land either in a GK_ARC the test owns or in a heap
 * record from a _new or centre_point function, which the test hands to gk_arc_data_free. A record
 * holds two ends and a bulge, tan(sweep / 4), so the checks compare ends and bulge directly and
 * read centre, radius and tangents back through the accessors. The parameterised suites run one
 * body over a table of circles or corner turns; the plain tests pin worked values, refusals and
 * the degenerate flag.
 */
#include "geomlib/gk_arc.h"

#include <gtest/gtest.h>

#include <cmath>

#include "geomlib/gk_bulge.h"
#include "geomlib/gk_tolerance.h"
#include "geomlib/gk_typedata.h"
#include "gk_arc_cases.h"

namespace {

using arc_cases::Circle;
using arc_cases::kPi;
using arc_cases::make_arc;

// EXPECT_NEAR passes when the difference is at most eps, so an eps of 0.0 demands exact
// coordinates. A failure is reported at the lines below, not at the caller, which is why the loops
// above degenerate cases add a SCOPED_TRACE.
void expect_point(double x, double y, const GK_POINT& q, double eps)
{
    EXPECT_NEAR(x, q.x, eps);
    EXPECT_NEAR(y, q.y, eps);
}

void expect_ends(const GK_ARC& arc, const GK_POINT& s, const GK_POINT& e, double eps)
{
    expect_point(arc.x0, arc.y0, s, eps);
    expect_point(arc.x1, arc.y1, e, eps);
}

// --- Centre, radius and angles ----------------------------------------------------

TEST(GkArcFromAngles, FullTurnIsStoredAsAHalfCircle)
{
    GK_ARC arc{};
    const GK_POINT c{0, 0};
    // The bulge of a full turn would be tan(pi / 2), which has no finite value. The record
    // therefore holds half the circle with bulge 1, and the result 2 says that the arc runs to
    // parameter 2 of it; the quarter in the next test fits its record and gives 1.
    EXPECT_EQ(gk_arc_values_from_angles(&c, 1.0, 0.0, 2 * kPi, 1, &arc), 2);
    expect_ends(arc, {1, 0}, {-1, 0}, 1e-15);
    EXPECT_DOUBLE_EQ(arc.bulge, 1.0);
    EXPECT_EQ(arc.degenerate, 0);
}

TEST(GkArcFromAngles, ClockwiseQuarter)
{
    GK_ARC arc{};
    const GK_POINT c{0, 0};
    // Direction -1 turns the angle clockwise: from (2, 0) a quarter ends at (0, -2), and the bulge
    // is negative, -tan(pi / 8) or about -0.414.
    EXPECT_EQ(gk_arc_values_from_angles(&c, 2.0, 0.0, kPi / 2, -1, &arc), 1);
    expect_ends(arc, {2, 0}, {0, -2}, 1e-15);
    EXPECT_DOUBLE_EQ(arc.bulge, -std::tan(kPi / 8));
}

TEST(GkArcFromAngles, TinyRadiusGivesAFlaggedArcOfSubstituteRadius)
{
    const GK_POINT c{3, 4};
    double end = 0;
    GK_ARC* arc = gk_arc_data_new_angles(&c, 1e-12, 0.0, kPi / 2, 1, &end);
    ASSERT_NE(arc, nullptr);
    EXPECT_EQ(arc->degenerate, 1);
    EXPECT_EQ(end, 1.0);
    // A chord is 2 * r * sin(sweep / 2), so this is the radius of a quarter arc whose chord is 1,
    // about 0.707. The sweep survives the substitution; only the radius is replaced.
    EXPECT_NEAR(gk_arc_radius(arc), 0.5 / std::sin(kPi / 4), 1e-12);
    GK_POINT centre;
    gk_arc_centre(arc, &centre);
    expect_point(centre.x, centre.y, c, 1e-12);
    gk_arc_data_free(arc);
}

TEST(GkArcFromAngles, ZeroRadiusKeepsItsCentreWhateverTheSweep)
{
    // A zero-radius circle is stored with sweep 0: the record must still
    // stand for its centre, not for a point five tolerance factors away.
    const GK_POINT c{10, 20};
    // Sweep 0 would put both ends of an ordinary record on one point, and 2 * pi would have no
    // finite bulge, so the two extremes are tried along with ordinary sweeps.
    for (const double sweep : {0.0, 1e-3, kPi / 2, 2 * kPi}) {
        for (const int direction : {1, -1}) {
            SCOPED_TRACE(testing::Message() << "sweep " << sweep << " direction " << direction);
            GK_ARC arc{};
            gk_arc_values_from_angles(&c, 0.0, 0.0, sweep, direction, &arc);
            ASSERT_EQ(arc.degenerate, 1);
            GK_POINT centre;
            gk_arc_centre(&arc, &centre);
            expect_point(centre.x, centre.y, c, 1e-9);
        }
    }
}

// A sweep too small to part the ends of the stand-in half turn is no sweep,
// whatever unit scale is in force: a large drawing's tiny unit scale must
// not set such a circle five tolerance factors beside its centre.
TEST(GkArcFromAngles, ZeroRadiusWithATinySweepKeepsItsCentreAtEveryTolerance)
{
    const GK_POINT c{10, 20};
    struct Tolerance {
        double factor;
        double unitScale;
    } tolerances[] = {{1000.0, 1e-7}, {1e6, 1e-20}};
    for (const Tolerance& t : tolerances) {
        // The object is named so that it lives to the end of this pass; an unnamed temporary would
        // be destroyed before the arc is made.
        const GkToleranceScope scope(t.factor, t.unitScale);
        for (const double sweep : {1e-18, -1e-9}) {
            SCOPED_TRACE(testing::Message() << "unit scale " << t.unitScale << " sweep " << sweep);
            GK_ARC arc{};
            gk_arc_values_from_angles(&c, 0.0, 0.3, sweep, 1, &arc);
            ASSERT_EQ(arc.degenerate, 1);
            GK_POINT centre;
            gk_arc_centre(&arc, &centre);
            expect_point(centre.x, centre.y, c, 1e-6);
        }
    }
}

// --- Three points, tangent, centre -----------------------------------------------------

class GkArcConstruct : public ::testing::TestWithParam<Circle> {};

TEST_P(GkArcConstruct, ThreePointsRecoverTheBulge)
{
    const Circle& c = GetParam();
    const GK_POINT s = c.at(0.0);
    const GK_POINT e = c.at(c.sweep);
    // The bulge must not depend on where along the arc the middle point lies, so it is also placed
    // close to either end.
    for (double f : {0.5, 0.1, 0.9}) {
        const GK_POINT m = c.at(f * c.sweep);
        GK_ARC arc{};
        ASSERT_NE(gk_arc_values_3points(&s, &m, &e, &arc), nullptr);
        // The slack becomes relative once the bulge exceeds 1. AlmostFullCcw sweeps 1.99 * pi,
        // which gives a bulge of about 127.
        EXPECT_NEAR(arc.bulge, std::tan(c.sweep / 4), 1e-9 * std::fmax(1.0, std::fabs(arc.bulge)))
            << "f = " << f;
        expect_ends(arc, s, e, 0.0);
    }
}

TEST_P(GkArcConstruct, StartTangentRecoversTheBulge)
{
    const Circle& c = GetParam();
    const GK_ARC ref = c.record();
    const GK_POINT s = c.at(0.0);
    const GK_POINT e = c.at(c.sweep);
    GK_POINT t;
    // The tangent comes from the reference record, so this is a round trip: a wrong
    // gk_arc_start_tangent fails here just as a wrong constructor does.
    gk_arc_start_tangent(&ref, &t);
    GK_ARC arc{};
    ASSERT_NE(gk_arc_values_tangent(&s, &t, &e, &arc), nullptr);
    EXPECT_NEAR(arc.bulge, ref.bulge, 1e-9 * std::fmax(1.0, std::fabs(ref.bulge)));

    // The end-tangent form runs the other way round to the same arc.
    GK_POINT te;
    gk_arc_end_tangent(&ref, &te);
    GK_ARC* back = gk_arc_data_new_tangent_end(&s, &e, &te);
    ASSERT_NE(back, nullptr);
    expect_ends(*back, s, e, 0.0);
    EXPECT_NEAR(back->bulge, ref.bulge, 1e-9 * std::fmax(1.0, std::fabs(ref.bulge)));
    gk_arc_data_free(back);
}

TEST_P(GkArcConstruct, CentreAndDirectionRecoverTheBulge)
{
    const Circle& c = GetParam();
    const GK_POINT s = c.at(0.0);
    const GK_POINT e = c.at(c.sweep);
    // The argument order differs between the two forms: here the centre comes first, while
    // gk_arc_values_centre below takes it after both ends.
    GK_ARC* arc = gk_arc_data_new_centre(&c.centre, &s, &e, c.sweep > 0 ? 1 : -1);
    ASSERT_NE(arc, nullptr);
    EXPECT_EQ(arc->degenerate, 0);
    EXPECT_NEAR(arc->bulge, std::tan(c.sweep / 4), 1e-9 * std::fmax(1.0, std::fabs(arc->bulge)));
    // The other direction gives the complementary sweep.
    GK_ARC other{};
    ASSERT_NE(gk_arc_values_centre(&s, &e, &c.centre, c.sweep > 0 ? -1 : 1, &other), nullptr);
    // A counter-clockwise quarter, pi / 2, becomes pi / 2 - 2 * pi = -3 * pi / 2 the other way.
    // Angles are compared instead of bulges because the complement of a small sweep has a huge
    // bulge: for SmallCcw it is about -4000.
    const double expected = c.sweep > 0 ? c.sweep - 2 * kPi : c.sweep + 2 * kPi;
    EXPECT_NEAR(gk_bulge_to_angle(other.bulge), expected, 1e-9);
    gk_arc_data_free(arc);
}

// The near-straight cases sit too close to a line for three points to fix
// the bulge to 1e-9; the others cover every sweep class.
INSTANTIATE_TEST_SUITE_P(Table, GkArcConstruct,
                         ::testing::ValuesIn(arc_cases::kCircles, arc_cases::kCircles + 8),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GkArcConstructCases, WorkedValues)
{
    const GK_POINT s{1, 0};
    const GK_POINT m{0, 1};
    const GK_POINT e{-1, 0};
    GK_ARC arc{};
    gk_arc_values_3points(&s, &m, &e, &arc);
    EXPECT_DOUBLE_EQ(arc.bulge, 1.0);
    const GK_POINT on_line{0.25, 0};
    // A middle point on the chord is not a failure: the call succeeds and gives a straight record
    // with bulge 0.
    ASSERT_NE(gk_arc_values_3points(&s, &on_line, &e, &arc), nullptr);
    EXPECT_EQ(arc.bulge, 0.0);

    const GK_POINT up{0, 1};
    ASSERT_NE(gk_arc_values_tangent(&s, &up, &e, &arc), nullptr);
    EXPECT_DOUBLE_EQ(arc.bulge, 1.0);
    const GK_POINT zero{0, 0};
    // The 7 is planted so that the check below shows the refused call itself setting the bulge to
    // 0.
    arc.bulge = 7.0;
    EXPECT_EQ(gk_arc_values_tangent(&s, &zero, &e, &arc), nullptr);
    EXPECT_EQ(arc.bulge, 0.0);
    // With the end equal to the start there is no chord to build on; the result is null, so there
    // is nothing to free.
    EXPECT_EQ(gk_arc_data_new_tangent(&s, &up, &s), nullptr);
}

TEST(GkArcConstructCases, TangentStraightBackAlongTheChordHasNoArc)
{
    // No circle leaves (1, 0) towards +x and comes back to (-1, 0); the bulge
    // would be 0 / 0.
    const GK_POINT s{1, 0};
    const GK_POINT e{-1, 0};
    const GK_POINT away{1, 0};
    GK_ARC arc{};
    arc.bulge = 3.0;
    EXPECT_EQ(gk_arc_values_tangent(&s, &away, &e, &arc), nullptr);
    EXPECT_EQ(arc.bulge, 0.0);
}

TEST(GkArcConstructCases, MiddlePointFarBeyondTheChordKeepsItsDigits)
{
    // The middle point lies far out beyond the chord's end, close to its
    // line: the arc is almost the whole of a large circle.
    const Circle c{"Large", {0.0, -1e3}, 1e3, kPi / 2 + 1e-3, -(2 * kPi - 2e-3)};
    const GK_POINT s = c.at(0.0);
    const GK_POINT e = c.at(c.sweep);
    // The ends are about 2 apart, while this point is about 63 from the start on a circle of
    // radius 1000.
    const GK_POINT m = c.at(0.01 * c.sweep);
    GK_ARC arc{};
    gk_arc_values_3points(&s, &m, &e, &arc);
    // The bulge is about -2000 here, so the comparison is made on the angle, where 1e-13 is a
    // meaningful bound.
    EXPECT_NEAR(gk_bulge_to_angle(arc.bulge), c.sweep, 1e-13);
}

TEST(GkArcConstructCases, CentreWithEndsOnDifferentRadiiLeavesAlongTheRadiusTurned)
{
    const GK_POINT c{0, 0};
    const GK_POINT s{1, 0};
    const GK_POINT e{-2, 0};
    GK_ARC arc{};
    // The ends lie 1 and 2 from the centre, so no circle about it passes through both. The start
    // decides: the arc leaves at right angles to the radius c to s, here along +y, and still runs
    // to e.
    ASSERT_NE(gk_arc_values_centre(&s, &e, &c, 1, &arc), nullptr);
    GK_POINT t;
    gk_arc_start_tangent(&arc, &t);
    EXPECT_NEAR(t.x, 0.0, 1e-12);
    EXPECT_GT(t.y, 0.0);  // counter-clockwise: the radius turned left
    ASSERT_NE(gk_arc_values_centre(&s, &e, &c, -1, &arc), nullptr);
    gk_arc_start_tangent(&arc, &t);
    EXPECT_LT(t.y, 0.0);
}

TEST(GkArcConstructCases, OppositeEndsGiveHalfCirclesEachWay)
{
    const GK_POINT c{1, 1};
    const GK_POINT s{3, 1};
    const GK_POINT e{-1, 1};
    GK_ARC arc{};
    // The centre is the midpoint of the ends, so both ways round sweep half a turn and only the
    // sign of the bulge tells them apart.
    gk_arc_values_centre(&s, &e, &c, 1, &arc);
    EXPECT_NEAR(arc.bulge, 1.0, 1e-12);
    gk_arc_values_centre(&s, &e, &c, -1, &arc);
    EXPECT_NEAR(arc.bulge, -1.0, 1e-12);
}

TEST(GkArcCircles, CircleCellsAndTheirDegenerateForms)
{
    const GK_POINT c{2, -1};
    GK_ARC* circle = gk_circle_data_new(&c, 3.0);
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->degenerate, 0);
    expect_ends(*circle, {5, -1}, {-1, -1}, 0.0);
    EXPECT_EQ(circle->bulge, 1.0);

    // The same heap record is rewritten in place, so the flag has to go from 0 to 1.
    gk_circle_data_set(&c, 0.0, circle);
    EXPECT_EQ(circle->degenerate, 1);
    // Radius 0 is replaced by a tenth of the tolerance factor, which keeps the two ends apart.
    EXPECT_NEAR(gk_arc_radius(circle), gk_get_tolerance_factor() * 0.1, 1e-15);
    gk_arc_data_free(circle);

    const GK_POINT q{2, 1};
    GK_ARC* through = gk_circle_data_centre_point(&c, &q);
    ASSERT_NE(through, nullptr);
    EXPECT_EQ(through->degenerate, 0);
    // The given point becomes the start and its mirror image in the centre the end: 2 * (2, -1) -
    // (2, 1) = (2, -3).
    expect_ends(*through, q, {2, -3}, 0.0);
    // Centre and point coincide, which is a zero radius: the result is a flagged record, not null,
    // and has to be freed like the other.
    GK_ARC* at_centre = gk_circle_data_centre_point(&c, &c);
    ASSERT_NE(at_centre, nullptr);
    EXPECT_EQ(at_centre->degenerate, 1);
    gk_arc_data_free(through);
    gk_arc_data_free(at_centre);
}

TEST(GkArcCircles, FromPointsClearsTheFlag)
{
    // The record starts with its flag set, so a call that left the flag alone would be caught.
    GK_ARC arc = make_arc(0, 0, 0, 0, 0, 1);
    const GK_POINT s{1, 2};
    const GK_POINT e{3, 4};
    EXPECT_EQ(gk_arc_data_from_points(&s, &e, 0.5, &arc), &arc);
    EXPECT_EQ(arc.degenerate, 0);
    EXPECT_EQ(arc.bulge, 0.5);
    expect_ends(arc, s, e, 0.0);
}

// --- Offsets ------------------------------------------------------------------------------

TEST(GkArcOffset, LineMovesToTheRight)
{
    GK_LINE line{{0, 0}, {3, 4}};
    // Input and output are the same line, so the shift must be worked out before the ends are
    // overwritten. The direction is (0.6, 0.8), its right normal (0.8, -0.6), and five times that
    // is (4, -3).
    ASSERT_EQ(gk_line_data_offset(&line, 5.0, &line), &line);
    expect_point(line.start.x, line.start.y, {4, -3}, 1e-15);
    expect_point(line.end.x, line.end.y, {7, 1}, 1e-15);
    GK_LINE point{{1, 1}, {1, 1}};
    GK_LINE out{{9, 9}, {9, 9}};
    // A line of no length has no direction to turn. The call gives null and leaves the output as
    // it was, hence the planted 9s.
    EXPECT_EQ(gk_line_data_offset(&point, 1.0, &out), nullptr);
    EXPECT_EQ(out.start.x, 9);
}

TEST(GkArcOffset, HalfCircleGrowsAndCollapses)
{
    const GK_ARC arc = make_arc(1, 0, 1, -1, 0);
    GK_ARC out = arc;
    ASSERT_TRUE(gk_arc_data_offset(&arc, 0.5, &out));
    EXPECT_EQ(out.degenerate, 0);
    expect_ends(out, {1.5, 0}, {-1.5, 0}, 1e-15);
    EXPECT_EQ(out.bulge, 1.0);

    out = arc;
    // The radius falls to exactly 0. That still counts as success: the record is flagged and keeps
    // the ends and bulge of the original. As out is preset to arc, copying them and leaving them
    // alone both satisfy this.
    ASSERT_TRUE(gk_arc_data_offset(&arc, -1.0, &out));
    EXPECT_EQ(out.degenerate, 1);
    expect_ends(out, {1, 0}, {-1, 0}, 0.0);
    EXPECT_EQ(out.bulge, 1.0);
}

class GkArcOffsetTable : public ::testing::TestWithParam<Circle> {};

TEST_P(GkArcOffsetTable, KeepsCentreAndBulgeAndMovesTheRadius)
{
    const Circle& c = GetParam();
    const GK_ARC arc = c.record();
    // Right of travel is outside for a counter-clockwise arc.
    const double side = c.sweep > 0 ? 1.0 : -1.0;
    // Neither distance uses up the radius, so no row collapses. QuarterCw, radius 3, with d = 0.75
    // shrinks to 2.25 and with d = -1.5 grows to 4.5.
    for (double d : {0.25 * c.radius, -0.5 * c.radius}) {
        GK_ARC out = arc;
        ASSERT_TRUE(gk_arc_data_offset(&arc, d, &out));
        EXPECT_EQ(out.degenerate, 0);
        EXPECT_EQ(out.bulge, arc.bulge);
        GK_POINT centre;
        gk_arc_centre(&out, &centre);
        // For the flattest rows the centre is poorly fixed by the record: NearStraightCcw has
        // radius 1e4 and chord 1, so its eps is already about 1e-4.
        EXPECT_NEAR(centre.x, c.centre.x, 10 * c.eps());
        EXPECT_NEAR(centre.y, c.centre.y, 10 * c.eps());
        EXPECT_NEAR(gk_arc_radius(&out), c.radius + side * d, 10 * c.eps());
    }
}

// The whole table is used here, near-straight rows included, because the slack grows with radius /
// chord.
INSTANTIATE_TEST_SUITE_P(Table, GkArcOffsetTable, ::testing::ValuesIn(arc_cases::kCircles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GkArcOffset, StraightRecordMovesLikeALine)
{
    // A straight record has no radius; its offset is a moved chord, not a
    // collapse to a point.
    const GK_ARC arc = make_arc(0, 0, 0, 4, 0);
    GK_ARC out = arc;
    ASSERT_TRUE(gk_arc_data_offset(&arc, 1.0, &out));
    EXPECT_EQ(out.degenerate, 0);
    expect_ends(out, {0, -1}, {4, -1}, 1e-15);
}

TEST(GkArcOffset, DegenerateArcBecomesACircleOfTheDistanceOnItsTurningSide)
{
    const GK_POINT c{1, 1};
    GK_ARC* dot = gk_circle_data_new(&c, 0.0);
    ASSERT_NE(dot, nullptr);
    GK_ARC out = *dot;
    // A flagged arc counts as radius 0, so the offset circle has radius 0 + 0.3 about the same
    // centre. The distance -0.3 below would need a negative radius and is refused.
    ASSERT_TRUE(gk_arc_data_offset(dot, 0.3, &out));
    EXPECT_EQ(out.degenerate, 0);
    EXPECT_NEAR(gk_arc_radius(&out), 0.3, 1e-12);
    GK_POINT centre;
    gk_arc_centre(&out, &centre);
    expect_point(centre.x, centre.y, c, 1e-12);

    out = *dot;
    EXPECT_FALSE(gk_arc_data_offset(dot, -0.3, &out));
    gk_arc_data_free(dot);
}

TEST(GkArcOffset, ValuesOffsetReportsALostRadius)
{
    const GK_ARC arc = make_arc(1, 0, 1, -1, 0);
    GK_ARC out{};
    // From radius 1 the distance -0.9 leaves 0.1, while -1.5 would pass through the centre.
    EXPECT_TRUE(gk_arc_values_offset(&arc, -0.9, &out));
    EXPECT_FALSE(gk_arc_values_offset(&arc, -1.5, &out));
    // The flag is 0 in this record, so the refusal comes from its coinciding ends, not from the
    // flag.
    const GK_ARC dot = make_arc(2, 2, 1, 2, 2);
    EXPECT_FALSE(gk_arc_values_offset(&dot, 1.0, &out));
}

TEST(GkArcOffset, RescaleKeepsRaysAndBulge)
{
    const GK_ARC arc = make_arc(2, 0, 1, -2, 0);
    GK_ARC out = arc;
    // The second argument is the new radius, not a factor: radius 2 becomes 0.5, with each end
    // staying on its ray from the centre.
    ASSERT_NE(gk_arc_values_rescale(&arc, 0.5, &out), nullptr);
    expect_ends(out, {0.5, 0}, {-0.5, 0}, 1e-15);
    EXPECT_EQ(out.bulge, 1.0);
    const GK_ARC straight = make_arc(0, 0, 0, 1, 0);
    EXPECT_EQ(gk_arc_values_rescale(&straight, 1.0, &out), nullptr);
}

struct CornerCase {
    const char* name;
    double turn;  // signed angle from incoming to outgoing
};

// Each row is one turn at a corner, positive to the left; the body tries it with a distance on
// either side.
class GkCornerOffset : public ::testing::TestWithParam<CornerCase> {};

TEST_P(GkCornerOffset, ArcAboutTheCornerFromNormalToNormal)
{
    const double turn = GetParam().turn;
    const double a = 0.7;  // incoming direction angle
    const GK_POINT p{2, -1};
    const GK_POINT u{3 * std::cos(a), 3 * std::sin(a)};  // not unit on purpose
    const GK_POINT w{std::cos(a + turn), std::sin(a + turn)};
    for (double d : {1.5, -0.5}) {
        GK_ARC arc{};
        ASSERT_NE(gk_corner_values_offset(&p, d, &u, &w, &arc), nullptr);
        // Both ends are the corner moved along a right normal, so the arc sweeps exactly the turn,
        // whatever the size or sign of the distance.
        EXPECT_NEAR(arc.bulge, std::tan(turn / 4), 1e-12);
        expect_ends(arc, {p.x + d * std::sin(a), p.y - d * std::cos(a)},
                    {p.x + d * std::sin(a + turn), p.y - d * std::cos(a + turn)}, 1e-12);
        // The Slight turn is left out: its ends are about 1e-4 apart, and rounding in them would
        // be magnified far beyond 1e-9 in the centre.
        if (std::fabs(turn) > 1e-3) {
            GK_POINT centre;
            gk_arc_centre(&arc, &centre);
            expect_point(centre.x, centre.y, p, 1e-9);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Turns, GkCornerOffset,
                         ::testing::Values(CornerCase{"LeftQuarter", kPi / 2},
                                           CornerCase{"RightQuarter", -kPi / 2},
                                           CornerCase{"LeftObtuse", 2 * kPi / 3},
                                           CornerCase{"RightSharp", -0.95 * kPi},
                                           CornerCase{"Slight", 1e-4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GkCornerOffsetCases, WorkedCornerAndRefusals)
{
    const GK_CORNER corner{{0, 0}, {1, 0}, {0, 1}};
    GK_ARC arc = make_arc(0, 0, 0, 0, 0, 1);
    ASSERT_TRUE(gk_corner_data_offset(&corner, 1.0, &arc));
    EXPECT_EQ(arc.degenerate, 0);
    // The corner comes in along +x and leaves along +y. The right normals are (0, -1) and (1, 0),
    // which are the ends at distance 1.
    expect_ends(arc, {0, -1}, {1, 0}, 1e-15);
    EXPECT_NEAR(arc.bulge, std::tan(kPi / 8), 1e-15);

    // A full reversal turns half a circle to the left.
    const GK_POINT p{0, 0};
    const GK_POINT u{1, 0};
    const GK_POINT back{-1, 0};
    // A reversal could be read as a turn of pi or -pi; the positive bulge fixes the choice.
    ASSERT_NE(gk_corner_values_offset(&p, 2.0, &u, &back, &arc), nullptr);
    EXPECT_EQ(arc.bulge, 1.0);
    expect_ends(arc, {0, -2}, {0, 2}, 1e-15);

    // A distance this small gives no arc, and neither does an incoming direction of zero length,
    // which has no normal.
    EXPECT_FALSE(gk_corner_data_offset(&corner, 1e-12, &arc));
    const GK_CORNER no_direction{{0, 0}, {0, 0}, {0, 1}};
    EXPECT_FALSE(gk_corner_data_offset(&no_direction, 1.0, &arc));
}

}  // namespace
