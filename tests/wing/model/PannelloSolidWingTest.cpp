// A solid wing's finishing passes on two flat 200 mm square panels: the
// plates on the developed span, joint-spar slots, the movable-part cut and
// the joined pieces, the lightening holes through both half-wings, and the
// section templates of NACA 0012 along the panels and the panels' lofted
// outer surfaces.
#include "wing/model/MovablePartCut.h"
#include "wing/model/Pannelli.h"
#include "wing/model/SectionTemplateSettings.h"

#include "RibFixture.h"
#include "RibbedWing.h"

#include "platform/Reporter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

using namespace ribfixture;

namespace {

struct SolidWing : RibbedWing
{
    SolidWing() : RibbedWing({200.0, 200.0})
    {
        project.solidWing = true;
        panels.UpdatePlanformOutlines();
    }

    bool Finish()
    {
        EXPECT_TRUE(panels.ApplyAirfoils());
        return panels.BuildSolidWingParts();
    }

    CPannello& Panel(int i) { return *panels.GetAt(i); }
};

// Both panels of NACA 0012 at 200 mm, thick enough plates not to ask.
struct AirfoiledSolidWing : SolidWing
{
    AirfoiledSolidWing()
    {
        project.solidWithAirfoils = true;
        project.wingtipThicknessMM = 30.0;
        EXPECT_TRUE(ImportAirfoil(DataFile("airfoil-shapes/naca0012.dat"), Panel(0).m_ProfiloInizio));
        EXPECT_TRUE(ImportAirfoil(DataFile("airfoil-shapes/naca0012.dat"), Panel(1).m_ProfiloFine));
    }
};

// The station a template's name gives, in millimetres.
double NamedStation(const CTLXCurve& made)
{
    const std::string name = made.GetOwnerState().name.c_str();
    const size_t dash = name.rfind('-');
    const double value = std::stod(name.substr(dash + 1));
    return name.ends_with(" in") ? value * 25.4 : value;
}

} // namespace

// Joined flat panels show one piece across both half wings, kept by the
// first panel; a panel not joined shows its plate and its mirror image.
TEST(PannelloSolidWingTest, JoinedPanelsShowOnePieceAcrossBothHalves)
{
    SolidWing wing;
    wing.Panel(1).m_JOIN_TAVOLETTA = 1;
    ASSERT_TRUE(wing.Finish());
    EXPECT_NEAR(wing.Panel(1).m_TrueRootSpanMM, 200.0, 1e-9);
    ASSERT_EQ(wing.Panel(0).m_PlateOutlines.GetCount(), 1);
    EXPECT_NEAR(Area(wing.Panel(0).m_PlateOutlines), 200.0 * 200.0, 1e-6);
    ASSERT_EQ(wing.Panel(0).m_PlateDisplay.GetCount(), 1);
    EXPECT_NEAR(Area(wing.Panel(0).m_PlateDisplay), 4.0 * 200.0 * 200.0, 1e-3);
    const CBoundingBox box = wing.Panel(0).m_PlateDisplay.MeasureExtents();
    EXPECT_NEAR(box.left, -400.0, 1e-6);
    EXPECT_NEAR(box.right, 400.0, 1e-6);
    EXPECT_NEAR(Area(wing.Panel(0).m_PlateDisplayOneSide), 2.0 * 200.0 * 200.0, 1e-3);
    EXPECT_EQ(wing.Panel(1).m_PlateDisplay.GetCount(), 0);

    // A dihedral break never joins.
    SolidWing bent;
    bent.Panel(1).m_JOIN_TAVOLETTA = 1;
    bent.Panel(1).m_DiedroAngolo = 0.1;
    ASSERT_TRUE(bent.Finish());
    EXPECT_EQ(bent.Panel(1).m_JOIN_TAVOLETTA, 0);
    EXPECT_EQ(bent.Panel(1).m_PlateDisplay.GetCount(), 2);
    // The plate takes its length along the dihedral, its root end grown by
    // the bevel allowance of half the break and the 0.1 of a joined root.
    const double allowance = std::sin(0.05) * bent.project.wingtipThicknessMM / 2.0 + 0.1;
    EXPECT_NEAR(bent.Panel(1).m_PlateOutlines.MeasureExtents().Width(), 200.0 / std::cos(0.1) + allowance, 1e-6);
}

