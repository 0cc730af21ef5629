/*
 * Builds curve entities of the kinds 1 to 28 and checks copying, swapping, clearing, selection,
 * owner state and the geometry derived for processing. MakeKind supplies an entity with geometry
 * and kind data for a given number, so loops over the kinds can run the same checks on each. The
 * fixture compares the count of live curve records before and after each test, so every test is
 * also a leak test. Entities are locals of the test body and are gone before TearDown counts.
 * Owner state is shared until an entity asks for write access, so tests that look at it must read
 * through const references.
 */
#include "drawing/entities/CurveAttributeData.h"
#include "drawing/entities/CurveBlockData.h"
#include "drawing/entities/CurveCamData.h"
#include "drawing/entities/CurveEllipseArcData.h"
#include "drawing/entities/CurveKindName.h"
#include "drawing/entities/CurveMetafileTextData.h"
#include "drawing/entities/CurvePointData.h"
#include "drawing/entities/CurveRasterData.h"
#include "drawing/entities/CurveSmartShapeData.h"
#include "drawing/entities/CurveSplineData.h"
#include "drawing/entities/CurveTextData.h"
#include "drawing/entities/CurveXRefData.h"
#include "drawing/entities/DimData.h"
#include "drawing/entities/PatternPath.h"
#include "drawing/entities/PrintAreaData.h"
#include "drawing/entities/RegionData.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

#include "CurveTestHelpers.h"

#include "geomlib/gk_curve.h"
#include "geomlib/gk_record.h"
#include "geomlib/gk_tolerance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <typeinfo>
#include <utility>

namespace {

constexpr double kPi = std::numbers::pi;

// The caller owns the new record. The tests hand it straight to SetGeometry or to an owning
// pointer; one left over would fail the live count in TearDown.
GK_CURVE* NewLine(double x1, double y1, double x2, double y2)
{
    const GK_POINT a{x1, y1};
    const GK_POINT b{x2, y2};
    return gk_line_new(&a, &b);
}

// AppendVertex builds the outline, and the last vertex repeats the first to close it. The record
// is then detached and installed again only to set the kind. Detaching comes first because
// SetGeometry frees the record it replaces, which here would be the one being passed in.
void MakeSquare(CTLXCurve& c, int kind)
{
    c.AppendVertex(0, 0);
    c.AppendVertex(10, 0);
    c.AppendVertex(10, 10);
    c.AppendVertex(0, 10);
    c.AppendVertex(0, 0);
    c.SetGeometry(c.DetachGeometry(), false, kind);
}

// Other tests rely on these values: a spline made from them has three points, and its middle point
// has y = 3.
CPointArray ThreePoints()
{
    CPointArray points;
    points.AddXY(0, 0);
    points.AddXY(5, 3);
    points.AddXY(10, 0);
    return points;
}

// Gives the entity the given kind with its geometry and kind data.
void MakeKind(CTLXCurve& c, int kind, CTLXCurves& owner)
{
    // Kinds 1 to 3 use the same line record and differ in the kind number alone. Most later kinds
    // install their data first and then take a square as stand-by geometry. Kind 24 gets geometry
    // but no data, and a number outside 1 to 28 leaves the entity as it was.
    switch (kind) {
    case 1:
    case 2:
    case 3: c.SetGeometry(NewLine(0, 0, 10, 5), false, kind); break;
    case 4: c.SetArc(CPoint2D(0, 0), 5.0, 0.0, kPi / 2, 1); break;
    case 5: c.MakeCircle(CPoint2D(1, 2), 3.0, nullptr); break;
    case 6: MakeSquare(c, 6); break;
    case 7: {
        // This array ends with the block, so the spline has to keep points of its own; the copy
        // test later reads them back from the entity.
        const CPointArray points = ThreePoints();
        c.SetSpline(&points);
        break;
    }
    case 8: c.SetEllipse(0, 0, 4, 2, 0.3); break;
    case 9: c.SetEllipticalArc(0, 0, 4, 2, 0.0, 0.5, 2.0, true, true); break;
    case 10: {
        CTLXCurve::PointRecord point;
        point.x = 3;
        point.y = 4;
        point.style = 2;
        point.size = 2.5;
        point.label = "P";
        c.SetPoint(point);
        break;
    }
    case 11: {
        auto shape = std::make_unique<CCurveSmartShapeData>();
        shape->m_corners.AddXY(0, 0);
        shape->m_shapeCode = 3;
        c.SetKindData(std::move(shape));
        MakeSquare(c, kind);
        break;
    }
    case 12: {
        auto region = std::make_unique<CRegionData>();
        // The boundary must be added before GetBoundary(0) can be filled. It is a curve entity in
        // its own right, with a geometry record that has to be copied and freed along with the
        // region.
        region->AddEmptyBoundary();
        MakeSquare(*region->GetBoundary(0), 6);
        // An empty path is enough here: it gives the copy and swap tests a cache whose
        // disappearance they can check.
        region->m_fillCache.Reset(std::make_unique<CPatternPath>());
        c.SetKindData(std::move(region));
        MakeSquare(c, kind);
        break;
    }
    case 13:
    case 14: {
        auto text = std::make_unique<CCurveTextData>();
        text->m_text = "abc";
        c.SetKindData(std::move(text));
        MakeSquare(c, kind);
        break;
    }
    case 15: {
        auto text = std::make_unique<CCurveMetafileTextData>();
        text->m_richText = {1, 2, 3};
        c.SetKindData(std::move(text));
        // The kind is set without geometry, and the outline is then derived from the data. The
        // data must therefore already be installed when the rebuild runs.
        c.SetGeometry(nullptr, false, kind);
        c.RebuildMetafileTextOutline();
        break;
    }
    case 16: {
        auto raster = std::make_unique<CCurveRasterData>();
        raster->m_fileName = "a.png";
        c.SetKindData(std::move(raster));
        // Same order as for kind 15: data, then kind, then the outline computed from that data.
        c.SetGeometry(nullptr, false, kind);
        c.RebuildRasterOutline();
        break;
    }
    // Kinds 17 to 23 each get a data class of their own, so the type comparison in the copy test
    // notices a dimension copied as another sort of dimension.
    case 17: c.SetKindData(std::make_unique<CDimLinearData>()); MakeSquare(c, kind); break;
    case 18: c.SetKindData(std::make_unique<CDimArcAngleData>()); MakeSquare(c, kind); break;
    case 19: c.SetKindData(std::make_unique<CDimOrdinateData>()); MakeSquare(c, kind); break;
    case 20: c.SetKindData(std::make_unique<CDimAngularData>()); MakeSquare(c, kind); break;
    case 21: c.SetKindData(std::make_unique<CDimRadialData>()); MakeSquare(c, kind); break;
    case 22: c.SetKindData(std::make_unique<CDimFrameData>()); MakeSquare(c, kind); break;
    case 23: c.SetKindData(std::make_unique<CDimLeaderData>()); MakeSquare(c, kind); break;
    case 24: MakeSquare(c, kind); break;
    case 25: {
        auto block = std::make_unique<CCurveBlockData>(owner);
        block->m_blockName = "B";
        // The nested attribute is filled before the block data is moved into the entity, because
        // the local pointer is empty after the move. The recursion ends at once, since kind 26
        // nests nothing.
        MakeKind(*block->m_attributes->AddNew(), 26, owner);
        c.SetKindData(std::move(block));
        MakeSquare(c, kind);
        break;
    }
    case 26: {
        auto attribute = std::make_unique<CCurveAttributeData>();
        attribute->m_tag = "T";
        attribute->m_value = "V";
        c.SetKindData(std::move(attribute));
        MakeSquare(c, kind);
        break;
    }
    case 27: {
        auto xref = std::make_unique<CCurveXRefData>();
        // The two paths differ on purpose: copying a loaded reference must pick the resolved one,
        // and an unloaded one must keep the plain one.
        xref->m_path = "other.kv1";
        xref->m_resolvedPath = "/drawings/other.kv1";
        xref->m_loaded = 1;
        MakeKind(*xref->m_curves->AddNew(), 1, owner);
        c.SetKindData(std::move(xref));
        MakeSquare(c, kind);
        break;
    }
    case 28: c.SetKindData(std::make_unique<CPrintAreaData>()); MakeSquare(c, kind); break;
    default: break;
    }
}

// Two null pointers count as equal. A failed ASSERT leaves only this helper, so the calling test
// goes on with its own checks. The comparison covers the tag and two sides of the box, not the
// vertices.
void ExpectSameBox(const GK_CURVE* a, const GK_CURVE* b)
{
    ASSERT_EQ(a == nullptr, b == nullptr);
    if (!a)
        return;
    EXPECT_EQ(a->tag, b->tag);
    EXPECT_DOUBLE_EQ(a->box.xmin, b->box.xmin);
    EXPECT_DOUBLE_EQ(a->box.ymax, b->box.ymax);
}

// Every test must hand back every curve record it made.
class TLXCurveTest : public ::testing::Test
{
protected:
    // The count is taken at the start of each test instead of being assumed zero, so records that
    // live longer than one test do not disturb the result.
    void SetUp() override { m_liveAtStart = gk_curve_live_count(); }
    void TearDown() override { EXPECT_EQ(gk_curve_live_count(), m_liveAtStart) << "curve records leaked"; }

