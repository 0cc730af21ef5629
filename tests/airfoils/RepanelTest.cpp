/*
 * Checks how airfoil nodes are redistributed, through CProfilo's Repanel and Resample and directly
 * through CFoilDesign's PanGen. The successful runs are judged by node count, spacing and distance
 * from the true section, mostly after Sequence has joined the two surfaces into one loop. One test
 * also compares the nodes with those of the external analyser, which has to be installed for it.
 * The last tests feed in unusable points and expect a refusal, one recorded message and unchanged
 * data.
 */
#include "airfoils/FoilDesign.h"
#include "airfoils/Profilo.h"
#include "platform/Reporter.h"

#include "AirfoilFixtures.h"
#include "AirfoilShapes.h"
#include "XfoilOracle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// The airfoil as one sequence in chord units, trailing edge over the upper
// surface and back, the shared leading edge once.
std::vector<XY> Sequence(const CProfilo& p)
{
    // Surfaces are stored from the nose back, so the upper one is walked in reverse. The lower one
    // starts at index 1 because its point 0 repeats the nose.
    std::vector<XY> out;
    for (int i = p.m_upper.GetSize() - 1; i >= 0; --i)
        out.emplace_back(p.m_upper.GetAt(i)->x / 100.0, p.m_upper.GetAt(i)->y / 100.0);
    for (int i = 1; i < p.m_lower.GetSize(); ++i)
        out.emplace_back(p.m_lower.GetAt(i)->x / 100.0, p.m_lower.GetAt(i)->y / 100.0);
    return out;
}

bool RepanelDefault(CProfilo& p, int nodes)
{
    // The pair after 0.2f is the refinement range on the upper surface in chord fractions. From 1
    // to 1 it is empty, so nothing is refined there.
    return p.Repanel(nodes, 1.0f, 0.15f, 0.2f, 1.0f, 1.0f, 1.0f, 1.0f);
}

double ArcStep(const std::vector<XY>& s, size_t i)
{
    // Reads point i + 1, so i must stay below the size less one.
    return std::hypot(s[i + 1].first - s[i].first, s[i + 1].second - s[i].second);
}

} // namespace

// The analyser places three times the nodes in its trial distribution and
// ends it differently (its trailing-edge panel is 0.867 of its neighbour, ours
// 0.667), so its nodes agree with ours closely only around the nose.
TEST(Repanel, NacaNodesFollowTheAnalyserAndLieOnTheSection)
{
    CProfilo p = ShapeAirfoil("naca2412");
    ASSERT_TRUE(RepanelDefault(p, 160));
    const std::vector<XY> ours = Sequence(p);
    ASSERT_EQ(ours.size(), 160u);

    const XfoilRun xfoil = RunXfoil(ShapeText("naca2412"), {"PANE"});
    // Stops here if the analyser saved nothing or another count, since the loop indexes both lists
    // together. Its printed output is shown to explain why.
    ASSERT_EQ(xfoil.saved.size(), 160u) << xfoil.output;
    for (size_t i = 0; i < ours.size(); ++i) {
        const double apart = std::hypot(ours[i].first - xfoil.saved[i].first, ours[i].second - xfoil.saved[i].second);
        // Nodes in the first 1 % of the chord must agree within 1e-4 chord; further back 4e-3 is
        // allowed.
        EXPECT_LT(apart, ours[i].first < 0.01 ? 1e-4 : 4e-3) << i;
        // A node may slide along the surface but not leave it. The digits 2412 give the arguments:
        // camber 0.02 at 0.4 of the chord, thickness 0.12.
        EXPECT_LT(DistanceToNaca(ours[i].first, ours[i].second, 0.02, 0.4, 0.12), 2e-7) << i;
    }
}

TEST(Repanel, GivesTheAskedNodesDensestAtTheNose)
{
    CProfilo p = ShapeAirfoil("naca2412");
    ASSERT_TRUE(RepanelDefault(p, 270));
    const std::vector<XY> s = Sequence(p);
    ASSERT_EQ(s.size(), 270u);
    EXPECT_NEAR(p.m_upper.GetAt(0)->x, p.m_lower.GetAt(0)->x, 1e-12);
    EXPECT_NEAR(p.m_upper.GetAt(0)->y, p.m_lower.GetAt(0)->y, 1e-12);
    EXPECT_NEAR(p.m_upper.GetAt(p.m_upper.GetSize() - 1)->x, 100.0, 1e-9);
    EXPECT_NEAR(p.m_lower.GetAt(p.m_lower.GetSize() - 1)->x, 100.0, 1e-9);
    size_t smallest = 0;
    for (size_t i = 0; i + 1 < s.size(); ++i) {
        if (ArcStep(s, i) < ArcStep(s, smallest))
            smallest = i;
    }
    // The shortest step must start within the first 1 % of the chord.
    EXPECT_LT(s[smallest].first, 0.01);
}

TEST(Repanel, ADoubledPointStaysAsOneNodeMore)
{
    CProfilo p = ShapeAirfoil("naca2412");
    // A corner on the upper surface near 30 % of the chord.
    const int at = p.m_upper.GetSize() / 2;
    // A copy, so the original coordinates are still at hand for the comparison after Repanel has
    // rewritten the surface.
    const CPoint2D corner = *p.m_upper.GetAt(at);
    p.m_upper.InsertAt(at, corner);
    ASSERT_TRUE(RepanelDefault(p, 160));
    const std::vector<XY> s = Sequence(p);
    // The 160 nodes asked for, plus one for the doubled point.
    EXPECT_EQ(s.size(), 161u);
    bool kept = false;
    for (const XY& q : s)
        kept = kept || (std::fabs(q.first - corner.x / 100.0) < 1e-12 && std::fabs(q.second - corner.y / 100.0) < 1e-12);
    EXPECT_TRUE(kept);
}

