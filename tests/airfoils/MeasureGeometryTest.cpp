/*
 * Measures airfoils, changes one measure at a time and measures again to see that the wanted value
 * moved and the others held. Expected values come from an outside analyser, from the formulas of
 * the four-digit sections or from a copy taken before the change. Measures are fractions of the
 * chord while surface points are in percent, so a gap of 0.01 is 1.0 between the surfaces.
 * ModifyGeometry takes the whole set of measures, so a test measures first and edits the field it
 * is about. Refusals and warnings are read from a recording reporter.
 */
#include "airfoils/FoilDesign.h"
#include "airfoils/Profilo.h"
#include "platform/Reporter.h"

#include "AirfoilFixtures.h"
#include "AirfoilShapes.h"
#include "XfoilOracle.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct Measures {
    // Fractions of the chord, the positions included: 0.12 is a section twelve percent thick.
    double thickness = 0.0, thicknessPos = 0.0, camber = 0.0, camberPos = 0.0, radius = 0.0, gap = 0.0;
};

// A failed measurement is recorded by EXPECT and the test goes on with whatever m holds, because
// the ASSERT macros return without a value and cannot be used in a function that returns one.
Measures Measure(CProfilo& p)
{
    Measures m;
    EXPECT_TRUE(p.MeasureGeometry(m.thickness, m.thicknessPos, m.camber, m.camberPos, m.radius, m.gap));
    return m;
}

// Each field is a request, including those left as measured, so m should come from Measure on the
// same airfoil; a default Measures would ask for zero thickness.
bool Modify(CProfilo& p, const Measures& m)
{
    return p.ModifyGeometry(m.thickness, m.thicknessPos, m.camber, m.camberPos, m.radius, m.gap);
}

// Upper minus lower y at x (percent), through the surfaces as polylines.
double Gap(const CProfilo& p, double x)
{
    return p.m_upper.LookupY(x) - p.m_lower.LookupY(x);
}

// Height midway between the surfaces at x, in percent; together with Gap it tells a change of
// thickness from a change of camber.
double MeanLine(const CProfilo& p, double x)
{
    return 0.5 * (p.m_upper.LookupY(x) + p.m_lower.LookupY(x));
}

} // namespace

// The thickness is the analyser's, which it prints when it loads the file.
// Its camber is taken from its chord line (0.019058 at 0.422 here); ours, from
// the level through the point of smallest x, is the section's 0.02 less that
// point's height, at the section's 0.4.
TEST(MeasureGeometry, NacaMeasuresAsTheAnalyserAndTheFormulaGiveThem)
{
    CProfilo p = ShapeAirfoil("naca2412");
    const Measures m = Measure(p);
    const XfoilRun xfoil = RunXfoil(ShapeText("naca2412"), {});
    const double thickness = XfoilNumber(xfoil.output, "Max thickness =");
    // Pins the number read from the analyser's output before it is used as a reference, and shows
    // the whole output if the run or the reading of it went wrong.
    ASSERT_NEAR(thickness, 0.120056, 1e-6) << xfoil.output;
    EXPECT_NEAR(m.thickness, thickness, 5e-6);
    EXPECT_NEAR(m.thicknessPos, XfoilNumber(xfoil.output, "at x ="), 1e-3);

    EXPECT_NEAR(m.camber, 0.02 - NacaNoseHeight(0.02, 0.4, 0.12), 1e-4);
    EXPECT_NEAR(m.camberPos, 0.4, 5e-3);
    // The nose radius of a four-digit section is 1.1019 t squared: for t = 0.12 that is about
    // 0.01587, allowed to be off by two percent.
    EXPECT_NEAR(m.radius, 1.1019 * 0.12 * 0.12, 0.02 * 1.1019 * 0.12 * 0.12);
    EXPECT_NEAR(m.gap, 0.0, 1e-9);

    CProfilo symmetric = ShapeAirfoil("naca0012");
    const Measures s = Measure(symmetric);
    EXPECT_NEAR(s.camber, 0.0, 1e-9);
    EXPECT_NEAR(s.thickness, 0.12, 1e-4);
}