    int32_t m_liveAtStart = 0;
};

} // namespace

TEST_F(TLXCurveTest, NewEntityHasTheDefaults)
{
    CTLXCurve c(42);
    EXPECT_EQ(c.GetId(), 42);
    EXPECT_EQ(c.GetKind(), 0);
    EXPECT_EQ(c.GetLayer(), 0);
    EXPECT_EQ(c.GetLineType(), -1);
    EXPECT_EQ(c.GetLineWeight(), -1);
    EXPECT_EQ(c.GetColor(), -1);
    EXPECT_FLOAT_EQ(c.GetLineTypeScale(), 1.0f);
    EXPECT_EQ(c.GetFlags(), 0);
    EXPECT_EQ(c.GetGeometry(), nullptr);
    EXPECT_EQ(c.GetOwnerState().linkWords[1], -1);
    EXPECT_EQ(c.GetOwnerState().sevenWords[2], -1);
    EXPECT_EQ(c.GetOwnerState().sevenWords[5], 1);
    EXPECT_EQ(c.GetOwnerState().fillColor, 0x00FF0000u);
    EXPECT_EQ(c.GetOwnerState().refFlag, 1);
}

TEST_F(TLXCurveTest, EveryKindCopiesDeeply)
{
    // Declared outside the loop because block data keeps a reference to this collection, which
    // must outlive the entities made below.
    CTLXCurves owner;
    for (int kind = 1; kind <= 28; ++kind) {
        SCOPED_TRACE(kind);
        CTLXCurve source(1);
        MakeKind(source, kind, owner);
        ASSERT_EQ(source.GetKind(), kind);
        source.SetLayer(3);
        source.SetColor(12);
        source.SetLineType(2);
        source.SetLineWeight(35);
        source.SetLineTypeScale(2.5f);
        source.GetOwnerState().linkWords[3] = 77;
        source.GetOwnerState().name = "n";
        source.GetOwnerState().points3D[1] = CPoint3D(1, 2, 3);
        source.GetOwnerState().points3D[1].flag = 5;
        // Passing true creates the machining data when there is none; passing false only looks and
        // may return null. The copy is read with false below so that the check itself cannot
        // create what it is looking for.
        source.GetCamData(true)->m_bridges.AddBridge(CPoint2D(1, 1), 2.0, 3.0, -1);

        CTLXCurve copy(9);
        copy.CopyFrom(source);
        // The copy keeps the number it was constructed with and does not take over the source's 1.
        EXPECT_EQ(copy.GetId(), 9);
        EXPECT_EQ(copy.GetKind(), kind);
        EXPECT_EQ(copy.GetLayer(), 3);
        EXPECT_EQ(copy.GetColor(), 12);
        EXPECT_EQ(copy.GetLineType(), 2);
        EXPECT_EQ(copy.GetLineWeight(), 35);
        EXPECT_FLOAT_EQ(copy.GetLineTypeScale(), 2.5f);
        EXPECT_EQ(copy.GetFlags(), source.GetFlags());
        EXPECT_EQ(copy.GetOwnerState().linkWords[3], 77);
        EXPECT_STREQ(copy.GetOwnerState().name, "n");
        EXPECT_EQ(copy.GetOwnerState().points3D[1].z, 3.0);
        EXPECT_EQ(copy.GetOwnerState().points3D[1].flag, 5);

        ExpectSameBox(source.GetGeometry(), copy.GetGeometry());
        if (source.GetGeometry()) {
            // The pointers can only be required to differ when there is a record, since two nulls
            // would compare equal.
            EXPECT_NE(source.GetGeometry(), copy.GetGeometry());
        }
        ASSERT_EQ(source.GetKindData() == nullptr, copy.GetKindData() == nullptr);
        if (source.GetKindData()) {
            EXPECT_NE(source.GetKindData(), copy.GetKindData());
            // typeid needs the objects themselves to report their dynamic class. Applied to the
            // pointers, it would compare the declared pointer types and pass for any pair.
            const auto& sourceData = *source.GetKindData();
            const auto& copyData = *copy.GetKindData();
            EXPECT_EQ(typeid(sourceData), typeid(copyData));
        }
        ASSERT_NE(copy.GetCamData(false), nullptr);
        EXPECT_NE(copy.GetCamData(false), source.GetCamData(false));
        EXPECT_EQ(copy.GetCamData(false)->m_bridges.GetCount(), 1);
    }
}