TEST(Repanel, NoCurvatureWeightSpacesNodesEvenlyButTheEndPanels)
{
    CProfilo p = ShapeAirfoil("naca0012");
    ASSERT_TRUE(p.Repanel(100, 0.0f, 0.15f, 0.2f, 1.0f, 1.0f, 1.0f, 1.0f));
    const std::vector<XY> s = Sequence(p);
    ASSERT_EQ(s.size(), 100u);
    // Straight steps measure arcs: compare them away from the curved nose.
    const double mid = ArcStep(s, 25);
    // 100 nodes make 99 steps, 0 to 98. The bounds leave out the first and last, which are the
    // shortened end panels measured below.
    for (size_t i = 1; i + 2 < s.size(); ++i) {
        if (s[i].first > 0.05) {
            EXPECT_NEAR(ArcStep(s, i) / mid, 1.0, 0.01) << i;
        }
    }
    EXPECT_NEAR(ArcStep(s, 0) / ArcStep(s, 1), 0.667, 0.005);
    EXPECT_NEAR(ArcStep(s, 98) / ArcStep(s, 97), 0.667, 0.005);
}

TEST(Repanel, RefinementRangeDensifiesTheUpperSurfaceThere)
{
    const auto countIn = [](const CProfilo& p) {
        int n = 0;
        for (int i = 0; i < p.m_upper.GetSize(); ++i)
            n += p.m_upper.GetAt(i)->x > 20.0 && p.m_upper.GetAt(i)->x < 40.0;
        return n;
    };
    CProfilo plain = ShapeAirfoil("naca2412");
    CProfilo refined = plain;
    ASSERT_TRUE(RepanelDefault(plain, 160));
    // Same node count as the plain run, so the extra nodes between 20 and 40 % have to come from
    // elsewhere on the airfoil.
    ASSERT_TRUE(refined.Repanel(160, 1.0f, 0.15f, 0.2f, 0.2f, 0.4f, 1.0f, 1.0f));
    EXPECT_GT(countIn(refined), countIn(plain));
}

TEST(Repanel, ResampleWithoutSplineBelowTheFactorChangesNothing)
{
    CProfilo p;
    for (int i = 0; i < 100; ++i) {
        p.m_upper.AddXY(i, std::sin(i * 0.03));
        p.m_lower.AddXY(i, -std::sin(i * 0.03));
    }
    const std::vector<XY> upper = Points(p.m_upper);
    ASSERT_TRUE(p.Resample(130, false));
    // Compared without a tolerance: the points must be untouched, not merely close.
    EXPECT_EQ(Points(p.m_upper), upper);
    EXPECT_EQ(p.m_lower.GetSize(), 100);
}

TEST(Repanel, BadBuffersAreRefusedWithAMessageAndNothingChanged)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        std::vector<XY> points;
        int count = 0;
    };
    std::vector<XY> many;
    // The angle ends at 602 * 0.0104 = 6.26, just short of a full turn, so no point repeats and
    // the number of points is what gets this case refused.
    for (int i = 0; i < 603; ++i)
        many.emplace_back(std::cos(i * 0.0104), std::sin(i * 0.0104) * 0.1);
    // In order: too few points, no length at all, too many points, a NaN, coordinates whose
    // difference of 2e308 overflows to infinity, and a sound shape with too many nodes asked for.
    // A count of 0 keeps the node count from Initialize.
    const std::vector<Case> cases = {
        {{{1, 0}, {0, 0}}, 0},
        {{{0.5, 0.5}, {0.5, 0.5}, {0.5, 0.5}, {0.5, 0.5}}, 0},
        {many, 0},
        {{{1, 0}, {0.5, nan}, {0, 0}, {0.5, -0.05}, {1, 0}}, 0},
        {{{1, 0}, {0.5, 1e308}, {0, 0}, {0.5, -1e308}, {1, 0}}, 0},
        {{{1, 0}, {0.5, 0.06}, {0, 0}, {0.5, -0.04}, {1, 0}}, 400},
    };
    for (size_t k = 0; k < cases.size(); ++k) {
        CRecordingReporter reporter;
        CScopedReporter scope(reporter);
        auto design = std::make_unique<CFoilDesign>();
        design->Initialize();
        for (const XY& q : cases[k].points)
            design->m_buffer.Add(q.first, q.second);
        // A marker point: if a refused run had cleared or refilled the current airfoil, its count
        // would no longer be 1.
        design->m_current.Add(0.25, 0.25);
        if (cases[k].count > 0)
            design->m_nodeCount = cases[k].count;
        EXPECT_FALSE(design->PanGen()) << k;
        EXPECT_EQ(reporter.messages.size(), 1u) << k;
        EXPECT_EQ(design->m_current.n, 1) << k;
    }
}

TEST(Repanel, AnAirfoilThatCannotBeRepanelledStaysAsItWas)
{
    CRecordingReporter reporter;
    CScopedReporter scope(reporter);
    // All six points coincide, so the outline has no arc length to spread nodes over.
    CProfilo p = MakeAirfoil({{50, 5}, {50, 5}, {50, 5}}, {{50, 5}, {50, 5}, {50, 5}});
    EXPECT_FALSE(RepanelDefault(p, 160));
    EXPECT_EQ(Points(p.m_upper), (std::vector<XY>{{50, 5}, {50, 5}, {50, 5}}));
    EXPECT_EQ(reporter.messages.size(), 1u);
}
