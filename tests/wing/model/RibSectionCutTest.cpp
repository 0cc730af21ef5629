/*
 * Takes rib sections from an airfoil to a finished rib: the points are loaded and resampled, the
 * outline is built, cuts are taken off it stage by stage, and holes come last. Each stage starts
 * from the result of the one before, so the stages have to run in order, and the tests compare
 * areas: a stage should equal its predecessor less the overlap with its own cuts. Other tests fill
 * the points by hand and skip loading, to give interpolation, scaling and trailing-edge changes
 * sides with known numbers. The fake panel supplies the point count and the interpolation
 * settings.
 */
#include "wing/model/HoleBlocking.h"
#include "wing/model/HoleWebChecks.h"
#include "wing/model/RibFixture.h"

#include "core/ProgramOptions.h"
#include "geomlib/gk_intersection.h"
#include "geomlib/gk_list.h"
#include "geomlib/gk_pline.h"
#include "geomlib/gk_pline_intersect.h"
#include "geomlib/gk_record.h"
#include "geomlib/gk_span_intersect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace ribfixture;

// Builds a symmetric airfoil of 12 % thickness on a chord of 100 from the NACA four-digit formula,
// both sides running from nose to tail. The cosine spacing crowds the points at the two ends. The
// five coefficients sum to zero at x = 100, so the trailing edge closes. perSide has to be at
// least 2, because the spacing divides by perSide - 1.
CProfilo MakeAirfoil(int perSide)
{
    CProfilo airfoil;
    airfoil.m_name = "small";
    for (int i = 0; i < perSide; ++i) {
        const double x = 100.0 * (1.0 - std::cos(M_PI * i / (perSide - 1))) / 2.0;
        const double t = 0.6 * (0.2969 * std::sqrt(x / 100) - 0.126 * x / 100 - 0.3516 * std::pow(x / 100, 2) +
                                0.2843 * std::pow(x / 100, 3) - 0.1036 * std::pow(x / 100, 4));
        airfoil.m_upper.AddXY(x, 100.0 * t, 1);
        airfoil.m_lower.AddXY(x, -100.0 * t, 1);
    }
    airfoil.ComputeThicknessCamber();
    return airfoil;
}

// A span along the rib: from, to.
struct SpanValue
{
    double from;
    double to;
    // Compares the doubles exactly, so expected spans have to be computed by the same arithmetic
    // as the ones under test.
    bool operator==(const SpanValue&) const = default;
};

// Copies the points out by value, so that two arrays can be compared element by element.
std::vector<CPoint2D> Points(const CPointArray& points)
{
    std::vector<CPoint2D> out;
    for (int i = 0; i < points.GetSize(); ++i)
        out.push_back(*points.GetAt(i));
    return out;
}

// Gives each test a panel that outlives the sections the test declares, since a section works with
// the panel it was given. Settings such as pointCount have to be changed before Load, which
// resamples the airfoil to them.
class RibSectionTest : public ::testing::Test
{
protected:
    // A section of the test file at the chord, its outline built.
    bool Load(CRibSection& section, const char* file, double chord = kChord)
    {
        // This airfoil is gone when Load returns, so everything the tests read later comes from
        // the section's own points and curves.
        CProfilo airfoil;
        if (!ImportAirfoil(DataFile(file), airfoil))
            return false;
        // The panel has to be set first: LoadAirfoil returns 0 for a section without one.
        section.SetPanel(&m_panel);
        return section.LoadAirfoil(airfoil, chord, 0.0) && section.BuildSurfaceCurves() &&
               section.BuildOutline();
    }

    FakePanel m_panel;
};

// Owns a list of intersection records and frees each record along with the list. Copying is
// deleted because two owners would free the same list twice. Records() returns the records by
// value, so its result stays usable after the list is gone.
struct HitList {
    GK_LIST* list = gk_list_new();
    HitList() = default;
    HitList(const HitList&) = delete;
    HitList& operator=(const HitList&) = delete;
    ~HitList() { gk_list_free(list, [](void* hit) { gk_intersection_free(static_cast<GK_INTERSECTION*>(hit)); }); }
    std::vector<GK_INTERSECTION> Records() const
    {
        std::vector<GK_INTERSECTION> out;
        for (const GK_NODE* n = list->first; n; n = n->next)
            out.push_back(*static_cast<const GK_INTERSECTION*>(n->data));
        return out;
    }
};

// The line's hits with every span of the polyline tried alone, kept as the
// polyline routine keeps them.
std::vector<GK_INTERSECTION> HitsSpanBySpan(const GK_PLINE* pline, const GK_LINE& line)
{
    HitList hits;
    int n = 0;
    GK_ARC span{};
    // The loop has no count of its own: it ends when there is no span j left to copy.
    for (int32_t j = 0; gk_pline_span_copy(pline, j, &span); ++j) {
        // Two places are enough, since a straight line meets an arc or a straight span in at most
        // two points.
        double ts[2], tl[2];
        GK_POINT p[2];
        int32_t m[2];
        const int found = gk_span_intersect_line(&span, &line, ts, tl, p, m);
        // The position along the polyline is the span's index plus the place within the span, so
        // span 3 at 0.25 becomes 3.25. A line through a vertex can be reported by both spans that
        // meet there, which is why the hits go through the unique add and not straight into the
        // list.
        for (int k = 0; k < found; ++k)
            n += gk_isect_add_unique(j + ts[k], j, tl[k], 1, &p[k], m[k], n, hits.list);
    }
    return hits.Records();
}

// Verticals across every outline of a cut rib find what its spans find one
// at a time, bit for bit; airfoils at the default and at 2,000 points a side.
TEST_F(RibSectionTest, VerticalsAcrossARibFindWhatEachSpanFindsAlone)
{
    for (const char* file : {"airfoil-shapes/naca0012.dat", "airfoil-shapes/naca2412.dat"}) {
        for (int points : {250, 2000}) {
            SCOPED_TRACE(std::string(file) + " at " + std::to_string(points));
            m_panel.pointCount = points;
            CRibSection section;
            ASSERT_TRUE(Load(section, file));
            CAlleggSettings holes;
            SetStandardHoles(holes);
            ASSERT_TRUE(CutStandardRib(section, holes));
            CRibStageSet& set = section.StageSet();
            // The regions come from different points of the cutting: the bare outline, the outline
            // after the sheeting and after the trailing edge, and the final pieces with their
            // holes.
            std::vector<CTLXCurve*> regions{&section.m_Outline, &set.m_OutlineAfterSheetings,
                                            &set.m_OutlineAfterTE};
            for (int i = 0; i < section.m_ListWithHoles.GetCount(); ++i)
                regions.push_back(section.m_ListWithHoles.GetItem(i));
            int boundaries = 0;
            int crossings = 0;
            for (CTLXCurve* region : regions) {
                // The outer boundary, then the holes.
                std::vector<const GK_CURVE*> records{region->GetGeometry(0)};
                for (int b = 0; b < region->GetRegionBoundaryCount(); ++b)
                    records.push_back(region->GetRegionBoundary(b)->GetGeometry(1));
                for (const GK_CURVE* record : records) {
                    // Only polyline boundaries can be split into spans for the comparison, so
                    // other records are passed over; the boundary count after the loops shows that
                    // enough were examined.
                    if (!record || record->tag != GK_TAG_PLINE)
                        continue;
                    const auto* pline = static_cast<const GK_PLINE*>(record->data);
                    ++boundaries;
                    // Gives 275 verticals, from -0.5 to 199.794. The first passes ahead of the
                    // nose, so a line without hits is covered too, and the uneven step keeps the
                    // lines from falling at regular places along the chord.
                    for (double x = -0.5; x <= kChord + 0.5; x += 0.731) {
                        // Reaches from -60 to 60, well past a rib about 24 mm thick, so the line's
                        // ends do not limit the hits.
                        const GK_LINE line{{x, -60.0}, {x, 60.0}};
                        HitList hits;
                        gk_pline_line_intersect(pline, &line, hits.list);
                        const std::vector<GK_INTERSECTION> got = hits.Records();
                        const std::vector<GK_INTERSECTION> want = HitsSpanBySpan(pline, line);
                        // Has to stop the test on a mismatch, because the loop below indexes both
                        // lists by the same k.
                        ASSERT_EQ(got.size(), want.size()) << x;
                        crossings += int(got.size());
                        for (size_t k = 0; k < got.size(); ++k) {
                            // The comparison is exact on purpose: a tolerance would hide a routine
                            // that computes its hits differently from the single spans.
                            EXPECT_EQ(got[k].point.x, want[k].point.x) << x;
                            EXPECT_EQ(got[k].point.y, want[k].point.y) << x;
                            EXPECT_EQ(got[k].first.t, want[k].first.t) << x;
                            EXPECT_EQ(got[k].kind, want[k].kind) << x;
                        }
                    }
                }
            }
            // Holes add inner boundaries; every vertical over the chord crosses.
            EXPECT_GT(boundaries, 3 + section.m_ListWithHoles.GetCount());
            // Two empty results agree as well, so without this check the comparison could pass
            // without having compared a single hit.
            EXPECT_GT(crossings, 0);
        }
    }
}