// A joint spar's plan is slotted out of both plates it crosses; its front
// view is the spar's length by the plate thickness.
TEST(PannelloSolidWingTest, AJointSparSlotsBothPlates)
{
    SolidWing wing;
    wing.Panel(1).m_SparsTavoletta.push_back(CPoint3D(100.0, 4.0, 0.5));
    ASSERT_TRUE(wing.Finish());
    ASSERT_EQ(wing.project.jointSparPlans.GetCount(), 1);
    const CBoundingBox plan = wing.project.jointSparPlans.MeasureExtents();
    EXPECT_NEAR(plan.left, 150.0, 1e-9);
    EXPECT_NEAR(plan.right, 250.0, 1e-9);
    EXPECT_NEAR(plan.bottom, 98.0, 1e-9);
    EXPECT_NEAR(plan.top, 102.0, 1e-9);
    for (int i = 0; i < 2; ++i)
        EXPECT_NEAR(Area(wing.Panel(i).m_PlateOutlines), 200.0 * 200.0 - 50.0 * 4.0, 1e-3) << i;
    ASSERT_EQ(wing.Panel(1).m_JointSparFronts.GetCount(), 1);
    EXPECT_NEAR(Area(wing.Panel(1).m_JointSparFronts), 100.0 * wing.project.wingtipThicknessMM, 1e-6);
    // A second finish does not pile the plans up.
    ASSERT_TRUE(wing.panels.BuildSolidWingParts());
    EXPECT_EQ(wing.project.jointSparPlans.GetCount(), 1);
}

// The hinge cut splits every plate into the fixed and the movable part a
// cut width apart; a cut that cannot be made is told once and fails.
TEST(PannelloSolidWingTest, TheHingeCutSplitsEveryPlate)
{
    SolidWing wing;
    CMovablePartCut& cut = wing.project.movablePartCut;
    cut.m_APPLY_HINGE_CUT = 1;
    cut.m_HingeCutChordPosMM = 50.0;
    cut.m_HingeCutThicknessMM = 1.0;
    CRecordingReporter reporter;
    CScopedReporter scope(reporter);
    ASSERT_TRUE(wing.Finish());
    EXPECT_TRUE(reporter.messages.empty());
    for (int i = 0; i < 2; ++i) {
        CTLXCurves& plates = wing.Panel(i).m_PlateOutlines;
        ASSERT_EQ(plates.GetCount(), 2) << i;
        EXPECT_NEAR(Area(*plates.GetItem(0)), 200.0 * 149.5, 0.5) << i;
        EXPECT_NEAR(Area(*plates.GetItem(1)), 200.0 * 49.5, 0.5) << i;
    }
    cut.m_APPLY_HINGE_CUT_LIMIT_ROOT = 1;
    cut.m_HingeCutLimitRootMM = 1e5;
    EXPECT_FALSE(wing.panels.BuildSolidWingParts());
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(reporter.messages[0].kind, MessageKind::Error);
}

TEST(PannelloSolidWingTest, ABuiltUpWingHasNoPlates)
{
    SolidWing wing;
    wing.project.solidWing = false;
    wing.Panel(0).BuildSolidWingOutlines(0);
    EXPECT_EQ(wing.Panel(0).m_PlateOutlines.GetCount(), 0);
}

