/*
 * Checks the design buffers and the spline routines beneath them, in plain arrays and through
 * whole airfoils. An airfoil keeps two surfaces in percent of the chord, each from nose to tail;
 * CopyToDesign joins them into one 1-based contour in fractions of the chord, and CopyFromDesign
 * splits it again. Splines need parameters along that contour, and a repeated parameter marks a
 * corner. The last test guards the step from the buffer to the current airfoil, which has a
 * smaller limit on points.
 */
#include "airfoils/FoilDesign.h"
#include "airfoils/FoilSplines.h"
#include "airfoils/Profilo.h"
#include "platform/Reporter.h"

#include "AirfoilFixtures.h"
#include "AirfoilShapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// 1-based arrays for the spline routines.
struct Arrays {
    // Slot 0 of each array is padding, so the first value sits at index 1 and n() leaves the
    // padding out. vp starts at zero and has the same length as v, ready for the routines to fill
    // in slopes.
    explicit Arrays(std::vector<double> values, std::vector<double> params)
        : v(1, 0.0), vp(values.size() + 1, 0.0), s(1, 0.0)
    {
        v.insert(v.end(), values.begin(), values.end());
        s.insert(s.end(), params.begin(), params.end());
    }
    int n() const { return static_cast<int>(v.size()) - 1; }
    std::vector<double> v, vp, s;
};

} // namespace

TEST(FoilDesign, CopyingToTheDesignAndBackKeepsThePoints)
{
    CProfilo p = MakeAirfoil({{0, 0}, {25, 5}, {50, 6}, {75, 3}, {100, 0}},
                             {{0, 0}, {25, -3}, {50, -4}, {75, -2}, {100, 0}});
    // The contour runs from the upper trailing edge to the nose and back along the lower surface.
    // The shared nose counts once, so 5 + 5 points give 9 with the nose at index 5, and y[2] is
    // the upper 3 percent at x 75, now 0.03.
    CFoilDesign design;
    design.Initialize();
    ASSERT_TRUE(p.CopyToDesign(design, true));
    ASSERT_EQ(design.m_buffer.n, 9);
    EXPECT_DOUBLE_EQ(design.m_buffer.x[1], 1.0);
    EXPECT_DOUBLE_EQ(design.m_buffer.y[2], 0.03);
    EXPECT_DOUBLE_EQ(design.m_buffer.x[5], 0.0);

    CProfilo back;
    back.CopyFromDesign(design, true);
    const auto near = [](const std::vector<XY>& a, const std::vector<XY>& b) {
        ASSERT_EQ(a.size(), b.size());
        for (size_t i = 0; i < a.size(); ++i) {
            EXPECT_NEAR(a[i].first, b[i].first, 1e-12);
            EXPECT_NEAR(a[i].second, b[i].second, 1e-12);
        }
    };
    near(Points(back.m_upper), Points(p.m_upper));
    near(Points(back.m_lower), Points(p.m_lower));
}

TEST(FoilDesign, LongSurfacesAreThinnedBeforeLoading)
{
    CProfilo p;
    for (int i = 0; i < 200; ++i) {
        const double x = 100.0 * i / 199.0;
        p.m_upper.AddXY(x, 6.0 * std::sin(3.14159 * x / 100.0));
        p.m_lower.AddXY(x, -4.0 * std::sin(3.14159 * x / 100.0));
    }
    CFoilDesign design;
    design.Initialize();
    ASSERT_TRUE(p.CopyToDesign(design, true));
    // The thinning is done on the airfoil's own surfaces, not on a copy, so p itself is shorter
    // after the call.
    EXPECT_LT(p.m_upper.GetSize(), 125);
    EXPECT_LT(p.m_lower.GetSize(), 125);
    EXPECT_EQ(design.m_buffer.n, p.m_upper.GetSize() + p.m_lower.GetSize() - 1);
}

TEST(FoilDesign, SplinesRunSeparatelyOnEachSideOfACorner)
{
    // A V: y = |s - 2| sampled with the corner point doubled.
    Arrays a({2, 1, 0, 0, 1, 2}, {0, 1, 2, 2, 3, 4});
    // Parameter 2 appears twice, which ends one spline and starts the next. Slopes of exactly -1
    // and 1 on the two sides show that neither side bends the other; one spline through all six
    // points would round the corner.
    ASSERT_TRUE(SplineSegments(a.v.data(), a.vp.data(), a.s.data(), a.n()));
    EXPECT_NEAR(a.vp[3], -1.0, 1e-12);
    EXPECT_NEAR(a.vp[4], 1.0, 1e-12);
    EXPECT_NEAR(SplineEval(1.5, a.v.data(), a.vp.data(), a.s.data(), a.n()), 0.5, 1e-12);

    // A repeat at the very first point would leave a segment of a single point, which cannot be
    // splined.
    Arrays doubledStart({0, 0, 1, 2}, {0, 0, 1, 2});
    EXPECT_FALSE(SplineSegments(doubledStart.v.data(), doubledStart.vp.data(), doubledStart.s.data(), 4));
}