TEST_F(RibSectionTest, LoadingResamplesAWorkingCopyToTheProjectsPointCount)
{
    for (int type : {0, 1}) {
        m_panel.interpolationType = type;
        // Twelve points a side are far fewer than the panel's 250, so the sizes below can only
        // come from resampling.
        const CProfilo airfoil = MakeAirfoil(12);
        const CProfilo before(airfoil);
        CRibSection section;
        section.SetPanel(&m_panel);
        ASSERT_EQ(section.LoadAirfoil(airfoil, 180.0, 0.25), 1) << type;
        EXPECT_EQ(section.m_UpperPoints.GetSize(), 250) << type;
        EXPECT_EQ(section.m_LowerPoints.GetSize(), 250) << type;
        EXPECT_EQ(section.m_Loaded, 1);
        // The last argument of LoadAirfoil is a fraction of the panel's length counted from its
        // root station: 0 + 0.25 * 1000 = 250.
        EXPECT_DOUBLE_EQ(section.m_StationMM, 250.0);
        const std::vector<CPoint2D> upper = Points(airfoil.m_upper);
        const std::vector<CPoint2D> upperBefore = Points(before.m_upper);
        ASSERT_EQ(upper.size(), upperBefore.size()) << "the airfoil given is not repanelled";
        for (size_t i = 0; i < upper.size(); ++i)
            EXPECT_TRUE(upper[i].x == upperBefore[i].x && upper[i].y == upperBefore[i].y) << i;
        CBoundingBox box;
        section.BuildOutline();
        section.m_Outline.GetExtents(box);
        EXPECT_NEAR(box.left, 0.0, 0.05);
        // The airfoil's own chord is 100, so its points have been scaled by 1.8 to reach 180.
        EXPECT_NEAR(box.right, 180.0, 0.05);
    }
}

TEST_F(RibSectionTest, LoadingRefusesWhatCannotBeASection)
{
    CRibSection noPanel;
    EXPECT_EQ(noPanel.LoadAirfoil(MakeAirfoil(40), 200.0, 0.0), 0);

    CRibSection section;
    section.SetPanel(&m_panel);
    CProfilo unnamed = MakeAirfoil(40);
    unnamed.m_name = "";
    // An airfoil without a name is not an error: the call returns 1 but loads nothing. A caller
    // that needs a usable section therefore has to look at m_Loaded and not only at the result.
    EXPECT_EQ(section.LoadAirfoil(unnamed, 200.0, 0.0), 1);
    EXPECT_EQ(section.m_Loaded, 0);

    struct Case
    {
        const char* what;
        CProfilo airfoil;
        double chord;
    };
    std::vector<Case> cases;
    CProfilo two;
    two.m_name = "two";
    two.m_upper.AddXY(0, 0);
    two.m_upper.AddXY(100, 0);
    two.m_lower.AddXY(0, 0);
    cases.push_back({"two points", two, 200.0});
    // All the points coincide, so this airfoil has enough of them but no length that could be
    // scaled to a chord.
    CProfilo equal;
    equal.m_name = "equal";
    for (int i = 0; i < 40; ++i) {
        equal.m_upper.AddXY(50, 5);
        equal.m_lower.AddXY(50, 5);
    }
    cases.push_back({"equal points", equal, 200.0});
    CProfilo notANumber = MakeAirfoil(40);
    // One bad coordinate among eighty points is enough for the whole airfoil to be refused.
    notANumber.m_upper.GetAt(5)->y = std::nan("");
    cases.push_back({"NaN", notANumber, 200.0});
    cases.push_back({"zero chord", MakeAirfoil(40), 0.0});
    cases.push_back({"NaN chord", MakeAirfoil(40), std::nan("")});
    for (Case& c : cases) {
        // A new section for each case, so that m_Loaded cannot carry over from the case before.
        CRibSection refused;
        refused.SetPanel(&m_panel);
        EXPECT_EQ(refused.LoadAirfoil(c.airfoil, c.chord, 0.0), 0) << c.what;
        EXPECT_EQ(refused.m_Loaded, 0) << c.what;
    }
}

TEST_F(RibSectionTest, ASelfCrossingAirfoilGivesARibOrNoneButNoFault)
{
    // The sides swap over in the middle: a figure of eight.
    CProfilo crossing = MakeAirfoil(60);
    // Exchanging only the heights keeps x rising along both sides. From index 30 on the upper side
    // runs below the lower one, so the outline crosses itself once between the nose and the tail.
    for (int i = 30; i < 60; ++i)
        std::swap(crossing.m_upper.GetAt(i)->y, crossing.m_lower.GetAt(i)->y);
    CRibSection section;
    section.SetPanel(&m_panel);
    // Refusing the airfoil at any of these steps is an accepted outcome. The checks below apply
    // only when an outline was made.
    if (!section.LoadAirfoil(crossing, kChord, 0.0) || !section.BuildSurfaceCurves() ||
        !section.BuildOutline())
        return;
    EXPECT_TRUE(std::isfinite(section.m_Outline.GetArea()));
    CAlleggSettings holes;
    SetStandardHoles(holes);
    // The result is not checked, as a crossed outline may fail at some stage; whatever pieces come
    // out must still have finite areas.
    CutStandardRib(section, holes);
    for (int i = 0; i < section.m_ListWithHoles.GetCount(); ++i)
        EXPECT_TRUE(std::isfinite(section.m_ListWithHoles.GetItem(i)->GetArea())) << i;
}