// The project's hole shapes, drawn on the right half-wing, are cut through
// both halves of every plate they reach; a shaped hole keeps the web width
// from its own panel's plate (the joint between unjoined panels included),
// or from the joined piece.
TEST(PannelloSolidWingTest, HoleShapesCutThroughBothHalfWings)
{
    struct Case
    {
        const char* name;
        std::function<void(CAlleggShape&)> shape;
        bool joined;
        double removed[2];  // per half-wing, from each panel's display list
        CPoint2D hole;      // in a hole on the right half-wing
    };
    const double ellipse = std::numbers::pi * 20.0 * 10.0;
    const auto shaped = [](CAlleggShape& s) {
        s.SetShape({150, 50}, {260, 50}, {260, 150}, {150, 150}, 5.0, 0, CAlleggShape::kShaped, 0);
    };
    const std::vector<Case> cases = {
        {"rectangle", [](CAlleggShape& s) { s.SetRectangle({100, 100}, 40, 20, 0.0); }, false, {800.0, 0.0},
         {110, 105}},
        {"ellipse", [](CAlleggShape& s) { s.SetEllipse({300, 100}, 40, 20, 0.0); }, false, {0.0, ellipse},
         {300, 100}},
        {"shaped", shaped, false, {45.0 * 100.0, 55.0 * 100.0}, {170, 60}},
        {"shaped, joined", shaped, true, {110.0 * 100.0, 0.0}, {200, 60}},
    };
    for (const Case& c : cases) {
        SolidWing wing;
        wing.Panel(1).m_JOIN_TAVOLETTA = c.joined ? 1 : 0;
        c.shape(*wing.project.solidWingHoles.m_Shapes.AddNew());
        ASSERT_TRUE(wing.Finish()) << c.name;
        for (int i = 0; i < 2; ++i) {
            const double plates = c.joined ? (i == 0 ? 4.0 : 0.0) : 2.0;
            const double whole = plates * 200.0 * 200.0;
            EXPECT_NEAR(Area(wing.Panel(i).m_PlateDisplay), whole - 2.0 * c.removed[i], 0.01 * c.removed[i] + 1e-3)
                << c.name << " panel " << i;
            const double oneSide = c.joined ? whole / 2.0 : 200.0 * 200.0;
            EXPECT_NEAR(Area(wing.Panel(i).m_PlateDisplayOneSide), oneSide, 1e-3) << c.name << " panel " << i;
        }
        const int owner = c.joined || c.hole.x < 200.0 ? 0 : 1;
        CTLXCurves& display = wing.Panel(owner).m_PlateDisplay;
        const CPoint2D mirrored(-c.hole.x, c.hole.y);
        const CPoint2D webs[] = {CPoint2D(c.hole.x, 190.0), CPoint2D(-c.hole.x, 190.0)};
        for (int k = 0; k < display.GetCount(); ++k) {
            EXPECT_FALSE(display.GetItem(k)->IsInsideRegion(c.hole)) << c.name;
            EXPECT_FALSE(display.GetItem(k)->IsInsideRegion(mirrored)) << c.name;
        }
        for (const CPoint2D& web : webs) {
            bool inside = false;
            for (int k = 0; k < display.GetCount(); ++k)
                inside = inside || display.GetItem(k)->IsInsideRegion(web);
            EXPECT_TRUE(inside) << c.name << " at x " << web.x;
        }
        EXPECT_EQ(wing.project.solidWingHoles.m_Shapes.GetAt(0)->m_ClipOutlines, nullptr) << c.name;
    }
}

