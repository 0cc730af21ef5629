// Each allocation of slotting an angled rib where it crosses a rib, and of
// cutting its holes, fails in turn: the rib either gets its slot and
// crossing, or stays unslotted — never a hole base half replaced, nor one
// slotted without its crossing; its finished pieces are either holed or
// the hole base; an end is trimmed whole or left untrimmed.

#include "wing/model/CentineAngled.h"
#include "wing/model/Pannelli.h"

#include "support/AllocationFailure.h"
#include "wing/model/RibbedWing.h"

#include "platform/Reporter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Cut whole: the contour difference, or the GEOS one taken when that gives
// nothing, which differs from it by its arc approximation.
constexpr double kCutAreaMM2 = 0.5;

using ribfixture::Area;

// A 400 mm panel of NACA 0012 ribs at 100 mm and 300 mm and one angled rib
// spanning them, built.
struct AngledWing : RibbedWing
{
    CRecordingReporter reporter;
    CScopedReporter scope{reporter};

    AngledWing() : RibbedWing({400.0})
    {
        LoadSections(0, "airfoil-shapes/naca0012.dat");
        AddRib(0, 0.25, 3.0);
        AddRib(0, 0.75, 2.0);
        EXPECT_TRUE(panels.RebuildRibs());
        EXPECT_EQ(Panel().ComputeRibShapes(0, false), 1);
        CCentinaAngled& rib = *Panel().m_CentineAngled.AddNew();
        rib.m_IndPannelloFrom = rib.m_IndPannelloTo = 0;
        rib.m_IndCentinaFrom = 0;
        rib.m_IndCentinaTo = 1;
        EXPECT_TRUE(rib.ComputeEnds(nullptr, 0, 0));
        EXPECT_EQ(rib.Build(), 1);
    }

    CPannello& Panel() { return *panels.GetAt(0); }
    CCentinaAngled& Angled() { return *Panel().m_CentineAngled.GetAt(0); }
};

constexpr double kGeosFlatteningMM2 = 0.1;

struct Slotted
{
    int pieces = 0;
    double area = 0.0;
    int crossings = 0;
};

Slotted Measure(const CCentinaAngled& rib)
{
    return {rib.m_HoleBase.GetCount(), Area(rib.m_HoleBase), rib.m_Crossings.GetCount()};
}

} // namespace

TEST(CentinaAngledOutOfMemory, ASlotIsCutWholeOrNotAtAll)
{
    AngledWing wing;
    CCentinaAngled& rib = wing.Angled();
    CTLXCurves base, crossings;
    base.CopyAllFrom(rib.m_HoleBase);
    crossings.CopyAllFrom(rib.m_Crossings);
    const Slotted unslotted = Measure(rib);
    const double middle = rib.GetLengthMM() / (2.0 * rib.m_Stretch);
    rib.CutSlotAt(200.0, middle, CCentinaAngled::kSlotThrough, 3.0);
    const Slotted slotted = Measure(rib);
    ASSERT_EQ(slotted.pieces, unslotted.pieces + 1);
    ASSERT_EQ(slotted.crossings, unslotted.crossings + 1);

    int unchanged = 0;
    bool fired = true;
    for (long n = 1; fired; ++n) {
        rib.m_HoleBase.CopyAllFrom(base);
        rib.m_Crossings.CopyAllFrom(crossings);
        {
            AllocationFailure failure(n);
            EXPECT_NO_THROW(rib.CutSlotAt(200.0, middle, CCentinaAngled::kSlotThrough, 3.0)) << "allocation " << n;
            fired = AllocationFailure::Fired();
        }
        const Slotted got = Measure(rib);
        if (got.crossings == unslotted.crossings) {
            // Unslotted: the hole base exactly as it was.
            EXPECT_EQ(got.pieces, unslotted.pieces) << "allocation " << n;
            EXPECT_NEAR(got.area, unslotted.area, 1e-9) << "allocation " << n;
            unchanged += fired;
            continue;
        }
        // Slotted: one crossing more, and the hole base cut whole.
        EXPECT_EQ(got.crossings, slotted.crossings) << "allocation " << n;
        EXPECT_EQ(got.pieces, slotted.pieces) << "allocation " << n;
        EXPECT_NEAR(got.area, slotted.area, 1e-6) << "allocation " << n;
        for (int i = 0; i < rib.m_HoleBase.GetCount(); ++i)
            EXPECT_EQ(rib.m_HoleBase.GetItem(i)->GetKind(), CTLXCurve::kRegion) << "allocation " << n;
    }
    EXPECT_GT(unchanged, 0) << "no failed allocation reached the fallback";
}