TEST_F(RibSectionTest, InterpolationNeedsEqualCountsAndBlendsTheThickness)
{
    CRibSection root, tip, mid;
    for (CRibSection* s : {&root, &tip, &mid})
        s->SetPanel(&m_panel);
    // Fills both sides with a half sine whose greatest thickness lies in the middle. With an odd
    // count such as 261 there is a point exactly there, index 130, so the greatest thickness is
    // the given number itself and the blends below can be checked to 1e-9.
    const auto fill = [](CRibSection& s, int upper, double thickness, double chord) {
        s.m_UpperPoints.RemoveAll();
        s.m_LowerPoints.RemoveAll();
        for (int i = 0; i < upper; ++i) {
            const double x = chord * i / (upper - 1);
            const double h = thickness / 2.0 * std::sin(M_PI * i / (upper - 1));
            s.m_UpperPoints.AddXY(x, h);
            s.m_LowerPoints.AddXY(x, -h);
        }
        s.m_ChordMM = chord;
        // Sections filled by hand do not pass through LoadAirfoil, so the flag is set here;
        // InterpolateSections refuses a root or tip without it.
        s.m_Loaded = 1;
    };
    fill(root, 260, 30.0, 200.0);
    fill(tip, 262, 20.0, 200.0);
    root.m_StationMM = 0.0;
    tip.m_StationMM = 1000.0;
    // The station and the chord of the section in between are inputs that the caller sets before
    // interpolating. Half way from 0 to 1000, thicknesses of 30 and 20 should blend to 25.
    mid.m_StationMM = 500.0;
    mid.m_ChordMM = 200.0;
    // The sides are blended point by point, so 260 points against 262 have no partners and the
    // call fails, leaving the section not loaded.
    EXPECT_EQ(mid.InterpolateSections(root, tip), 0);
    EXPECT_EQ(mid.m_Loaded, 0);

    fill(root, 261, 30.0, 200.0);
    fill(tip, 261, 20.0, 200.0);
    m_panel.thicknessTransition = 2;
    ASSERT_EQ(mid.InterpolateSections(root, tip), 1);
    EXPECT_NEAR(mid.GetMaxThicknessByPairs(), 25.0, 1e-9);

    m_panel.thicknessTransition = 0;  // by chord: equal chords keep the blend
    ASSERT_EQ(mid.InterpolateSections(root, tip), 1);
    EXPECT_NEAR(mid.GetMaxThicknessByPairs(), 25.0, 1e-9);

    tip.m_StationMM = root.m_StationMM;  // no reach: the root's shape, no division by zero
    ASSERT_EQ(mid.InterpolateSections(root, tip), 1);
    EXPECT_NEAR(mid.GetMaxThicknessByPairs(), 30.0, 1e-9);

    // Everything else about the root is still valid, so the refusal comes from the flag alone.
    root.m_Loaded = 0;
    EXPECT_EQ(mid.InterpolateSections(root, tip), 0);
}

// Root and tip sections of the thicknesses at the chords, 261 points a side.
void FillSection(CRibSection& s, double thickness, double chord, double station)
{
    s.m_UpperPoints.RemoveAll();
    s.m_LowerPoints.RemoveAll();
    for (int i = 0; i < 261; ++i) {
        // Index 130 of 260 is the top of the sine, so the greatest thickness equals the argument
        // without rounding from the sampling.
        const double h = thickness / 2.0 * std::sin(M_PI * i / 260.0);
        s.m_UpperPoints.AddXY(chord * i / 260.0, h);
        s.m_LowerPoints.AddXY(chord * i / 260.0, -h);
    }
    s.m_ChordMM = chord;
    s.m_StationMM = station;
    s.m_Loaded = 1;
}

// By chord, the thickness follows the chord's place between the root's and
// the tip's, whatever the station, and goes on in line beyond them (a
// curved edge); where that line falls below no thickness the section fails
// instead of taking its sides swapped over. Equal chords keep the blend.
TEST_F(RibSectionTest, ThicknessByChordFollowsTheChordsPlace)
{
    struct Case
    {
        const char* what;
        double tipChord;
        double chord;
        int loaded;
        double thickness;
    };
    // The root is 30 thick at chord 200 and the tip 20 thick. With a tip chord of 100, each mm of
    // chord is worth 0.1 mm of thickness: 150 gives 25, 250 gives 35 and 20 gives 12. With a tip
    // chord of 190 each mm is worth 1 mm: 220 gives 50, while 150 would give -20 and is refused.
    // Equal chords offer no such line, so the station decides: a quarter of the way gives 30 -
    // 0.25 * 10 = 27.5.
    const Case cases[] = {
        {"midway in chord, a quarter in station", 100.0, 150.0, 1, 25.0},
        {"the tip's chord", 100.0, 100.0, 1, 20.0},
        {"beyond the root's chord", 100.0, 250.0, 1, 35.0},
        {"below the tip's chord", 100.0, 20.0, 1, 12.0},
        {"beyond nearly equal chords", 190.0, 220.0, 1, 50.0},
        {"below nearly equal chords, thickness below none", 190.0, 150.0, 0, 0.0},
        {"equal chords", 200.0, 200.0, 1, 27.5},
    };
    m_panel.thicknessTransition = 0;
    for (const Case& c : cases) {
        CRibSection root, tip, rib;
        for (CRibSection* s : {&root, &tip, &rib})
            s->SetPanel(&m_panel);
        FillSection(root, 30.0, 200.0, 0.0);
        FillSection(tip, 20.0, c.tipChord, 1000.0);
        // A quarter of the span for each case, so a thickness taken from the station would show as
        // 27.5 where the chord should decide.
        rib.m_StationMM = 250.0;
        rib.m_ChordMM = c.chord;
        ASSERT_EQ(rib.InterpolateSections(root, tip), c.loaded) << c.what;
        EXPECT_EQ(rib.m_Loaded, c.loaded) << c.what;
        // Checked for the refused case too: there the points already reach the rib's chord
        // although m_Loaded is 0, so the presence of points does not mean that the section can be
        // used.
        EXPECT_NEAR(rib.m_UpperPoints.GetAt(260)->x, c.chord, 1e-9) << c.what;
        if (c.loaded) {
            EXPECT_NEAR(rib.GetMaxThicknessByPairs(), c.thickness, 1e-9) << c.what;
        }
    }
}

// A thickness that is none, negative or not a number is refused and leaves
// the sides as they were: scaled to it they would flatten or swap over.
TEST_F(RibSectionTest, ScalingRefusesATargetOfNoThickness)
{
    // Infinity belongs with the others: it passes a plain test for being greater than zero, yet no
    // scale factor can be made from it.
    for (double target : {0.0, -5.0, std::nan(""), HUGE_VAL}) {
        CRibSection section;
        FillSection(section, 24.0, 200.0, 0.0);
        EXPECT_EQ(section.ScaleThicknessTo(target), 0) << target;
        EXPECT_NEAR(section.GetMaxThicknessByPairs(), 24.0, 1e-12) << target;
        // The upper side stands at +12 here, so its sign shows that the sides have not changed
        // places.
        EXPECT_GT(section.m_UpperPoints.GetAt(130)->y, 0.0) << target;
    }
}