TEST(MeasureGeometry, TooFewPointsMeasureNothing)
{
    CProfilo p = MakeAirfoil({{0, 0}, {100, 0}}, {{0, 0}, {100, 0}});
    Measures m;
    // A value set beforehand shows that a refusal also clears the result, so a caller cannot take
    // an old measure for a new one.
    m.thickness = 5;
    EXPECT_FALSE(p.MeasureGeometry(m.thickness, m.thicknessPos, m.camber, m.camberPos, m.radius, m.gap));
    EXPECT_DOUBLE_EQ(m.thickness, 0.0);
}

TEST(ModifyGeometry, TheMeasuredValuesChangeNothing)
{
    CProfilo p = ShapeAirfoil("naca2412");
    CProfilo before = p;
    const Measures m = Measure(p);
    ASSERT_TRUE(Modify(p, m));
    // The comparison is exact: a request that changes nothing must leave the points themselves
    // alone, not replace them with splined ones that are merely close.
    EXPECT_EQ(Points(p.m_upper), Points(before.m_upper));
    EXPECT_EQ(Points(p.m_lower), Points(before.m_lower));
}

TEST(ModifyGeometry, ThickeningScalesTheThicknessAndKeepsTheCamber)
{
    CProfilo p = ShapeAirfoil("naca2412");
    CProfilo before = p;
    Measures m = Measure(p);
    // From 0.120056 the request is 0.120056 * 1.1 = 0.13206.
    m.thickness *= 1.1;
    ASSERT_TRUE(Modify(p, m));
    const Measures after = Measure(p);
    EXPECT_NEAR(after.thickness, 0.13206, 2e-5);
    EXPECT_NEAR(after.camber, m.camber, 2e-5);
    EXPECT_NEAR(after.thicknessPos, m.thicknessPos, 2e-3);

    CProfilo doubled = before;
    Measures d = Measure(doubled);
    d.thickness *= 2.0;
    ASSERT_TRUE(Modify(doubled, d));
    // One maximum could match while the shape is wrong, so the doubling is checked along the
    // chord. The surfaces must move apart equally about the mean line; the tolerance of 0.02 is in
    // percent of the chord.
    for (const double x : {10.0, 30.0, 50.0, 70.0, 90.0}) {
        EXPECT_NEAR(Gap(doubled, x), 2.0 * Gap(before, x), 0.02) << x;
        EXPECT_NEAR(MeanLine(doubled, x), MeanLine(before, x), 0.02) << x;
    }
}

TEST(ModifyGeometry, ThickeningASymmetricAirfoilStaysFiniteAndUncambered)
{
    CRecordingReporter reporter;
    CScopedReporter scope(reporter);
    CProfilo p = ShapeAirfoil("naca0012");
    Measures m = Measure(p);
    m.thickness *= 1.1;
    ASSERT_TRUE(Modify(p, m));
    // Without camber, a ratio of wanted to present camber has nothing to divide by, and a NaN from
    // it would spread to the points.
    for (int i = 0; i < p.m_upper.GetSize(); ++i)
        ASSERT_TRUE(std::isfinite(p.m_upper.GetAt(i)->y)) << i;
    const Measures after = Measure(p);
    EXPECT_NEAR(after.thickness, 0.132, 2e-4);
    EXPECT_NEAR(after.camber, 0.0, 1e-9);
    EXPECT_TRUE(reporter.messages.empty());
}

TEST(ModifyGeometry, CamberAskedOfAnUncamberedAirfoilIsRefused)
{
    CRecordingReporter reporter;
    CScopedReporter scope(reporter);
    CProfilo p = ShapeAirfoil("naca0012");
    CProfilo before = p;
    Measures m = Measure(p);
    // No factor can turn zero camber into 0.02, so the request is refused with one message and the
    // points stay as they were.
    m.camber = 0.02;
    EXPECT_FALSE(Modify(p, m));
    EXPECT_EQ(Points(p.m_upper), Points(before.m_upper));
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_NE(reporter.messages[0].text.Find("no camber"), -1);
}