TEST(FoilDesign, SplindRefusesMoreThanItsLimit)
{
    // Samples of s squared, whose slope is 2s: point 300 holds s = 299, so its slope is 598. The
    // end conditions do not fit a parabola, but their effect dies out long before the middle.
    std::vector<double> values(601), params(601);
    for (int i = 0; i < 601; ++i) {
        values[i] = i * i;
        params[i] = i;
    }
    Arrays a(values, params);
    // The marker value shows that a refused call leaves the slopes unwritten.
    a.vp.assign(a.vp.size(), 7.0);
    EXPECT_FALSE(Splind(a.v.data(), a.vp.data(), a.s.data(), 601, kZeroThirdDerivative, kZeroThirdDerivative));
    EXPECT_DOUBLE_EQ(a.vp[300], 7.0);
    EXPECT_TRUE(Splind(a.v.data(), a.vp.data(), a.s.data(), 600, kZeroSecondDerivative, kZeroSecondDerivative));
    EXPECT_NEAR(a.vp[300], 2.0 * 299, 1e-6);
}

TEST(FoilDesign, MaximumOfASymmetricThicknessAndTwiceItAsThickness)
{
    // The curve 0.24 x (1 - x) peaks at x = 0.5 with 0.24 * 0.25 = 0.06, right on sample 20.
    std::vector<double> xs, ys;
    for (int i = 0; i <= 40; ++i) {
        const double x = i / 40.0;
        xs.push_back(x);
        ys.push_back(0.06 * 4.0 * x * (1.0 - x));
    }
    Arrays a(ys, xs);
    double position = 0.0, value = 0.0;
    CFoilDesign::GetMaximum(a.s.data(), a.v.data(), a.vp.data(), a.n(), position, value);
    EXPECT_NEAR(position, 0.5, 1e-6);
    EXPECT_NEAR(value, 0.06, 1e-6);

    CProfilo p = ShapeAirfoil("naca0012");
    CFoilDesign design;
    p.PrepareDesign(design);
    double pos = 0.0, half = 0.0;
    CFoilDesign::GetMaximum(design.m_thicknessX.data(), design.m_thicknessY.data(), design.m_thicknessYp.data(),
                            design.m_thicknessCount, pos, half);
    // The thickness curve holds half the distance between the surfaces, so its peak must be
    // doubled to give the thickness.
    EXPECT_DOUBLE_EQ(design.m_maxThickness, 2.0 * half);
}

TEST(FoilDesign, ASharpNoseIsTheLeadingEdgeAtOnce)
{
    CFoilSequence seq(20);
    for (const XY& q : std::vector<XY>{{1, 0}, {0.7, 0.03}, {0.4, 0.04}, {0.1, 0.02}, {0, 0}, {0, 0},
                                        {0.1, -0.02}, {0.4, -0.04}, {0.7, -0.03}, {1, 0}})
        seq.Add(q.first, q.second);
    ASSERT_TRUE(seq.Spline());
    // Points 5 and 6 coincide, so both have the same arc length. The search must return that value
    // itself, not one approached by iteration between them.
    EXPECT_DOUBLE_EQ(seq.FindLeadingEdge(), seq.s[5]);
}

TEST(FoilDesign, CopyToTheCurrentAirfoilRefusesEmptyAndLongBuffers)
{
    CRecordingReporter reporter;
    CScopedReporter scope(reporter);
    CFoilDesign design;
    design.Initialize();
    EXPECT_FALSE(design.abcopy());
    // The buffer accepts all 301 points; it is the copy to the current airfoil that turns them
    // down, and that airfoil stays empty after both refusals.
    for (int i = 0; i < 301; ++i)
        design.m_buffer.Add(std::cos(i * 0.02), std::sin(i * 0.02));
    EXPECT_FALSE(design.abcopy());
    ASSERT_EQ(reporter.messages.size(), 2u);
    EXPECT_EQ(reporter.messages[0].text, "abcopy: buffer airfoil not available");
    EXPECT_NE(reporter.messages[1].text.Find("Number of buffer airfoil points: 301"), -1);
    EXPECT_EQ(design.m_current.n, 0);
}