// An airfoil whose trailing edge ends crossed (the upper point below the
// lower one) is loaded with both ends at their mean height.
TEST_F(RibSectionTest, ACrossedTrailingEdgeMeetsAtItsMeanHeight)
{
    CProfilo airfoil = MakeAirfoil(40);
    // The ends cross by 1.0 on a chord of 100 and their mean height is (-0.4 + 0.6) / 2 = 0.1,
    // which becomes 0.2 at the chord of 200.
    airfoil.m_upper.GetAt(39)->y = -0.4;
    airfoil.m_lower.GetAt(39)->y = 0.6;
    CRibSection section;
    section.SetPanel(&m_panel);
    ASSERT_EQ(section.LoadAirfoil(airfoil, kChord, 0.0), 1);
    const CPoint2D& upper = *section.m_UpperPoints.GetAt(section.m_UpperPoints.GetSize() - 1);
    const CPoint2D& lower = *section.m_LowerPoints.GetAt(section.m_LowerPoints.GetSize() - 1);
    EXPECT_NEAR(upper.y, lower.y, 1e-9);
    EXPECT_NEAR(upper.y, 0.1 * kChord / 100.0, 0.02);
    ASSERT_EQ(section.BuildSurfaceCurves(), 1);
    ASSERT_EQ(section.BuildOutline(), 1);
}

TEST_F(RibSectionTest, ThicknessAndTrailingEdgeChanges)
{
    CRibSection section;
    // An empty section gives 0.0 from GetMaxThickness but -1.0 from GetMaxThicknessByPairs, so the
    // two cannot be exchanged where a section may have no points.
    EXPECT_DOUBLE_EQ(section.GetMaxThickness(), 0.0);
    EXPECT_EQ(section.GetMaxThicknessByPairs(), -1.0);
    for (int i = 0; i < 100; ++i) {
        const double x = 2.0 * i;
        // The sine vanishes at the last point, so only the ramp is left there: 0.5 on each side, a
        // trailing edge 1.0 thick.
        const double h = 10.0 * std::sin(M_PI * i / 99.0) + 0.5 * i / 99.0;
        section.m_UpperPoints.AddXY(x, h);
        section.m_LowerPoints.AddXY(x, -h);
    }
    const double thickest = section.GetMaxThicknessByPairs();
    const double y60 = section.m_UpperPoints.GetAt(60)->y;
    ASSERT_EQ(section.ScaleThicknessTo(15.0), 1);
    EXPECT_NEAR(section.GetMaxThicknessByPairs(), 15.0, 1e-9);
    // Each height is multiplied by the same factor, 15 over the old greatest thickness, so the
    // section keeps its shape.
    EXPECT_NEAR(section.m_UpperPoints.GetAt(60)->y, y60 * 15.0 / thickest, 1e-12);
    // Read after the scaling, which has thinned the trailing edge along with the rest.
    const double before = section.m_UpperPoints.GetAt(99)->y - section.m_LowerPoints.GetAt(99)->y;
    // Point 65 lies at x = 130 of 198, just ahead of the two thirds at 132, and so just ahead of
    // where the change may begin.
    const double front = section.m_UpperPoints.GetAt(65)->y;
    ASSERT_EQ(section.SetTrailingEdgeThickness(before + 2.0), 1);
    EXPECT_NEAR(section.m_UpperPoints.GetAt(99)->y - section.m_LowerPoints.GetAt(99)->y, before + 2.0, 1e-9);
    EXPECT_DOUBLE_EQ(section.m_UpperPoints.GetAt(65)->y, front) << "the front two thirds stay";

    CRibSection open;
    open.m_UpperPoints.AddXY(0, 0);
    open.m_UpperPoints.AddXY(10, -1);
    open.m_LowerPoints.AddXY(0, 0);
    open.m_LowerPoints.AddXY(10, 1);
    EXPECT_EQ(open.SetTrailingEdgeThickness(0.5), 0) << "upper below lower";
}

// The trailing edge opens or closes to any thickness down to none; one
// below none, or not a number, is refused and leaves the ends as they were
// rather than crossing them.
TEST_F(RibSectionTest, TheTrailingEdgeTakesNoThicknessBelowNone)
{
    struct Case
    {
        double target;
        int result;
        double thickness;
    };
    // The section built below has a trailing edge 1.0 thick, so a refused target is expected to
    // leave 1.0 in place. Zero is still accepted: it closes the edge without crossing it.
    const Case cases[] = {
        {3.0, 1, 3.0}, {0.0, 1, 0.0}, {-2.0, 0, 1.0}, {std::nan(""), 0, 1.0},
    };
    for (const Case& c : cases) {
        CRibSection section;
        for (int i = 0; i < 100; ++i) {
            const double h = 10.0 * std::sin(M_PI * i / 99.0) + 0.5 * i / 99.0;
            section.m_UpperPoints.AddXY(2.0 * i, h);
            section.m_LowerPoints.AddXY(2.0 * i, -h);
        }
        EXPECT_EQ(section.SetTrailingEdgeThickness(c.target), c.result) << c.target;
        EXPECT_NEAR(section.m_UpperPoints.GetAt(99)->y - section.m_LowerPoints.GetAt(99)->y, c.thickness,
                    1e-9)
            << c.target;
    }
}

TEST_F(RibSectionTest, Naca0012OutlineIsACounterClockwiseRegionOfItsArea)
{
    CRibSection section;
    ASSERT_TRUE(Load(section, "airfoil-shapes/naca0012.dat"));
    ASSERT_EQ(section.m_Outline.GetKind(), CTLXCurve::kRegion);
    EXPECT_TRUE(section.m_Outline.IsClosed());
    EXPECT_NEAR(std::fabs(section.m_Outline.GetArea()), 3267.9, 3267.9 * 0.002);
    // The first ring is the outer boundary. Its signed area tells the direction, negative for
    // counter-clockwise, while the region's own area is compared without its sign.
    const CPointArray vertices = Rings(section.m_Outline)[0];
    EXPECT_LT(vertices.GetArea(), 0.0) << "counter-clockwise";
    EXPECT_EQ(section.m_Outline.GetFillColor(), 40);
    EXPECT_EQ(section.m_Outline.GetFillTransparency(), 0);
    // A NACA four-digit section is thickest at 30 % of its chord, here 60 mm, and 12 % of 200
    // makes that thickness 24 mm.
    EXPECT_NEAR(section.m_MaxThicknessX, 0.3 * kChord, 3.0);
    EXPECT_NEAR(section.GetMaxThickness(), 24.0, 0.05);

    CRibSection phantom;
    // Has to be set before Load, because Load builds the outline and the transparency is given to
    // it there.
    phantom.m_PHANTOM = 1;
    ASSERT_TRUE(Load(phantom, "airfoil-shapes/naca0012.dat"));
    EXPECT_EQ(phantom.m_Outline.GetFillTransparency(), 75);
}

// Sides given the wrong way up (the upper one below) still make a
// counter-clockwise outline of the same area.
TEST_F(RibSectionTest, SwappedSidesStillGiveACounterClockwiseOutline)
{
    CRibSection section;
    ASSERT_TRUE(Load(section, "airfoil-shapes/naca2412.dat"));
    const double area = std::fabs(section.m_Outline.GetArea());
    CRibSection swapped;
    // This section has no panel and no curves of its own: BuildOutline needs only the two sets of
    // points.
    swapped.m_UpperPoints = section.m_LowerPoints;
    swapped.m_LowerPoints = section.m_UpperPoints;
    ASSERT_EQ(swapped.BuildOutline(), 1);
    EXPECT_LT(Rings(swapped.m_Outline)[0].GetArea(), 0.0) << "counter-clockwise";
    // The simplification fits its spans from the other end: within its
    // tolerance along the perimeter.
    EXPECT_NEAR(std::fabs(swapped.m_Outline.GetArea()), area, 2.0 * kChord * g_WingOptions.m_TollMM);
}