namespace {

// The state every entity starts with, read where no entity has its own.
const CTLXCurve::OwnerState& SharedOwnerState()
{
    // The object is const, so this calls the reading overload, which returns the common state
    // instead of making a private one. Being static, it stays valid as an address to compare with
    // throughout the tests.
    static const CTLXCurve fresh(0);
    return fresh.GetOwnerState();
}

// Compares with a newly built state. Used on the shared one, it reveals a write that went to the
// common state by mistake.
void ExpectOwnerStateDefaults(const CTLXCurve::OwnerState& state)
{
    const CTLXCurve::OwnerState defaults;
    EXPECT_TRUE(std::equal(state.linkWords, state.linkWords + 5, defaults.linkWords));
    EXPECT_TRUE(std::equal(state.sevenWords, state.sevenWords + 7, defaults.sevenWords));
    EXPECT_EQ(state.penStyle, 0);
    EXPECT_EQ(state.fillColor, defaults.fillColor);
    EXPECT_STREQ(state.name, "");
    EXPECT_EQ(state.points3D[1].flag, 0);
}

} // namespace

TEST_F(TLXCurveTest, OnlyTheEntityWhoseOwnerStateChangesGetsItsOwn)
{
    CTLXCurves drawing;
    for (int i = 0; i < 2000; ++i)
        drawing.AddNew()->SetLine(CPoint2D(i, 0), CPoint2D(i + 1, 0), CTLXCurve::kLine);
    CTLXCurve& marked = *drawing.GetItem(700);
    // Asking for the state through a non-const entity is what gives it its own. The reference is
    // then used for a series of writes that must stay with entity 700.
    CTLXCurve::OwnerState& own = marked.GetOwnerState();
    own.linkWords[1] = 4;
    own.linkWords[2] = 9;
    own.linkWords[3] = 31;
    own.penStyle = 2;
    own.sevenWords[4] = 1;
    own.name = "rib 4";
    own.points3D[1].flag = 3;

    // The owner search matches link words 1 and 2, here 4 and 9; the tag search matches link word
    // 3, here 31.
    EXPECT_EQ(drawing.FindByOwner(4, 9), &marked);
    EXPECT_EQ(drawing.FindByTag(31), &marked);
    // Both owner words are -1 by default, so nearly every entity matches and the first in the list
    // must win.
    EXPECT_EQ(drawing.FindByOwner(-1, -1), drawing.GetItem(0));
    EXPECT_EQ(drawing.FindByTag(32), nullptr);

    CTLXCurves copy;
    copy.CopyFrom(drawing);
    ASSERT_EQ(copy.GetCount(), drawing.GetCount());
    CTLXCurve* copied = copy.FindByTag(31);
    ASSERT_NE(copied, nullptr);
    // Writing to the copied entity gives it tag 32. The last checks search both collections again
    // to show that the original still answers to 31.
    copied->GetOwnerState().name = "rib 5";
    copied->GetOwnerState().linkWords[3] = 32;

    // The searches above read every entity; none of them got a state of its own.
    for (const CTLXCurves* d : {&drawing, &copy}) {
        for (int i = 0; i < d->GetCount(); ++i) {
            // The const reference is essential: the non-const overload would give each entity a
            // private state and so cause the very failure tested for here.
            const CTLXCurve& entity = *d->GetItem(i);
            if (i == 700) {
                EXPECT_NE(&entity.GetOwnerState(), &SharedOwnerState());
                continue;
            }
            ASSERT_EQ(&entity.GetOwnerState(), &SharedOwnerState()) << i;
        }
    }
    ExpectOwnerStateDefaults(SharedOwnerState());
    EXPECT_STREQ(marked.GetOwnerState().name, "rib 4");
    EXPECT_EQ(drawing.FindByTag(31), &marked);
    EXPECT_EQ(copy.FindByTag(32), copied);
    // The fields not written after copying must still have the values set on the source, 3 and 2.
    EXPECT_EQ(std::as_const(*copied).GetOwnerState().points3D[1].flag, 3);
    EXPECT_EQ(std::as_const(*copied).GetOwnerState().penStyle, 2);
}

TEST_F(TLXCurveTest, CopyFromGivesTheTargetTheSourcesOwnerStateApart)
{
    struct Case {
        bool sourceOwn;
        bool targetOwn;
    };
    // The four combinations matter because the target may have to create, replace, drop or simply
    // go on sharing its state.
    const Case cases[] = {{false, false}, {false, true}, {true, false}, {true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "source " << c.sourceOwn << " target " << c.targetOwn);
        CTLXCurve source(1);
        source.SetLineRecord(0, 0, 5, 0);
        if (c.sourceOwn) {
            source.GetOwnerState().linkWords[2] = 12;
            source.GetOwnerState().name = "spar";
        }
        CTLXCurve target(2);
        if (c.targetOwn) {
            target.GetOwnerState().linkWords[2] = 99;
            target.GetOwnerState().penWidth = 3;
            target.GetOwnerState().name = "old";
        }
        target.CopyFrom(source);
        const CTLXCurve& read = target;
        // A source without its own state must also take away the target's. Sharing the common
        // state again is stricter than merely holding equal values, hence the comparison of
        // addresses.
        if (!c.sourceOwn) {
            EXPECT_EQ(&read.GetOwnerState(), &SharedOwnerState());
            ExpectOwnerStateDefaults(read.GetOwnerState());
            continue;
        }
        EXPECT_EQ(read.GetOwnerState().linkWords[2], 12);
        // The target had 3 and the source never set this field. Getting 0 shows that the state is
        // replaced as a whole and not merged field by field.
        EXPECT_EQ(read.GetOwnerState().penWidth, 0);
        EXPECT_STREQ(read.GetOwnerState().name, "spar");
        // Two entities with equal private states must not share storage, so a write to the copy is
        // followed by a read of the source.
        target.GetOwnerState().name = "copy";
        EXPECT_STREQ(std::as_const(source).GetOwnerState().name, "spar");
    }
}