// Templates stand at the stations the placement gives, each index its
// station's, and every one is its frame less the section: it touches the
// section nowhere and with it fills the frame (less the rounded corners).
TEST(PannelloSolidWingTest, SectionTemplatesFrameTheSectionAtTheirStations)
{
    struct Case
    {
        const char* name;
        int kind;
        int placement;
        bool ends;
        std::vector<double> stations;
    };
    const std::vector<Case> cases = {
        {"from the root", CSectionTemplateSettings::kWhole, CSectionTemplateSettings::kFromRoot, true,
         {0, 60, 120, 180, 200}},
        {"from the tip", CSectionTemplateSettings::kLowerAndUpper, CSectionTemplateSettings::kFromTip, true,
         {0, 20, 80, 140, 200}},
        {"centred", CSectionTemplateSettings::kWhole, CSectionTemplateSettings::kCentred, true,
         {0, 10, 70, 130, 190, 200}},
        {"centred, no ends", CSectionTemplateSettings::kNose, CSectionTemplateSettings::kCentred, false,
         {10, 70, 130, 190}},
        {"spread", CSectionTemplateSettings::kLowerAndUpper, CSectionTemplateSettings::kEvenlySpread, true,
         {0, 50, 100, 150, 200}},
    };
    const double chord = 200.0, height = 0.12 * chord, corner = (1.0 - std::numbers::pi / 4.0) * 4.0;
    for (const Case& c : cases) {
        AirfoiledSolidWing wing;
        CSectionTemplateSettings& tt = wing.project.sectionTemplates;
        tt.m_TTTipo = c.kind;
        tt.m_TTTipoPosizionalmento = c.placement;
        tt.m_TT_APPLY_ROOT = tt.m_TT_APPLY_TIP = c.ends ? 1 : 0;
        tt.m_TTDistanceMM = 60.0;
        ASSERT_TRUE(wing.Finish()) << c.name;
        CRibSection& section = wing.Panel(0).m_Centine.GetAt(0)->m_Section;
        CTLXCurves outline;
        outline.AddCopy(section.m_Outline, nullptr, CTLXCurves::kKeepLayer);
        outline.GetItem(0)->MoveBy(-chord, 0.0);  // the leading edge lies at y = chord in the plan
        const CBoundingBox box = outline.MeasureExtents();
        ASSERT_NEAR(box.Height(), height, 0.05) << c.name;

        for (int p = 0; p < 2; ++p) {
            CTLXCurves& made = wing.Panel(p).m_SectionTemplates;
            const size_t each = c.kind == CSectionTemplateSettings::kLowerAndUpper ? 2 : 1;
            ASSERT_EQ(size_t(made.GetCount()), c.stations.size() * each) << c.name << " panel " << p;
            for (int i = 0; i < made.GetCount(); ++i) {
                CTLXCurve& t = *made.GetItem(i);
                const size_t k = i / each;
                const std::string what = std::string(c.name) + " panel " + std::to_string(p) + " #" + std::to_string(i);
                EXPECT_EQ(t.GetOwnerState().linkWords[2], int(k)) << what;
                EXPECT_NEAR(NamedStation(t), c.stations[k], 0.03) << what;
                const std::string name = t.GetOwnerState().name.c_str();
                EXPECT_EQ(name[0], 'A' + p) << what;
                EXPECT_EQ(t.GetFillColor(), 83) << what;
                EXPECT_LT(OverlapArea(t, outline), 0.5) << what;

                // The frame: 0.2 chords ahead, 1.2 behind the leading edge,
                // half the height beyond the section above and below, split
                // at the chord line for the halves; the nose stops at the
                // thickest point above, three quarters of it below, and steps
                // across the chord line between.
                double right = 0.2 * chord, top = box.top + height / 2.0, bottom = box.bottom - height / 2.0;
                const double left = -chord - 0.2 * chord;
                if (c.kind == CSectionTemplateSettings::kLowerAndUpper)
                    (i % 2 == 0 ? top : bottom) = 0.0;
                std::vector<CPoint2D> corners = {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
                if (c.kind == CSectionTemplateSettings::kNose) {
                    const double thickest = section.m_MaxThicknessX;
                    ASSERT_NEAR(thickest, 0.3 * chord, 0.015 * chord) << what;
                    right = -chord + thickest;
                    const double lower = right - 0.25 * thickest;
                    corners = {{left, bottom}, {lower, bottom}, {lower, 0.0}, {right, 0.0}, {right, top}, {left, top}};
                }
                CBoundingBox extents;
                t.GetExtents(extents);
                EXPECT_NEAR(extents.left, left, 0.01) << what;
                EXPECT_NEAR(extents.right, right, 0.01) << what;
                EXPECT_NEAR(extents.top, top, 0.01) << what;
                EXPECT_NEAR(extents.bottom, bottom, 0.01) << what;
                CTLXCurve polygon(-1);
                polygon.BeginPolyline(corners[0].x, corners[0].y);
                for (size_t v = 1; v <= corners.size(); ++v)
                    polygon.AppendVertex(corners[v % corners.size()].x, corners[v % corners.size()].y);
                CTLXCurves frame;
                frame.AddNew()->MakeRegionFromCurve(polygon);
                const double frameArea = Area(frame);
                const double filled = Area(t) + OverlapArea(frame, outline);
                EXPECT_LT(filled, frameArea + 0.5) << what;
                EXPECT_GT(filled, frameArea - 6.0 * corner) << what;
            }
        }
    }

    // A built-up wing, a solid wing without airfoils and the wing tip get none.
    AirfoiledSolidWing plates;
    plates.project.solidWithAirfoils = false;
    plates.Finish();
    EXPECT_EQ(plates.Panel(0).m_SectionTemplates.GetCount(), 0);
    AirfoiledSolidWing tip;
    tip.Panel(1).m_IS_WINGTIP = 1;
    ASSERT_TRUE(ImportAirfoil(DataFile("airfoil-shapes/naca0012.dat"), tip.Panel(0).m_ProfiloFine));
    tip.Finish();
    EXPECT_GT(tip.Panel(0).m_SectionTemplates.GetCount(), 0);
    EXPECT_EQ(tip.Panel(1).m_SectionTemplates.GetCount(), 0);
}

// The outer surface of each panel of NACA 0012 at 200 mm is closed and faces
// outwards: it encloses the section's area times the panel's true length,
// and it stands on its span, the chord running back from the leading edge
// at y = -200, the thickness centred on the root's mid height, a dihedral
// panel rising with its angle from an upright joint face.
TEST(PannelloSolidWingTest, TheOuterSurfaceEnclosesTheSectionAlongThePanel)
{
    const double sectionArea = 3267.9, dihedral = 0.1;
    for (bool bent : {false, true}) {
        AirfoiledSolidWing wing;
        if (bent)
            wing.Panel(1).m_DiedroAngolo = dihedral;
        ASSERT_TRUE(wing.Finish()) << bent;
        for (int p = 0; p < 2; ++p) {
            const CSolidMesh& mesh = wing.Panel(p).m_AirfoiledMesh;
            const std::string what = std::string(bent ? "bent" : "flat") + " panel " + std::to_string(p);
            ASSERT_GT(mesh.m_facets.GetSize(), 0) << what;
            double volume = 0.0;
            for (int f = 0; f < mesh.m_facets.GetSize(); ++f) {
                const CFacet3D& facet = *mesh.m_facets.GetAt(f);
                const CPoint3D &a = facet.Corner(0), &b = facet.Corner(1), &c = facet.Corner(2);
                volume += (a.x * (b.y * c.z - b.z * c.y) - a.y * (b.x * c.z - b.z * c.x) +
                           a.z * (b.x * c.y - b.y * c.x)) / 6.0;
            }
            const double angle = bent && p == 1 ? dihedral : 0.0;
            const double trueLength = 200.0 / std::cos(angle);
            EXPECT_NEAR(volume, sectionArea * trueLength, 0.005 * sectionArea * trueLength) << what;
            const CBox3D box = mesh.GetBounds();
            const double half = 0.06 * 200.0;
            EXPECT_NEAR(box.minY, -200.0, 0.05) << what;
            EXPECT_NEAR(box.maxY, 0.0, 0.05) << what;
            // The root section is sheared by the dihedral, so the bent
            // panel's root face stands upright on the joint.
            EXPECT_NEAR(box.minX, 200.0 * p, 0.05) << what;
            EXPECT_NEAR(box.maxX, 200.0 * (p + 1) + half * std::sin(angle), 0.05) << what;
            if (!bent || p == 0) {
                EXPECT_NEAR(box.minZ, -half, 0.05) << what;
            }
            EXPECT_NEAR(box.maxZ, 200.0 * std::tan(angle) + half * std::cos(angle), 0.05) << what;
        }
    }
}