TEST_F(RibSectionTest, Naca2412HasItsCamberAndThickness)
{
    CRibSection section;
    ASSERT_TRUE(Load(section, "airfoil-shapes/naca2412.dat"));
    EXPECT_NEAR(section.ThicknessAtX(0.3 * kChord), 24.0, 0.3);
    // The digits 24 stand for a camber of 2 % at 40 % of the chord: 4 mm at x = 80. The mean line
    // therefore rises at 20 and falls at 150.
    EXPECT_NEAR(section.MeanLineHeightAtX(0.4 * kChord), 4.0, 0.4) << "the mean of equal-index pairs";
    EXPECT_GT(section.MeanLineSlopeAtX(20.0), 0.0);
    EXPECT_LT(section.MeanLineSlopeAtX(150.0), 0.0);
}

TEST_F(RibSectionTest, HalfRibCutsStageZeroAtItsLength)
{
    CRibSection section;
    section.m_HALF_RIB = 1;
    ASSERT_TRUE(Load(section, "airfoil-shapes/naca0012.dat"));
    section.m_RibLengthMM = kChord;
    ASSERT_EQ(section.FillAirfoilStage(), 1);
    CBoundingBox box;
    section.m_Plain.m_AirfoilOutline.GetExtents(box);
    // In mode 0 the half rib ends behind the thickest point by a twentieth of 200 mm: 10 plus
    // about 60 gives an end near x = 70.
    EXPECT_NEAR(box.right, 0.05 * kChord + section.m_MaxThicknessX, 0.01) << "mode 0";

    section.m_ModoHalfRib = 1;
    section.m_RibLengthMM = 250.0;
    // The stage is filled again from the full outline and not from the shortened one left by the
    // first call, which is why the right edge is back at the chord.
    ASSERT_EQ(section.FillAirfoilStage(), 1) << "beyond the outline: nothing cut";
    section.m_Plain.m_AirfoilOutline.GetExtents(box);
    EXPECT_NEAR(box.right, kChord, 0.05);
}

// The standard rib of a symmetric and of a cambered section.
class StandardRib : public RibSectionTest, public ::testing::WithParamInterface<const char*>
{
protected:
    // Loads, sets up and cuts one rib for each parameter, so each test below starts from a
    // finished rib. A failed assertion here keeps the test body from running on a rib that is only
    // partly cut.
    void SetUp() override
    {
        ASSERT_TRUE(Load(m_section, GetParam()));
        SetStandardHoles(m_holes);
        ASSERT_EQ(CutStandardRib(m_section, m_holes), 1);
    }

    CRibSection m_section;
    CAlleggSettings m_holes;
};

INSTANTIATE_TEST_SUITE_P(NacaSections, StandardRib,
                         ::testing::Values("airfoil-shapes/naca0012.dat", "airfoil-shapes/naca2412.dat"));

TEST_P(StandardRib, EachStageLosesOnlyItsOverlapWithTheCuts)
{
    CRibSection& s = m_section;
    CRibStageSet& set = s.m_Plain;
    struct Step
    {
        CTLXCurve* previous;
        CTLXCurve* stage;
        CTLXCurves* cuts;
    };
    // The steps are chained, with each one's result as the next one's starting region. The overlap
    // is measured against that region and not against the bare outline, so material already
    // removed by an earlier cut is not subtracted twice.
    for (const Step& step : {Step{&s.m_Outline, &set.m_OutlineAfterSheetings, &s.m_SheetingCuts},
                             Step{&set.m_OutlineAfterSheetings, &set.m_OutlineAfterLE, &s.m_LECuts},
                             Step{&set.m_OutlineAfterLE, &set.m_OutlineAfterTE, &s.m_TECuts}}) {
        EXPECT_NEAR(Area(*step.stage), Area(*step.previous) - OverlapArea(*step.previous, *step.cuts), 0.05);
        EXPECT_EQ(step.stage->GetFillColor(), 40);
    }
    EXPECT_NEAR(Area(set.m_ListAfterSpars), Area(set.m_OutlineAfterTE) - OverlapArea(set.m_OutlineAfterTE, s.m_SparCuts),
                0.05);
    EXPECT_NEAR(Area(set.m_ListAfterSlots),
                Area(set.m_ListAfterSpars) - OverlapArea(set.m_ListAfterSpars, s.m_SlotCuts), 0.05);
    // The slot runs from 160 to 162 over the whole height, so it separates the tail from the front
    // of the rib.
    EXPECT_EQ(set.m_ListAfterSlots.GetCount(), 2) << "the slot splits the rib";
    EXPECT_NEAR(Area(set.m_ListAfterDecks),
                Area(set.m_ListAfterSlots) - OverlapArea(set.m_ListAfterSlots, s.m_DeckCuts), 0.05);
    for (int i = 0; i < set.m_ListAfterDecks.GetCount(); ++i)
        EXPECT_EQ(set.m_ListAfterDecks.GetItem(i)->GetFillColor(), 40);
}

TEST_P(StandardRib, SheetingLeavesTheOutlineOrItsThicknessInside)
{
    const std::vector<CPointArray> outline = Rings(m_section.m_Outline);
    const std::vector<CPointArray> stage = Rings(m_section.m_Plain.m_OutlineAfterSheetings);
    int inside = 0;
    for (const CPointArray& ring : stage) {
        for (int i = 0; i < ring.GetSize(); ++i) {
            const CPoint2D& p = *ring.GetAt(i);
            // Around the rear end of the sheeting the edge steps from the inner level back to the
            // outline, so points near 70 may lie at neither distance. The first 2 mm at the nose
            // are left out as well.
            if (p.x < 2.0 || p.x > kSheetingEnd - 2.0)
                continue;
            // A ring of a single point has no segments, so only the direction from the point to
            // the outline contributes, and the result is that point's distance from the outline.
            const double d = RingsDistance({[&] { CPointArray one; one.Add(p); return one; }()}, outline);
            const bool onOutline = d < g_WingOptions.m_TollMM;
            const bool atSheeting = std::fabs(d - kSheeting) <= 0.02;
            EXPECT_TRUE(onOutline || atSheeting) << p.x << "," << p.y << " at " << d;
            inside += atSheeting ? 1 : 0;
        }
    }
    // An outline without any sheeting cut would also pass the loop, with each point on the
    // outline; this asks for points that really lie one thickness inside.
    EXPECT_GT(inside, 20);
}