TEST(CentinaAngledOutOfMemory, HolesAreCutWholeOrTheHoleBaseKept)
{
    AngledWing wing;
    CCentinaAngled& rib = wing.Angled();
    CBoundingBox profile;
    rib.m_ProfileOutline.GetExtents(profile);
    CPoint2D middle;
    rib.m_RibAlleggs.m_Shapes.AddNew()->SetRectangle(profile.GetCenter(middle), 20, 6, 0.0);
    const double base = Area(rib.m_HoleBase);
    ASSERT_EQ(rib.CutLighteningHoles(), 1);
    ASSERT_NEAR(Area(rib.m_FinalPieces), base - 120.0, 1e-6);
    const int holedCount = rib.m_FinalPieces.GetCount();

    int kept = 0;
    bool fired = true;
    for (long n = 1; fired; ++n) {
        int done = -1;
        {
            AllocationFailure failure(n);
            EXPECT_NO_THROW(done = rib.CutLighteningHoles()) << "allocation " << n;
            fired = AllocationFailure::Fired();
        }
        CTLXCurves& pieces = rib.m_FinalPieces;
        if (done == 1) {
            // The cut whole, by the contour road or by the GEOS road the
            // difference falls back on, which flattens the profile's arcs
            // (+0.08 mm² on this rib).
            EXPECT_EQ(pieces.GetCount(), holedCount) << "allocation " << n;
            EXPECT_NEAR(Area(pieces), base - 120.0, kGeosFlatteningMM2) << "allocation " << n;
            for (int i = 0; i < pieces.GetCount(); ++i)
                EXPECT_EQ(pieces.GetItem(i)->GetFillColor(), CRibSection::kFillColor) << "allocation " << n;
            continue;
        }
        EXPECT_EQ(done, 0) << "allocation " << n;
        EXPECT_EQ(pieces.GetCount(), rib.m_HoleBase.GetCount()) << "allocation " << n;
        EXPECT_NEAR(Area(pieces), base, 1e-9) << "allocation " << n << ": the hole base";
        kept += fired;
    }
    EXPECT_GT(kept, 0) << "no failed allocation reached the fallback";
    // The shapes clip to the rib's own pieces, not to a list the pass made.
    EXPECT_EQ(rib.m_RibAlleggs.m_Shapes.GetAt(0)->m_ClipOutlines, &rib.m_FinalPieces);
}

TEST(CentinaAngledOutOfMemory, AnEndIsTrimmedWholeOrLeftUntrimmed)
{
    AngledWing wing;
    CCentinaAngled& rib = wing.Angled();
    CTLXCurve untrimmed(-1);
    untrimmed.CopyFrom(rib.m_ProfileOutline);
    CBoundingBox before;
    untrimmed.GetExtents(before);
    const double at = before.left + 15.0;
    const double whole = untrimmed.GetArea();
    rib.TrimFront(at);
    ASSERT_EQ(rib.m_ProfileOutline.GetKind(), CTLXCurve::kRegion);
    const double trimmed = rib.m_ProfileOutline.GetArea();
    ASSERT_LT(trimmed, whole - 1.0);

    int kept = 0;
    bool fired = true;
    for (long n = 1; fired; ++n) {
        rib.m_ProfileOutline.CopyFrom(untrimmed);
        {
            AllocationFailure failure(n);
            EXPECT_NO_THROW(rib.TrimFront(at)) << "allocation " << n;
            fired = AllocationFailure::Fired();
        }
        CTLXCurve& outline = rib.m_ProfileOutline;
        ASSERT_EQ(outline.GetKind(), CTLXCurve::kRegion) << "allocation " << n;
        // A copy cut short keeps the outline's area but not its region parts.
        ASSERT_NE(outline.GetRegionData(), nullptr) << "allocation " << n;
        CBoundingBox box;
        outline.GetExtents(box);
        if (box.left < at - 1.0) {
            // Untrimmed: exactly as it was.
            EXPECT_NEAR(outline.GetArea(), whole, 1e-9) << "allocation " << n;
            EXPECT_NEAR(box.left, before.left, 1e-9) << "allocation " << n;
            EXPECT_NEAR(box.right, before.right, 1e-9) << "allocation " << n;
            kept += fired;
            continue;
        }
        EXPECT_NEAR(outline.GetArea(), trimmed, kCutAreaMM2) << "allocation " << n;
    }
    EXPECT_GT(kept, 0) << "no failed allocation reached the fallback";
}