TEST(ModifyGeometry, ScaleThicknessCamberOnNoCamberUsesFactorOneOrRefuses)
{
    CRecordingReporter reporter;
    CScopedReporter scope(reporter);
    CProfilo p = ShapeAirfoil("naca0012");
    CFoilDesign design;
    p.PrepareDesign(design);
    const double yBefore = design.m_buffer.y[30];
    // The camber comes first and the thickness second, the reverse of the method's name. Zero
    // camber asked of zero camber counts as a factor of one, and 0.12 is about the present
    // thickness, so the point hardly moves.
    EXPECT_TRUE(design.ScaleThicknessCamber(0.0, 0.12));
    EXPECT_TRUE(std::isfinite(design.m_buffer.y[30]));
    EXPECT_NEAR(design.m_buffer.y[30], yBefore, 1e-4);
    EXPECT_TRUE(reporter.messages.empty());

    const double yNow = design.m_buffer.y[30];
    // Any camber other than zero is refused here, and the buffer must not have been partly scaled
    // by then.
    EXPECT_FALSE(design.ScaleThicknessCamber(0.01, 0.12));
    EXPECT_DOUBLE_EQ(design.m_buffer.y[30], yNow);
    EXPECT_EQ(reporter.messages.size(), 1u);
}

TEST(ModifyGeometry, MovingTheThicknessMaximumKeepsTheValues)
{
    CProfilo p = ShapeAirfoil("naca0012");
    Measures m = Measure(p);
    ASSERT_NEAR(m.thicknessPos, 0.3, 0.01);
    // The maximum is shifted along the chord from about 0.3 to 0.4; its height and the absence of
    // camber must survive the shift.
    m.thicknessPos = 0.4;
    ASSERT_TRUE(Modify(p, m));
    const Measures after = Measure(p);
    EXPECT_NEAR(after.thicknessPos, 0.4, 0.005);
    EXPECT_NEAR(after.thickness, m.thickness, 5e-4);
    EXPECT_NEAR(after.camber, 0.0, 1e-6);
}

TEST(ModifyGeometry, OpeningTheTrailingEdgeFadesTowardsTheNose)
{
    CProfilo p = ShapeAirfoil("naca0012");
    CProfilo before = p;
    Measures m = Measure(p);
    m.gap = 0.01;
    ASSERT_TRUE(Modify(p, m));
    EXPECT_NEAR(p.GetRelativeTEThickness(), 0.01, 2e-4);
    // Fully applied, the opening would add 1.0 in percent units. At one percent of the chord no
    // more than 0.01 of it may arrive, and at 90 percent more than at 50.
    EXPECT_NEAR(Gap(p, 1.0), Gap(before, 1.0), 0.01);
    EXPECT_GT(Gap(p, 90.0) - Gap(before, 90.0), Gap(p, 50.0) - Gap(before, 50.0));
}

TEST(ModifyGeometry, ANoseRadiusChangeMovesTheRadius)
{
    CProfilo p = ShapeAirfoil("naca0012");
    const CProfilo before = p;
    Measures m = Measure(p);
    const double radius = m.radius;
    m.radius = 1.5 * radius;
    ASSERT_TRUE(Modify(p, m));
    const Measures after = Measure(p);
    // The request is for 1.5 times the radius; the check only demands more than 1.2 times, so it
    // proves the direction and a good part of the size, not the exact factor.
    EXPECT_GT(after.radius, 1.2 * radius);
    // The change fades along the chord.
    EXPECT_NEAR(Gap(p, 95.0), Gap(before, 95.0), 0.01 * Gap(before, 95.0));
}

TEST(ModifyGeometry, ATiltedChordWarnsWhenAMaximumMoves)
{
    CRecordingReporter reporter;
    CScopedReporter scope(reporter);
    CProfilo p = ShapeAirfoil("naca0012");
    const double a = 2.0 * 3.14159265358979 / 180.0;
    for (CPointArray* surface : {&p.m_upper, &p.m_lower}) {
        for (int i = 0; i < surface->GetSize(); ++i) {
            CPoint2D& q = *surface->GetAt(i);
            // Both coordinates are copied first because q.x is overwritten before q.y is worked
            // out from it. The turn of two degrees is about the origin: (100, 0) goes to about
            // (99.94, 3.49).
            const double x = q.x, y = q.y;
            q.x = x * std::cos(a) - y * std::sin(a);
            q.y = x * std::sin(a) + y * std::cos(a);
        }
    }
    Measures m = Measure(p);
    m.thicknessPos += 0.05;
    // The tilt gives a warning and not a refusal: the call still succeeds, and the message states
    // the angle found.
    ASSERT_TRUE(Modify(p, m));
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_NE(reporter.messages[0].text.Find("Current chordline angle:  2.00"), -1) << reporter.messages[0].text.c_str();
}