TEST_P(StandardRib, HolesKeepTheirWebsFromOutlinesHolesAndCrossings)
{
    const double t = m_holes.m_ThicknessMM;
    // The tolerance is taken off the web because curves may be simplified by that much, which
    // could bring a hole's edge slightly nearer.
    const double clearance = t - g_WingOptions.m_TollMM;
    CTLXCurves& pieces = m_section.m_Plain.m_ListAfterDecks;
    CTLXCurves holes;
    CollectCutHoles(m_holes, holes);
    ASSERT_GE(holes.GetCount(), 3);
    ExpectHolesKeepWebs(holes, pieces, clearance);
    for (int i = 0; i < holes.GetCount(); ++i) {
        CTLXCurve& hole = *holes.GetItem(i);
        CBoundingBox box;
        hole.GetExtents(box);
        for (int k = 0; k < m_holes.m_MergedSpans.GetSize(); ++k) {
            // A span is stored as a point whose x is its start and whose y is its end. The hole
            // has to lie wholly on one side: for a span of 47..53 and a web of 3 it ends by about
            // 44 or starts from about 56.
            const CPoint2D& span = *m_holes.m_MergedSpans.GetAt(k);
            EXPECT_TRUE(box.right <= span.x - clearance || box.left >= span.y + clearance)
                << "hole " << i << " against span " << span.x << ".." << span.y;
        }
    }
    // The areas balance only if the holes lie wholly within the pieces and do not overlap one
    // another.
    EXPECT_NEAR(Area(m_section.m_ListWithHoles), Area(pieces) - Area(holes), 0.05);
}

// The automatic layout's spans: one per crossing piece that blocks holes,
// the web from the outline's height, the free spans between stage 6's ends;
// without automatic holes nothing is touched.
TEST_P(StandardRib, TheHoleLayoutTakesItsSpansFromTheBlockingPiecesAndStageSix)
{
    CRibSection& s = m_section;
    std::vector<SpanValue> expected;
    // Works out the expected spans from the piece lists themselves and can be run again after a
    // piece has changed. The order of the lists matters, because the vectors are compared in
    // order: the deck at 85..95 comes last although it lies between the two spars.
    const auto blocking = [&] {
        expected.clear();
        for (const CTLXCurves* list : {&s.m_LEPieces, &s.m_TEPieces, &s.m_SparPieces, &s.m_SlotPieces, &s.m_DeckCuts}) {
            for (int i = 0; i < list->GetCount(); ++i) {
                CBoundingBox box;
                list->GetItem(i)->GetExtents(box);
                if (BlocksHoles(*list->GetItem(i)))
                    expected.push_back({box.left, box.right});
            }
        }
    };
    const auto spans = [](const CPointArray& points) {
        std::vector<SpanValue> out;
        for (int i = 0; i < points.GetSize(); ++i)
            out.push_back({points.GetAt(i)->x, points.GetAt(i)->y});
        return out;
    };
    blocking();
    ASSERT_EQ(expected.size(), 4u) << "two spars, the slot and the deck";
    EXPECT_EQ(spans(m_holes.m_BlockedSpans), expected);

    ASSERT_EQ(s.m_DeckCuts.GetCount(), 1);
    // Clears the deck's blocking mark on the piece itself; its cut stays in the list, so only the
    // hole layout changes.
    s.m_DeckCuts.GetItem(0)->GetOwnerState().sevenWords[kBlocksHolesWord] = 0;
    blocking();
    CAlleggSettings holes;
    holes.Assign(m_holes);
    holes.m_THICKNESS_PERC = 1;
    ASSERT_EQ(s.ApplyAutomaticHoles(holes), 1);
    EXPECT_EQ(spans(holes.m_BlockedSpans), expected) << "the deck no longer blocks holes";
    CBoundingBox outline, stageSix;
    s.m_Outline.GetExtents(outline);
    stageSix = s.m_Plain.m_ListAfterDecks.MeasureExtents();
    // As a percentage the web follows the height of the whole outline but does not go below 1 mm,
    // which matters for thin ribs.
    const double t = std::max(outline.Height() * holes.m_ThicknessPerc, 1.0);
    EXPECT_DOUBLE_EQ(holes.m_ThicknessMM, t);
    ASSERT_GT(holes.m_FreeSpans.GetSize(), 0);
    const CPoint2D first = *holes.m_FreeSpans.GetAt(0);
    // The free spans already have the web taken off at both ends. The first runs from the front of
    // stage 6 plus t to the first spar's front face less t, which is 47 - t.
    EXPECT_DOUBLE_EQ(first.x, stageSix.left + t);
    EXPECT_DOUBLE_EQ(first.y, kSpars[0] - kSparWidth / 2.0 - t);
    const CPoint2D last = *holes.m_FreeSpans.GetAt(holes.m_FreeSpans.GetSize() - 1);
    EXPECT_DOUBLE_EQ(last.y, stageSix.right - t);

    // These settings are not switched to automatic, so the call succeeds but leaves the given span
    // and the given shape as they are.
    CAlleggSettings manual;
    manual.m_BlockedSpans.AddXY(1, 2, 1);
    manual.m_Shapes.AddNew()->SetRectangle({100, 0}, 10, 4, 0.0);
    ASSERT_EQ(s.ApplyAutomaticHoles(manual), 1);
    EXPECT_EQ(spans(manual.m_BlockedSpans), (std::vector<SpanValue>{{1, 2}}));
    EXPECT_EQ(manual.m_Shapes.GetSize(), 1);
}

// Stage 7 is stage 6 less the shapes' holes; automatic ones under the least
// single-hole area are left out, the user's are cut whatever their size.
TEST_P(StandardRib, TheHoleCutLeavesOutOnlySmallAutomaticHoles)
{
    const double least = g_WingOptions.m_AreaMinimaSingoloAlleggAutoMMQ;
    // The two rectangles below test the limit only while it lies between 6 and 20 mm², so a
    // changed default stops the test here.
    ASSERT_DOUBLE_EQ(least, 10.0);
    const double stageSix = Area(m_section.m_Plain.m_ListAfterDecks);
    for (const int automatic : {1, 0}) {
        CAlleggSettings holes;
        holes.m_AUTO = automatic;
        holes.m_Shapes.AddNew()->SetRectangle({25, 0}, 2, 3, 0.0);  // 6 mm²
        holes.m_Shapes.AddNew()->SetRectangle({35, 0}, 5, 4, 0.0);  // 20 mm²
        ASSERT_EQ(m_section.ApplyRibHoles(holes), 1);
        // Both passes are measured from stage 6: the second one removes 6 + 20 = 26 from the uncut
        // pieces, not from what the first pass left.
        EXPECT_NEAR(Area(m_section.m_ListWithHoles), stageSix - (automatic ? 20.0 : 26.0), 1e-6)
            << "AUTO " << automatic;
    }
}

TEST_P(StandardRib, ShapesRebuiltAfterTheCutClipToStageSeven)
{
    // The cut is built in a list of its own and then put in place: the
    // shapes must not keep that list, gone with the call, as their clip.
    int clipped = 0;
    for (int i = 0; i < m_holes.m_Shapes.GetSize(); ++i) {
        CAlleggShape& shape = *m_holes.m_Shapes.GetAt(i);
        if (!shape.m_ClipOutlines)
            continue;
        // Compares addresses and not contents: an equal list somewhere else would not do, since
        // the shape keeps the pointer for later rebuilding.
        EXPECT_EQ(shape.m_ClipOutlines, &m_section.m_ListWithHoles) << "shape " << i;
        shape.BuildGeometry();
        ++clipped;
    }
    // Shapes without a clip list are skipped above, so this makes sure that the loop examined
    // some.
    EXPECT_GE(clipped, 3);
}