TEST_F(TLXCurveTest, KindsWithoutRecordHaveNoKindData)
{
    CTLXCurves owner;
    // Geometry alone describes these kinds. Kind 7 is left out because a spline also keeps the
    // points it was made from.
    for (int kind : {1, 2, 3, 4, 5, 6, 8}) {
        CTLXCurve c(1);
        MakeKind(c, kind, owner);
        EXPECT_EQ(c.GetKindData(), nullptr) << kind;
    }
}

TEST_F(TLXCurveTest, CopyKeepsTargetIdAndEraseStampAndDropsGripAndMarkerPoints)
{
    CTLXCurves owner;
    CTLXCurve source(1);
    MakeKind(source, 6, owner);
    // Source and target get different stamps, so keeping the target's -3 can be told from taking
    // over the source's 4.
    source.SetEraseStamp(4);
    source.FillGripPoints([](CPointArray& points) { points.AddXY(1, 1); });
    source.FillMarkerPoints([](CPointArray& points) { points.AddXY(2, 2); });
    CTLXCurve target(7);
    target.SetEraseStamp(-3);
    target.FillGripPoints([](CPointArray& points) { points.AddXY(5, 5); });
    target.CopyFrom(source);
    EXPECT_EQ(target.GetId(), 7);
    EXPECT_EQ(target.GetEraseStamp(), -3);
    // Neither the target's old point (5, 5) nor the source's (1, 1) may remain: the target's were
    // computed for geometry it no longer has, and the source's are not carried over.
    EXPECT_TRUE(target.GetGripPoints().IsEmpty());
    EXPECT_TRUE(target.GetMarkerPoints().IsEmpty());
}

TEST_F(TLXCurveTest, ChangingTheCopysSplinePointsLeavesTheSource)
{
    CTLXCurves owner;
    CTLXCurve source(1);
    MakeKind(source, 7, owner);
    CTLXCurve copy(2);
    copy.CopyFrom(source);
    // Changes an existing point and then adds a fourth, which covers both shared elements and a
    // shared array.
    copy.GetSplineData()->m_points.GetAt(1)->y = 99.0;
    copy.GetSplineData()->m_points.AddXY(20, 0);
    EXPECT_EQ(source.GetSplineData()->m_points.GetSize(), 3);
    EXPECT_DOUBLE_EQ(source.GetSplineData()->m_points.GetAt(1)->y, 3.0);
}

TEST_F(TLXCurveTest, RegionBlockAndDimensionCopiesOwnTheirCollections)
{
    CTLXCurves owner;
    CTLXCurve region(1);
    MakeKind(region, 12, owner);
    CTLXCurve regionCopy(2);
    regionCopy.CopyFrom(region);
    const auto* sourceRegion = region.GetKindDataAs<CRegionData>();
    const auto* copiedRegion = regionCopy.GetKindDataAs<CRegionData>();
    ASSERT_EQ(copiedRegion->GetBoundaryCount(), 1);
    EXPECT_NE(copiedRegion->GetBoundary(0), sourceRegion->GetBoundary(0));
    EXPECT_NE(copiedRegion->GetBoundary(0)->GetGeometry(), sourceRegion->GetBoundary(0)->GetGeometry());
    // The source does have a cache, put there by MakeKind, so null here means that copying leaves
    // it out.
    EXPECT_EQ(copiedRegion->m_fillCache.Get(), nullptr);

    CTLXCurve block(3);
    MakeKind(block, 25, owner);
    CTLXCurve blockCopy(4);
    blockCopy.CopyFrom(block);
    const auto* copiedBlock = blockCopy.GetKindDataAs<CCurveBlockData>();
    // The owner is the one thing both blocks share by design: the reference is passed on, while
    // the attributes are duplicated.
    EXPECT_EQ(&copiedBlock->GetOwner(), &owner);
    EXPECT_STREQ(copiedBlock->m_blockName, "B");
    ASSERT_EQ(copiedBlock->m_attributes->GetCount(), 1);
    EXPECT_NE(copiedBlock->m_attributes->GetItem(0),
              block.GetKindDataAs<CCurveBlockData>()->m_attributes->GetItem(0));
    EXPECT_STREQ(copiedBlock->m_attributes->GetItem(0)->GetAttributeData()->m_value, "V");
    EXPECT_EQ(copiedBlock->m_expansion->GetCount(), 0);

    CTLXCurve dim(5);
    MakeKind(dim, 17, owner);
    auto* dimData = dim.GetKindDataAs<CDimLinearData>();
    dimData->m_defPoint2 = CPoint2D(8, 1);
    dimData->m_forcedText = "F";
    // MakeKind does not supply generated entities, so the test adds a collection to see that the
    // copy gets a separate one.
    dimData->m_generated = std::make_unique<CTLXCurves>();
    dimData->m_generated->AddNew()->SetGeometry(NewLine(0, 0, 1, 0), false, CTLXCurve::kText);
    CTLXCurve dimCopy(6);
    dimCopy.CopyFrom(dim);
    const auto* copiedDim = dimCopy.GetKindDataAs<CDimLinearData>();
    EXPECT_DOUBLE_EQ(copiedDim->m_defPoint2.x, 8.0);
    EXPECT_STREQ(copiedDim->m_forcedText, "F");
    ASSERT_NE(copiedDim->m_generated, nullptr);
    EXPECT_NE(copiedDim->m_generated.get(), dimData->m_generated.get());
}

TEST_F(TLXCurveTest, CopyingAnExternalReferenceCopiesWhatIsLoaded)
{
    CTLXCurves owner;
    CTLXCurve xref(1);
    MakeKind(xref, 27, owner);
    CTLXCurve copy(2);
    copy.CopyFrom(xref);
    const auto* data = copy.GetKindDataAs<CCurveXRefData>();
    ASSERT_NE(copy.GetXRefCurves(), nullptr);
    EXPECT_NE(copy.GetXRefCurves(), xref.GetXRefCurves());
    ASSERT_EQ(copy.GetXRefCurves()->GetCount(), 1);
    EXPECT_EQ(copy.GetXRefCurves()->GetItem(0)->GetKind(), 1);
    // For a loaded reference the copy stores the resolved path as its path, with path kind 0,
    // instead of the original "other.kv1".
    EXPECT_STREQ(data->m_path, "/drawings/other.kv1");
    EXPECT_EQ(data->m_pathKind, 0);

    // Not loaded, never resolved: the copy stays unloaded and keeps its path.
    auto* sourceData = xref.GetKindDataAs<CCurveXRefData>();
    // Clearing the flag is enough to count as unloaded, although the source's collection still
    // holds a curve. With the resolved path empty, the copy has only the original path and path
    // kind 1 to take.
    sourceData->m_loaded = 0;
    sourceData->m_resolvedPath.Empty();
    sourceData->m_pathKind = 1;
    CTLXCurve unloaded(3);
    unloaded.CopyFrom(xref);
    EXPECT_EQ(unloaded.GetXRefCurves(), nullptr);
    EXPECT_STREQ(unloaded.GetKindDataAs<CCurveXRefData>()->m_path, "other.kv1");
    EXPECT_EQ(unloaded.GetKindDataAs<CCurveXRefData>()->m_pathKind, 1);
}