TEST(CentinaAngledOutOfMemory, ABuildIsWholeOrLeavesTheListsAsTheyWere)
{
    struct Case
    {
        const char* name;
        bool rebuild; // else only the hole base is refreshed
    };
    const Case cases[] = {{"rebuilt", true}, {"hole base refreshed", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AngledWing wing;
        CCentinaAngled& rib = wing.Angled();
        CTLXCurves built;
        built.CopyAllFrom(rib.m_RibPieces);
        const double builtArea = Area(built);
        ASSERT_GT(built.GetCount(), 0);
        // What the lists hold before each run: a box, unlike any result.
        const auto prepare = [&] {
            for (CTLXCurves* list : {&rib.m_HoleBase, &rib.m_FinalPieces}) {
                list->RemoveAll();
                ribfixture::AddBox(*list, 0.0, 0.0, 10.0, 10.0);
            }
            if (c.rebuild) {
                rib.m_RibPieces.RemoveAll();
                ribfixture::AddBox(rib.m_RibPieces, 0.0, 0.0, 10.0, 10.0);
            }
            rib.m_NeedsBuild = c.rebuild ? 1 : 0;
            wing.Panel().m_CentineAngled.m_Dirty = 1;
        };

        int kept = 0;
        bool fired = true;
        for (long n = 1; fired; ++n) {
            prepare();
            int done = -1;
            {
                AllocationFailure failure(n);
                EXPECT_NO_THROW(done = rib.Build()) << "allocation " << n;
                fired = AllocationFailure::Fired();
            }
            if (done == 0) {
                // Every list as it was, to be built again.
                EXPECT_EQ(rib.m_NeedsBuild, c.rebuild ? 1 : 0) << "allocation " << n;
                EXPECT_NEAR(Area(rib.m_HoleBase), 100.0, 1e-9) << "allocation " << n;
                EXPECT_EQ(rib.m_FinalPieces.GetCount(), 1) << "allocation " << n;
                EXPECT_EQ(rib.m_RibPieces.GetCount(), c.rebuild ? 1 : built.GetCount()) << "allocation " << n;
                kept += fired;
                continue;
            }
            EXPECT_EQ(done, 1) << "allocation " << n;
            EXPECT_EQ(rib.m_NeedsBuild, 0) << "allocation " << n;
            EXPECT_EQ(rib.m_RibPieces.GetCount(), built.GetCount()) << "allocation " << n;
            EXPECT_NEAR(Area(rib.m_RibPieces), builtArea, 1e-9) << "allocation " << n;
            EXPECT_EQ(rib.m_HoleBase.GetCount(), built.GetCount()) << "allocation " << n;
            EXPECT_NEAR(Area(rib.m_HoleBase), builtArea, 1e-9) << "allocation " << n;
            EXPECT_EQ(rib.m_FinalPieces.GetCount(), 0) << "allocation " << n;
            for (int i = 0; i < rib.m_HoleBase.GetCount(); ++i)
                EXPECT_EQ(rib.m_HoleBase.GetItem(i)->GetFillColor(), CRibSection::kFillColor) << "allocation " << n;
        }
        EXPECT_GT(kept, 0) << "no failed allocation reached the fallback";
    }
}