TEST_F(RibSectionTest, APieceUnderTheLeastAreaIsDropped)
{
    CRibSection section;
    ASSERT_TRUE(Load(section, "airfoil-shapes/naca0012.dat"));
    section.FillAirfoilStage();
    // The lists of these stages are empty, so each one only hands the outline on; they still have
    // to run, as the slot stage reads the result of the spar stage.
    for (int stage = 1; stage <= 4; ++stage)
        ASSERT_EQ(section.CutStage(stage), 1);
    AddBox(section.m_SlotCuts, 185.0, -100.0, 187.0, 100.0);
    ASSERT_EQ(section.CutStage(CRibSection::kStageSlots), 1);
    CTLXCurves tail;
    // Covers everything behind the slot, out past the trailing edge at 200, so the overlap with it
    // is the area of the tail piece.
    AddBox(tail, 187.0, -100.0, 300.0, 100.0);
    const double dropped = OverlapArea(section.m_Plain.m_ListAfterSpars, tail);
    // The tail has to be a real piece and yet smaller than the limit, otherwise the count below
    // would say nothing about dropping it.
    ASSERT_GT(dropped, 1.0);
    ASSERT_LT(dropped, g_WingOptions.m_AreaMinimaDopoClipMMQ);
    EXPECT_EQ(section.m_Plain.m_ListAfterSlots.GetCount(), 1);
    EXPECT_NEAR(Area(section.m_Plain.m_ListAfterSlots),
                Area(section.m_Plain.m_ListAfterSpars) - OverlapArea(section.m_Plain.m_ListAfterSpars, section.m_SlotCuts) -
                    dropped,
                0.05);
}

TEST_F(RibSectionTest, AClearedFlagOrAnEmptyListCopiesThePreviousStage)
{
    CRibSection section;
    ASSERT_TRUE(Load(section, "airfoil-shapes/naca0012.dat"));
    section.FillAirfoilStage();
    AddStandardCuts(section);
    // The two ways to skip a stage: the spars still have cuts but are switched off, while the
    // slots are switched on but have none.
    section.m_AffectingTypes.m_Spars = 0;
    section.m_SlotCuts.RemoveAll();
    for (int stage = 1; stage <= 6; ++stage)
        ASSERT_EQ(section.CutStage(stage), 1);
    CRibStageSet& set = section.m_Plain;
    EXPECT_NEAR(Area(set.m_ListAfterSpars), Area(set.m_OutlineAfterTE), 1e-9);
    EXPECT_NEAR(Area(set.m_ListAfterSlots), Area(set.m_ListAfterSpars), 1e-9);

    // A second pass starts from empty list stages, in both sets.
    section.m_Tilted.m_ListAfterSpars.AddNew()->SetLine({0, 0}, {1, 1}, CTLXCurve::kLine);
    ASSERT_EQ(section.CutStage(CRibSection::kStageSpars), 1);
    EXPECT_EQ(section.m_Tilted.m_ListAfterSpars.GetCount(), 0);
    // One piece and not two: running the stage again replaces the plain list instead of adding to
    // it.
    EXPECT_EQ(set.m_ListAfterSpars.GetCount(), 1);
}

// Each kind's switch governs its own stage alone: with it cleared that
// stage copies the one before, while every other stage of the standard rib
// still loses its cuts.
TEST_F(RibSectionTest, EachKindsSwitchGovernsItsOwnStage)
{
    // Finds the region or list that belongs to a stage number and returns its area, so that a
    // stage can be compared with the one before it whichever of the two holds them. Numbers
    // without a case of their own fall to the deck stage.
    const auto stageArea = [](CRibSection& s, int stage) {
        CRibStageSet& set = s.m_Plain;
        switch (stage) {
        case CRibSection::kStageAirfoil: return Area(set.m_AirfoilOutline);
        case CRibSection::kStageSheetings: return Area(set.m_OutlineAfterSheetings);
        case CRibSection::kStageLeadingEdges: return Area(set.m_OutlineAfterLE);
        case CRibSection::kStageTrailingEdges: return Area(set.m_OutlineAfterTE);
        case CRibSection::kStageSpars: return Area(set.m_ListAfterSpars);
        case CRibSection::kStageSlots: return Area(set.m_ListAfterSlots);
        default: return Area(set.m_ListAfterDecks);
        }
    };
    struct Case
    {
        int stage;
        // A pointer to member lets one loop clear a different switch in each case.
        int CRibAffectingTypes::*flag;
    };
    const Case cases[] = {
        {CRibSection::kStageSheetings, &CRibAffectingTypes::m_Sheetings},
        {CRibSection::kStageLeadingEdges, &CRibAffectingTypes::m_LeadingEdges},
        {CRibSection::kStageTrailingEdges, &CRibAffectingTypes::m_TrailingEdges},
        {CRibSection::kStageSpars, &CRibAffectingTypes::m_Spars},
        {CRibSection::kStageSlots, &CRibAffectingTypes::m_Slots},
        {CRibSection::kStageDecks, &CRibAffectingTypes::m_Decks},
    };
    for (const Case& c : cases) {
        CRibSection section;
        ASSERT_TRUE(Load(section, "airfoil-shapes/naca2412.dat"));
        ASSERT_TRUE(AddStandardCuts(section));
        // The cuts are already in the lists here, so the switch acts when the stage is cut and not
        // when the cuts are added.
        section.m_AffectingTypes.*c.flag = 0;
        ASSERT_EQ(section.FillAirfoilStage(), 1);
        for (int stage = CRibSection::kStageSheetings; stage <= CRibSection::kStageDecks; ++stage) {
            ASSERT_EQ(section.CutStage(stage), 1) << c.stage << " " << stage;
            // Relies on the stage constants being consecutive, with the airfoil stage just before
            // the sheeting.
            const double before = stageArea(section, stage - 1);
            const double after = stageArea(section, stage);
            if (stage == c.stage)
                EXPECT_NEAR(after, before, 1e-9) << "cleared " << c.stage;
            else
                EXPECT_LT(after, before - 1.0) << "cleared " << c.stage << ", stage " << stage;
        }
    }
}

TEST_F(RibSectionTest, ACutOverTheWholeOutlineLeavesTheStageEmpty)
{
    CRibSection section;
    ASSERT_TRUE(Load(section, "airfoil-shapes/naca0012.dat"));
    section.FillAirfoilStage();
    ASSERT_EQ(section.CutStage(CRibSection::kStageSheetings), 1);
    // Reaches past the rib on all sides, which spans 0 to 200 in length and far less than 50 mm in
    // height.
    AddBox(section.m_LECuts, -10.0, -50.0, 250.0, 50.0);
    section.CutStage(CRibSection::kStageLeadingEdges);
    EXPECT_EQ(section.m_Plain.m_OutlineAfterLE.GetKind(), CTLXCurve::kNone) << "not the uncut outline";
    // The empty result has to pass through the stages that follow: the trailing-edge stage starts
    // from no region, and the spar stage still returns 1 but with an empty list.
    section.CutStage(CRibSection::kStageTrailingEdges);
    ASSERT_EQ(section.CutStage(CRibSection::kStageSpars), 1);
    EXPECT_EQ(section.m_Plain.m_ListAfterSpars.GetCount(), 0);
}