TEST_F(TLXCurveTest, ClearAndDestructionFreeEveryCurveRecord)
{
    CTLXCurves owner;
    for (int kind = 1; kind <= 28; ++kind) {
        SCOPED_TRACE(kind);
        CTLXCurve c(1);
        MakeKind(c, kind, owner);
        // Asks for the processing geometry so that kinds which build a separate approximation have
        // that record to free as well.
        c.GetGeometry(0);
        // The cast gives null for kinds that are not dimensions, so the text box is added to the
        // dimension kinds alone.
        if (auto* dim = c.GetKindDataAs<CDimData>())
            dim->m_textBox.reset(NewLine(0, 0, 1, 1));
        c.Clear(true, true);
        EXPECT_EQ(c.GetKind(), 0);
        // A full clear also resets the number, so the entity no longer answers to the id it was
        // made with.
        EXPECT_EQ(c.GetId(), 0);
        EXPECT_EQ(c.GetKindData(), nullptr);
        EXPECT_EQ(c.GetCamData(false), nullptr);
        // Checked inside the loop, while the entity still exists, so it is Clear that must have
        // freed the records and not the destructor.
        EXPECT_EQ(gk_curve_live_count(), m_liveAtStart);
        // Filling the cleared entity again shows that it can be reused, and leaves the destructor
        // something to free at the end of the pass.
        MakeKind(c, kind, owner);
    }
}

TEST_F(TLXCurveTest, FreeGeometryDropsApproximationAndKindCaches)
{
    CTLXCurves owner;
    CTLXCurve c(1);
    MakeKind(c, 18, owner);
    // The text box is a curve record of its own, so dropping it is seen both here and in the
    // fixture's live count.
    c.GetKindDataAs<CDimData>()->m_textBox.reset(NewLine(0, 0, 1, 1));
    c.FillGripPoints([](CPointArray& points) { points.AddXY(0, 0); });
    c.FreeGeometry();
    EXPECT_EQ(c.GetGeometry(), nullptr);
    EXPECT_EQ(c.GetKindDataAs<CDimData>()->m_textBox, nullptr);
    EXPECT_TRUE(c.GetGripPoints().IsEmpty());
    // Only geometry and what was derived from it go; the kind and its data object stay, so the
    // outline can be made anew.
    EXPECT_EQ(c.GetKind(), 18);
}

TEST_F(TLXCurveTest, ColourIsNormalised)
{
    struct Case { int16_t given; int16_t stored; };
    // Values from -2 to 255 are kept and others become 7. The cases sit on both sides of each
    // limit: -3 and 256 change, -2 and 255 do not.
    for (const Case& k : {Case{300, 7}, Case{-2, -2}, Case{255, 255}, Case{-3, 7}, Case{-1, -1},
                          Case{0, 0}, Case{256, 7}, Case{-32768, 7}}) {
        CTLXCurve c(1);
        c.SetColor(k.given);
        EXPECT_EQ(c.GetColor(), k.stored) << k.given;
    }
}

TEST_F(TLXCurveTest, DimensionColourReachesItsTexts)
{
    CTLXCurves owner;
    CTLXCurve dim(1);
    MakeKind(dim, 21, owner);
    auto* data = dim.GetKindDataAs<CDimData>();
    data->m_generated = std::make_unique<CTLXCurves>();
    CTLXCurve* text = data->m_generated->AddNew();
    text->SetGeometry(NewLine(0, 0, 1, 0), false, CTLXCurve::kText);
    CTLXCurve* line = data->m_generated->AddNew();
    line->SetGeometry(NewLine(0, 0, 1, 0), false, CTLXCurve::kLine);
    // The colour is passed on by kind: the generated text takes 3, while the generated line keeps
    // its default of -1.
    dim.SetColor(3);
    EXPECT_EQ(text->GetColor(), 3);
    EXPECT_EQ(line->GetColor(), -1);
}

TEST_F(TLXCurveTest, KindFilterMask)
{
    struct Case { uint32_t mask; int kind; bool passes; };
    // Up to kind 12, and for 16, the bit is kind - 1: kind 12 passes with 1 << 11 = 0x800. Kinds
    // 17, 20 and 23 share 0x10000, and 19 has 0x400000. From 25 on the bit is kind - 2, so 25
    // passes with 1 << 23 = 0x800000. Kind 15 answers to either of two bits. Kinds 0, 24 and 29
    // fail even with every bit set.
    const Case cases[] = {
        {0x1, 1, true},        {0x1, 2, false},       {0x800, 12, true},     {0x400, 12, false},
        {0x2000, 13, true},    {0x2000, 14, true},    {0x2000, 15, true},    {0x1000, 15, true},
        {0x8000, 16, true},    {0x7000, 16, false},   {0x10000, 17, true},   {0x10000, 20, true},
        {0x10000, 23, true},   {0x400000, 19, true},  {0x800000, 25, true},  {0x800000, 23, false},
        {0x1000000, 26, true}, {0x2000000, 27, true}, {0x4000000, 28, true}, {0xFFFFFFFF, 24, false},
        {0xFFFFFFFF, 0, false}, {0xFFFFFFFF, 29, false}, {0x7F0000, 16, false},
    };
    for (const Case& k : cases)
        EXPECT_EQ(CTLXCurve::KindMatchesFilter(k.kind, k.mask), k.passes)
            << "mask " << std::hex << k.mask << " kind " << std::dec << k.kind;
}

TEST_F(TLXCurveTest, SettersMarkTheGeometryChanged)
{
    const CPointArray points = ThreePoints();
    // The names serve only to tell which setter failed. The spline entry captures the points by
    // reference, which works because the array is declared before the table and outlives it.
    const std::pair<const char*, std::function<void(CTLXCurve&)>> setters[] = {
        {"AppendVertex", [](CTLXCurve& c) { c.AppendVertex(1, 2); }},
        {"AppendArcSpan", [](CTLXCurve& c) { c.AppendArcSpan(0, 0, 5, 0, 1, 1, false); }},
        {"SetLineRecord", [](CTLXCurve& c) { c.SetLineRecord(0, 0, 1, 1); }},
        {"SetArcRecord", [](CTLXCurve& c) { c.SetArcRecord(0, 0, 1, 0, 1, 1); }},
        {"SetCircle", [](CTLXCurve& c) { c.SetCircle(0, 0, 1); }},
        {"SetEllipse", [](CTLXCurve& c) { c.SetEllipse(0, 0, 2, 1, 0); }},
        {"SetEllipticalArc", [](CTLXCurve& c) { c.SetEllipticalArc(0, 0, 2, 1, 0, 0, 1, true, true); }},
        {"SetSpline", [&](CTLXCurve& c) { c.SetSpline(&points); }},
        {"SetPoint", [](CTLXCurve& c) { c.SetPoint(CTLXCurve::PointRecord{}); }},
        {"SetGeometry", [](CTLXCurve& c) { c.SetGeometry(NewLine(0, 0, 1, 0), false, 1); }},
    };
    for (const auto& [name, setter] : setters) {
        CTLXCurve c(1);
        c.FillMarkerPoints([](CPointArray& points) { points.AddXY(1, 1); });
        // Filling the marker points must not set the flag itself, or the check after the setter
        // would prove nothing.
        ASSERT_FALSE(c.IsGeometryChanged());
        setter(c);
        EXPECT_TRUE(c.IsGeometryChanged()) << name;
        EXPECT_TRUE(c.GetMarkerPoints().IsEmpty()) << name;
    }
}

TEST_F(TLXCurveTest, PointPropertiesOnlyOnPointsWithRecord)
{
    CTLXCurve none(1);
    // Without a point record the getters return fixed defaults, and the setter below does nothing,
    // not even mark a change.
    EXPECT_DOUBLE_EQ(none.GetPointSize(), 1.0);
    EXPECT_EQ(none.GetPointStyle(), 0);
    EXPECT_TRUE(none.GetPointLabel().IsEmpty());
    none.SetPointProperties(3, 1, 4.0, "x");
    EXPECT_FALSE(none.IsGeometryChanged());

    CTLXCurve point(2);
    point.SetPoint(CTLXCurve::PointRecord{});
    EXPECT_EQ(point.GetKind(), CTLXCurve::kPoint);
    // SetPoint has already marked the entity as changed. The flag is reset so that the final check
    // can only be satisfied by SetPointProperties.
    point.SetGeometryChanged(false);
    point.SetPointProperties(3, 1, 4.0, "sym");
    EXPECT_EQ(point.GetPointStyle(), 3);
    EXPECT_EQ(point.GetPointSizeMode(), 1);
    EXPECT_DOUBLE_EQ(point.GetPointSize(), 4.0);
    EXPECT_STREQ(point.GetPointLabel(), "sym");
    EXPECT_TRUE(point.IsGeometryChanged());
}

TEST_F(TLXCurveTest, SelectionBits)
{
    CTLXCurve c(1);
    // The second argument selects the manner: 1 selects with grips, 2 highlights and takes the
    // grips away again.
    c.SetSelected(true, 1);
    EXPECT_TRUE(c.IsSelected());
    EXPECT_TRUE(c.IsGripSelected());
    c.SetSelected(true, 2);
    EXPECT_FALSE(c.IsGripSelected());
    EXPECT_TRUE(c.GetFlags() & CTLXCurve::kHighlighted);

    c.SetDragged(true);
    c.FillGripPoints([](CPointArray& points) { points.AddXY(0, 0); });
    // Deselecting with 1 clears the selection, the highlight and the grip points but leaves the
    // drag state; 0 clears the drag state too.
    c.SetSelected(false, 1);
    EXPECT_FALSE(c.IsSelected());
    EXPECT_TRUE(c.IsDragged());
    EXPECT_FALSE(c.GetFlags() & CTLXCurve::kHighlighted);
    EXPECT_TRUE(c.GetGripPoints().IsEmpty());
    c.SetSelected(false, 0);
    EXPECT_FALSE(c.IsDragged());

    c.SetSelected(true, 0);
    // A stamp of 2 ends the selection. The swap test further down sets -1 on a selected entity,
    // which stays selected.
    c.SetEraseStamp(2);
    EXPECT_FALSE(c.IsSelected());
}

TEST_F(TLXCurveTest, SelectAllHonoursLayersKindsAndPrintAreas)
{
    CTLXCurves curves;
    CTLXLayer locked("hidden");
    locked.m_select = 0;
    const int hidden = curves.GetLayers().AddLayer(locked);
    CTLXCurve* line = curves.AddNew();
    MakeKind(*line, 1, curves);
    CTLXCurve* onHidden = curves.AddNew();
    MakeKind(*onHidden, 1, curves);
    onHidden->SetLayer(static_cast<int16_t>(hidden));
    CTLXCurve* circle = curves.AddNew();
    MakeKind(*circle, 5, curves);
    CTLXCurve* area = curves.AddNew();
    MakeKind(*area, 28, curves);
    // Only kind 1 passes this mask, so the circle is turned down by the filter while the second
    // line is turned down by its layer.
    curves.SetKindFilter(0x1);

    // The return value counts the four entities in the collection, not the single one that was
    // selected, so it must not be read as the size of the selection.
    EXPECT_EQ(curves.SelectAll(true, 0), 4);
    EXPECT_TRUE(line->IsSelected());
    EXPECT_FALSE(onHidden->IsSelected());
    EXPECT_FALSE(circle->IsSelected());
    EXPECT_FALSE(area->IsSelected());

    CCurveCamData* cam = line->GetCamData(true);
    cam->m_bridges.AddBridge(CPoint2D(0, 0), 1, 1, -1);
    curves.SelectAll(false, 0);
    EXPECT_FALSE(line->IsSelected());
    // Deselecting has to leave no selected bridge behind in the machining data either.
    EXPECT_EQ(cam->m_bridges.CountSelected(), 0);
}