// A tilted rib runs the plain stages too: its tilted stages fall back on
// them when they fail. They leave its tilted outlines alone.
TEST_F(RibSectionTest, ATiltedRibCutsItsPlainStagesToo)
{
    CRibSection plain, tilted;
    for (CRibSection* section : {&plain, &tilted}) {
        ASSERT_TRUE(Load(*section, "airfoil-shapes/naca0012.dat"));
        section->FillAirfoilStage();
        AddStandardCuts(*section);
    }
    tilted.m_TiltedSet = 1;
    tilted.m_Tilted.m_AirfoilOutline.CopyFrom(tilted.m_Outline);
    // At half size the tilted outline has a quarter of the area, so plain stages that started from
    // it by mistake would differ clearly from those of the untilted rib.
    tilted.m_Tilted.m_AirfoilOutline.Scale(CPoint2D(0, 0), 0.5);
    // A leftover line in the list, there to show that the pass empties it.
    tilted.m_Tilted.m_ListAfterDecks.AddNew()->SetLine({0, 0}, {1, 1}, CTLXCurve::kLine);
    for (int stage = 1; stage <= 6; ++stage) {
        ASSERT_EQ(plain.CutStage(stage), 1) << stage;
        ASSERT_EQ(tilted.CutStage(stage), 1) << stage;
    }
    ASSERT_EQ(tilted.m_Plain.m_OutlineAfterLE.GetKind(), CTLXCurve::kRegion);
    EXPECT_NEAR(Area(tilted.m_Plain.m_OutlineAfterTE), Area(plain.m_Plain.m_OutlineAfterTE), 1e-9);
    EXPECT_EQ(tilted.m_Plain.m_ListAfterDecks.GetCount(), plain.m_Plain.m_ListAfterDecks.GetCount());
    EXPECT_NEAR(Area(tilted.m_Plain.m_ListAfterDecks), Area(plain.m_Plain.m_ListAfterDecks), 1e-9);
    // CutStage has not filled the tilted outline even though a tilted airfoil outline is present;
    // that set is left to its own stages.
    EXPECT_EQ(tilted.m_Tilted.m_OutlineAfterSheetings.GetKind(), CTLXCurve::kNone);
    EXPECT_EQ(tilted.m_Tilted.m_ListAfterDecks.GetCount(), 0) << "the list stages start empty in both sets";
}

TEST_F(RibSectionTest, PlacementMarksAndReferenceLinesAreDotted)
{
    CRibSection section;
    ASSERT_TRUE(Load(section, "airfoil-shapes/naca2412.dat"));
    section.m_RefPoint = CPoint2D(50.0, 0.0);
    CTLXCurves marks;
    section.DrawPlacementMarks(marks);
    EXPECT_EQ(marks.GetCount(), 4) << "no base line without a base height";
    section.m_BaseY = 3.0;
    marks.RemoveAll();
    section.DrawPlacementMarks(marks);
    // A base height adds two marks to the four, and the last one carries the colour checked below.
    ASSERT_EQ(marks.GetCount(), 6);
    EXPECT_EQ(marks.GetItem(1)->GetKind(), CTLXCurve::kRegion);
    EXPECT_EQ(marks.GetItem(5)->GetColor(), 3);
    CTLXCurves lines;
    section.DrawReferenceLines(lines);
    ASSERT_EQ(lines.GetCount(), 3);
    for (CTLXCurves* list : {&marks, &lines}) {
        for (int i = 0; i < list->GetCount(); ++i)
            EXPECT_EQ(list->GetItem(i)->GetOwnerState().penStyle, 2) << i;
    }
    CBoundingBox thickest;
    lines.GetItem(2)->GetExtents(thickest);
    EXPECT_NEAR(thickest.left, section.m_MaxThicknessX, 1e-9);

    // A new section has a negative chord until it is placed, so the six marks already in the list
    // stay as they are.
    CRibSection unplaced;
    unplaced.DrawPlacementMarks(marks);
    EXPECT_EQ(marks.GetCount(), 6) << "a negative chord draws nothing";
}

// The 3D sides keep the nose whole and thin the rest, harder towards the
// rear: of 250 points the first 26, then every second, third and, behind
// 40 % of the points, every fourth, the last point, and one on the chord
// line below it.
TEST_F(RibSectionTest, SurfacesIn3DKeepTheNoseAndThinTheRear)
{
    struct Case
    {
        int points;
        int kept;
        int nose;
    };
    // The counts include two closing points. For 250 points, 26 at the nose, 66 from the thinned
    // part and 2 at the end make 94; for 100 points it is 11 + 26 + 2 = 39.
    for (const Case& c : {Case{250, 94, 26}, Case{100, 39, 11}}) {
        m_panel.pointCount = c.points;
        CRibSection section;
        ASSERT_TRUE(Load(section, "airfoil-shapes/naca0012.dat"));
        ASSERT_EQ(section.m_UpperPoints.GetSize(), c.points);
        ASSERT_EQ(section.BuildSurface3D({3.0, 0.0}, 0.0, 0.0, 0.0, false, false, false, false), 1);
        const CPoint3DArray& side = section.m_UpperSide3D;
        ASSERT_EQ(side.GetSize(), c.kept) << c.points;
        for (int i = 0; i < c.nose; ++i) {
            EXPECT_DOUBLE_EQ(side.GetAt(i)->x, section.m_UpperPoints.GetAt(i)->x) << i;
            // The section's height becomes z in space, as y is taken by the station. With the
            // remaining arguments zero or false the coordinates come through unchanged.
            EXPECT_DOUBLE_EQ(side.GetAt(i)->z, section.m_UpperPoints.GetAt(i)->y) << i;
        }
        // Stops before the last point, which stands at the same x as the one before it and so
        // would fail a strict comparison.
        for (int i = 1; i + 1 < c.kept; ++i)
            EXPECT_LT(side.GetAt(i - 1)->x, side.GetAt(i)->x) << "in order, " << i;
        const CPoint2D& last = *section.m_UpperPoints.GetAt(c.points - 1);
        EXPECT_DOUBLE_EQ(side.GetAt(c.kept - 2)->x, last.x);
        EXPECT_DOUBLE_EQ(side.GetAt(c.kept - 2)->z, last.y);
        EXPECT_DOUBLE_EQ(side.GetAt(c.kept - 1)->x, last.x);
        EXPECT_DOUBLE_EQ(side.GetAt(c.kept - 1)->z, 0.0);
    }
}

TEST_F(RibSectionTest, SurfacesIn3DStandAtTheRibsStation)
{
    CRibSection section;
    ASSERT_TRUE(Load(section, "airfoil-shapes/naca0012.dat"));
    ASSERT_EQ(section.BuildSurface3D({3.0, 400.0}, 0.0, 0.0, 0.0, false, false, false, false), 1);
    // The three sides have to be equally long so that a point on one matches the point of the same
    // index on the others.
    ASSERT_EQ(section.m_UpperSide3D.GetSize(), section.m_LowerSide3D.GetSize());
    ASSERT_EQ(section.m_MidSide3D.GetSize(), section.m_UpperSide3D.GetSize());
    EXPECT_LT(section.m_UpperSide3D.GetSize(), 250);
    for (int i = 0; i < section.m_UpperSide3D.GetSize(); ++i)
        EXPECT_DOUBLE_EQ(section.m_UpperSide3D.GetAt(i)->y, 400.0);
    // The side ends on the chord line and not on the airfoil's surface: this is the extra point
    // below the trailing edge.
    const CPoint3D& end = *section.m_UpperSide3D.GetAt(section.m_UpperSide3D.GetSize() - 1);
    EXPECT_DOUBLE_EQ(end.z, 0.0);
}

} // namespace