TEST_F(TLXCurveTest, SelectingABlockSelectsItsExpansion)
{
    CTLXCurves owner;
    CTLXCurve block(1);
    MakeKind(block, 25, owner);
    // The expansion is empty after MakeKind, so an entity is added to have something the selection
    // can reach.
    CTLXCurve* inner = block.GetKindDataAs<CCurveBlockData>()->m_expansion->AddNew();
    MakeKind(*inner, 1, owner);
    block.SetSelected(true, 1);
    EXPECT_TRUE(inner->IsSelected());
    // The block is selected with grips, but its content gets the selection without them.
    EXPECT_FALSE(inner->IsGripSelected());
    block.SetSelected(false, 0);
    EXPECT_FALSE(inner->IsSelected());
}

TEST_F(TLXCurveTest, ProcessingGeometryOfUnboundedLinesIsAPolyline)
{
    CTLXCurves owner;
    for (int kind : {2, 3}) {
        CTLXCurve c(1);
        MakeKind(c, kind, owner);
        // Argument 0 builds the approximation when needed, 1 returns the defining record, and 2
        // returns an approximation only if it already exists. The calls must come in this order,
        // since 2 before 0 would give null.
        GK_CURVE* processed = c.GetGeometry(0);
        ASSERT_NE(processed, nullptr);
        EXPECT_NE(processed, c.GetGeometry(1));
        EXPECT_EQ(processed->tag, GK_TAG_PLINE);
        EXPECT_EQ(gk_pline_vertex_count(processed), 2);
        EXPECT_EQ(c.GetGeometry(2), processed);
        GK_POINT start{};
        gk_curve_start_point(processed, &start);
        // The line runs from (0, 0) towards (10, 5); a ray starts at its first point.
        const double expectedBack = kind == 3 ? 0.0 : 2.0 * gk_get_tolerance_factor();
        EXPECT_NEAR(std::hypot(start.x, start.y), expectedBack, 1e-9);
        // The line heads towards positive x, so going backwards from (0, 0) must not give a
        // positive x. For the ray it is zero.
        EXPECT_LE(start.x, 0.0);
    }
}

TEST_F(TLXCurveTest, ProcessingGeometryOfAnEllipticalArcFollowsItsAngles)
{
    CTLXCurve c(1, kTestTolerance);
    // Half axes 4 and 2 without rotation, from angle 0 to a quarter turn: the arc starts at (4, 0)
    // and ends at (0, 2).
    c.SetEllipticalArc(0, 0, 4, 2, 0.0, 0.0, kPi / 2, true, true);
    GK_CURVE* processed = c.GetGeometry(0);
    ASSERT_NE(processed, nullptr);
    GK_POINT start{}, end{};
    gk_curve_start_point(processed, &start);
    gk_curve_end_point(processed, &end);
    EXPECT_NEAR(start.x, 4.0, 1e-9);
    EXPECT_NEAR(end.y, 2.0, 1e-9);
    // More than four vertices show that the arc is followed in steps and not bridged by a few
    // chords.
    EXPECT_GT(gk_pline_vertex_count(processed), 4);
}

TEST_F(TLXCurveTest, SetGeometryReplacesAndFreesThePreviousRecord)
{
    CTLXCurve c(1);
    c.SetGeometry(NewLine(0, 0, 1, 0), false, CTLXCurve::kConstructionLine);
    ASSERT_NE(c.GetGeometry(0), nullptr);
    // A kind of -1 keeps the present one, so the entity remains a construction line with a new
    // record.
    c.SetGeometry(NewLine(0, 0, 0, 1), false, -1);
    EXPECT_EQ(c.GetKind(), CTLXCurve::kConstructionLine);
    EXPECT_EQ(c.GetGeometry(2), nullptr);  // the old approximation went with it
    GK_POINT end{};
    // The approximation is built afresh from the upward line. One still based on the old line
    // along x would end with a large x and y = 0.
    gk_curve_end_point(c.GetGeometry(0), &end);
    EXPECT_NEAR(end.x, 0.0, 1e-12);
    EXPECT_GT(end.y, 0.0);
}

TEST_F(TLXCurveTest, DetachAndReinstallProcessingGeometry)
{
    CTLXCurve line(1);
    line.SetGeometry(NewLine(0, 0, 1, 0), false, CTLXCurve::kLine);
    // A bounded line is processed through its own record, so there is no separate approximation to
    // hand over.
    EXPECT_EQ(line.DetachProcessingGeometry(), nullptr);

    CTLXCurve ray(2);
    ray.SetGeometry(NewLine(0, 0, 1, 0), false, CTLXCurve::kRay);
    ray.GetGeometry(0);
    // Detach does not build anything, so the approximation has to be requested first. From the
    // detach on the test owns the record, and giving it back returns that duty to the entity.
    GK_CURVE* approximation = ray.DetachProcessingGeometry();
    ASSERT_NE(approximation, nullptr);
    EXPECT_EQ(ray.GetGeometry(2), nullptr);
    ray.SetProcessingGeometry(approximation);
    EXPECT_EQ(ray.GetGeometry(2), approximation);
}

TEST_F(TLXCurveTest, FixedAttribute)
{
    CTLXCurves owner;
    CTLXCurve c(1);
    MakeKind(c, 26, owner);
    EXPECT_FALSE(c.IsFixedAttribute());
    // The third flag alone decides; tag and value are left as MakeKind set them.
    c.GetAttributeData()->m_flags[2] = 1;
    EXPECT_TRUE(c.IsFixedAttribute());
    // The typed getters return null for an entity of another kind, so callers can use them as a
    // test.
    EXPECT_EQ(c.GetSplineData(), nullptr);
}

TEST_F(TLXCurveTest, PlainCurvesAndInfiniteKinds)
{
    for (int kind = 1; kind <= 28; ++kind) {
        CTLXCurve c(1);
        // No geometry or data is supplied, so these answers must depend on the kind number alone
        // and work on an entity without a record.
        c.SetGeometry(nullptr, false, kind);
        const bool plain = !(kind == 10 || kind == 14 || (kind >= 17 && kind <= 23) || kind == 25 ||
                             kind == 26 || kind == 27);
        EXPECT_EQ(c.IsPlainCurve(), plain) << kind;
        EXPECT_EQ(c.IsInfinite(), kind == 2 || kind == 3) << kind;
        EXPECT_EQ(c.IsDimension(), kind >= 17 && kind <= 23) << kind;
    }
}

TEST_F(TLXCurveTest, RasterOutlineIsThePlacedRectangle)
{
    CTLXCurve c(1, kTestTolerance);
    auto raster = std::make_unique<CCurveRasterData>();
    raster->m_reference = CPoint2D(50, 20);
    raster->m_width = 40;
    raster->m_height = 0.0;  // too small: ten drawing tolerances
    raster->m_rotation = kPi / 2;
    c.SetKindData(std::move(raster));
    c.SetGeometry(nullptr, false, CTLXCurve::kRasterImage);
    c.RebuildRasterOutline();
    ASSERT_NE(c.GetGeometry(), nullptr);
    // The raised height is written back to the data, not merely used for the outline.
    EXPECT_DOUBLE_EQ(c.GetKindDataAs<CCurveRasterData>()->m_height, 0.1);
    const GK_BOX& box = c.GetGeometry()->box;
    // The reference point is the centre. After a quarter turn the width of 40 runs along y, from
    // 20 - 20 = 0 to 20 + 20 = 40, and the height of 0.1 along x, from 49.95 to 50.05.
    EXPECT_NEAR(box.xmin, 49.95, 1e-9);
    EXPECT_NEAR(box.xmax, 50.05, 1e-9);
    EXPECT_NEAR(box.ymin, 0.0, 1e-9);
    EXPECT_NEAR(box.ymax, 40.0, 1e-9);
}

TEST_F(TLXCurveTest, KindNames)
{
    EXPECT_STREQ(GetCurveKindName(1), "Line");
    EXPECT_STREQ(GetCurveKindName(2), "Construction line");
    EXPECT_STREQ(GetCurveKindName(9), "Elliptical Arc");
    EXPECT_STREQ(GetCurveKindName(14), "Text");
    EXPECT_STREQ(GetCurveKindName(22), "Dimension");
    EXPECT_STREQ(GetCurveKindName(27), "External Reference file (XRef)");
    // Numbers without a name, inside the range or beyond either end, give an empty string.
    EXPECT_TRUE(GetCurveKindName(24).IsEmpty());
    EXPECT_TRUE(GetCurveKindName(0).IsEmpty());
    EXPECT_TRUE(GetCurveKindName(29).IsEmpty());
}

// A result made apart is put in place by a swap: each entity takes the
// other's contents whole and keeps what names it in its drawing.
TEST_F(TLXCurveTest, SwapContentsExchangesEverythingACopyTakesAndKeepsIdsStampsAndTolerance)
{
    CTLXCurves owner;
    // Both entities get the same tolerance, which the swap requires; the next test covers unequal
    // ones.
    CTLXCurve region(1, 0.01);
    MakeKind(region, 12, owner);
    region.SetLayer(3);
    region.SetColor(5);
    region.SetFillColor(40);
    region.GetOwnerState().name = "rib";
    region.SetEraseStamp(2);
    region.FillGripPoints([](CPointArray& points) { points.AddXY(1, 1); });
    CTLXCurve line(7, 0.01);
    MakeKind(line, 1, owner);
    line.SetLayer(4);
    line.SetSelected(true, 1);
    line.SetEraseStamp(-1);
    line.FillMarkerPoints([](CPointArray& points) { points.AddXY(2, 2); });
    // Area and data pointer are noted before the swap, because afterwards they have to be found on
    // the other entity.
    const double regionArea = region.GetArea();
    const CRegionData* regionData = region.GetKindDataAs<CRegionData>();
    ASSERT_NE(regionData, nullptr);

    ASSERT_TRUE(region.SwapContents(line));
    EXPECT_EQ(line.GetKind(), CTLXCurve::kRegion);
    // The very same object must arrive, not an equal one: the swap moves the data without
    // duplicating it.
    EXPECT_EQ(line.GetKindDataAs<CRegionData>(), regionData);
    EXPECT_EQ(regionData->m_fillCache.Get(), nullptr);
    EXPECT_DOUBLE_EQ(line.GetArea(), regionArea);
    EXPECT_EQ(line.GetLayer(), 3);
    EXPECT_EQ(line.GetColor(), 5);
    EXPECT_EQ(line.GetFillColor(), 40);
    EXPECT_STREQ(std::as_const(line).GetOwnerState().name, "rib");
    // Selection belongs to the swapped contents: the line was selected and the region was not, so
    // the flags change places.
    EXPECT_EQ(line.GetFlags() & CTLXCurve::kSelected, 0);
    EXPECT_EQ(region.GetKind(), CTLXCurve::kLine);
    EXPECT_EQ(region.GetKindData(), nullptr);
    EXPECT_EQ(region.GetLayer(), 4);
    // The line never had an owner state of its own, so the region must share the common one again
    // and not keep an emptied private state.
    EXPECT_EQ(&std::as_const(region).GetOwnerState(), &SharedOwnerState());
    EXPECT_EQ(region.GetFlags() & (CTLXCurve::kSelected | CTLXCurve::kGrips), CTLXCurve::kSelected | CTLXCurve::kGrips);
    // What names each entity stays; caches of the old contents go.
    EXPECT_EQ(region.GetId(), 1);
    EXPECT_EQ(region.GetEraseStamp(), 2);
    EXPECT_EQ(line.GetId(), 7);
    EXPECT_EQ(line.GetEraseStamp(), -1);
    EXPECT_DOUBLE_EQ(line.GetTolerance(), 0.01);
    EXPECT_TRUE(region.GetGripPoints().IsEmpty());
    EXPECT_TRUE(line.GetMarkerPoints().IsEmpty());

    // Swapping an entity with itself is allowed, reports success and must not lose the contents on
    // the way.
    ASSERT_TRUE(line.SwapContents(line));
    EXPECT_EQ(line.GetKind(), CTLXCurve::kRegion);
    EXPECT_DOUBLE_EQ(line.GetArea(), regionArea);
}

TEST_F(TLXCurveTest, SwapContentsRefusesEntitiesOfOtherTolerances)
{
    CTLXCurves owner;
    CTLXCurve region(1, 0.01);
    MakeKind(region, 12, owner);
    CTLXCurve line(2, 0.001);
    MakeKind(line, 1, owner);
    // Tried in both directions, so the refusal cannot depend on which tolerance is the finer. The
    // checks below show that nothing was moved before the call gave up.
    EXPECT_FALSE(region.SwapContents(line));
    EXPECT_FALSE(line.SwapContents(region));
    EXPECT_EQ(region.GetKind(), CTLXCurve::kRegion);
    EXPECT_NE(region.GetKindDataAs<CRegionData>(), nullptr);
    EXPECT_EQ(line.GetKind(), CTLXCurve::kLine);
    EXPECT_DOUBLE_EQ(region.GetTolerance(), 0.01);
    EXPECT_DOUBLE_EQ(line.GetTolerance(), 0.001);
}
