/*
 * Checks a block reference as data: its insert transform, the scale and rotation recovered from
 * it, its attributes and outline, and its form in a stream. Place gives an entity block data bound
 * to a definition, and the getters then combine that data with the definition's base point and
 * unit ratio. The expansion is derived from these, so it is dropped when the placement changes and
 * is not stored. The stream tests save a drawing, load it into another one and compare the two, or
 * damage the bytes and expect a refusal with a message that leaves the target as it was.
 */
#include "drawing/entities/MioMemFile.h"

#include "BlockTestHelpers.h"
#include "CurveTestHelpers.h"
#include "support/ResourceTestBytes.h"

#include "core/Transform2D.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

class BlockReferenceTest : public ::testing::Test {
protected:
    CTLXCurves drawing;
    CRecordingReporter reporter;
    // Members are initialised in the order they are declared, so reporter has to stand before the
    // object that is given a reference to it; destruction runs the other way round.
    CScopedReporter scoped{reporter};

    // A reference entity of the drawing to the definition, placed.
    CTLXCurve& Place(const CBlockDef& def, CPoint2D at, double sx, double sy, double rotation,
                     double offsetX = 0.0, double offsetY = 0.0)
    {
        // The name passed here does not matter: the kind data that AddReference attaches is
        // replaced at once by data built from the definition, which supplies the name.
        CTLXCurve& entity = AddReference(drawing, drawing, "");
        entity.SetKindData(std::make_unique<CCurveBlockData>(def, drawing, at, offsetX, offsetY, sx, sy,
                                                             rotation));
        return entity;
    }
};

TEST_F(BlockReferenceTest, InsertTransformPlacesTheBasePointAtTheInsertionPoint)
{
    CBlockDef& def = AddDefinition(drawing, "Door");
    def.m_basePoint = CPoint2D(10, 10, 1);
    CTLXCurve& ref = Place(def, CPoint2D(100, 50, 1), 2, 2, 90 * kDeg);
    CPoint2D p(11, 10, 1);
    ref.GetInsertTransform().TransformPoint(p);
    // (11, 10) less the base point is (1, 0), scaled (2, 0), turned (0, 2) and moved (100, 52).
    // The base point itself becomes (0, 0) and so lands exactly on the insertion point.
    EXPECT_NEAR(p.x, 100.0, 1e-9);
    EXPECT_NEAR(p.y, 52.0, 1e-9);
    const CPoint2D insert = ref.GetInsertPoint();
    EXPECT_NEAR(insert.x, 100.0, 1e-9);
    EXPECT_NEAR(insert.y, 50.0, 1e-9);
    EXPECT_EQ(ref.GetBlockDef(), &def);
    EXPECT_EQ(std::string(ref.GetBlockName()), "Door");
}

TEST_F(BlockReferenceTest, BaseOffsetsAndUnitRatioShiftAndScaleTheContents)
{
    CBlockDef& def = AddDefinition(drawing, "Inch");
    def.m_unitsRatio = 25.4;
    CTLXCurve& ref = Place(def, CPoint2D(0, 0, 1), 1, 1, 0, 25.4, 0);
    // B = offset / ratio + base point = (1, 0); a definition point p lands at 25.4 (p - B).
    CPoint2D p(2, 1, 1);
    ref.GetInsertTransform().TransformPoint(p);
    // (2, 1) less B = (1, 0) is (1, 1), and times 25.4 that gives both coordinates. The scale
    // passed to Place is 1, so the whole enlargement comes from the unit ratio.
    EXPECT_NEAR(p.x, 25.4, 1e-9);
    EXPECT_NEAR(p.y, 25.4, 1e-9);
}

TEST_F(BlockReferenceTest, ScaleAndRotationAreRecoveredFromThePlacement)
{
    struct Case {
        double sx, sy, rotationDeg;
        double expectSx, expectSy, expectRotationDeg;
    };
    // Scale and rotation are worked out from the matrix, so a mirrored placement can come back in
    // another but equal form. Scale (-1, 1) without rotation has the diagonal (-1, 1); scale (1,
    // -1) followed by a half turn has the same one, and that is the form returned.
    const Case cases[] = {
        {2, 3, 30, 2, 3, 30},
        {-1, 1, 0, 1, -1, 180},
        {1, 1, 0, 1, 1, 0},
    };
    CBlockDef& def = AddDefinition(drawing, "Part");
    for (const Case& c : cases) {
        CTLXCurve& ref = Place(def, CPoint2D(5, 5, 1), c.sx, c.sy, c.rotationDeg * kDeg);
        double sx = 0, sy = 0;
        ref.GetInsertScale(sx, sy);
        EXPECT_NEAR(sx, c.expectSx, 1e-9);
        EXPECT_NEAR(sy, c.expectSy, 1e-9);
        // std::remainder folds the difference into -pi to pi, so 180 and -180 degrees count as the
        // same rotation.
        EXPECT_NEAR(std::remainder(ref.GetInsertRotation() - c.expectRotationDeg * kDeg, 2 * std::numbers::pi), 0.0,
                    1e-9);
    }
}

TEST_F(BlockReferenceTest, MissingDefinitionFallsBackToNeutralValues)
{
    CTLXCurve& ref = AddReference(drawing, drawing, "Nowhere");
    EXPECT_EQ(ref.GetBlockDef(), nullptr);
    EXPECT_TRUE(ref.GetInsertTransform().IsIdentity());
    EXPECT_EQ(ref.GetInsertPoint().x, 0.0);
    EXPECT_EQ(ref.GetInsertPoint().y, 0.0);
    EXPECT_EQ(ref.GetInsertRotation(), 0.0);
    double sx = 0, sy = 0;
    ref.GetInsertScale(sx, sy);
    EXPECT_EQ(sx, 1.0);
    EXPECT_EQ(sy, 1.0);

    // An entity that is not a reference has no expansion list at all, so callers get null here,
    // whereas a reference with a missing definition still has an empty list.
    CTLXCurve line(7);
    line.SetLine(CPoint2D(0, 0, 1), CPoint2D(1, 1, 1), CTLXCurve::kLine);
    EXPECT_EQ(line.GetBlockExpansion(), nullptr);
    EXPECT_TRUE(std::string(line.GetBlockName()).empty());
}

TEST_F(BlockReferenceTest, TransformByComposesAfterThePlacementAndDropsTheExpansion)
{
    CBlockDef& def = AddDefinition(drawing, "Door");
    CTLXCurve& ref = Place(def, CPoint2D(1, 0, 1), 1, 1, 0);
    auto& data = *ref.GetKindDataAs<CCurveBlockData>();
    // A line is put in by hand so that there is something to drop. Contents placed by the old
    // transform would be stale after the change; TransformBy on the data just clears them and does
    // not rebuild.
    data.m_expansion->AddNew()->SetLine(CPoint2D(0, 0, 1), CPoint2D(1, 0, 1), CTLXCurve::kLine);
    CTransform2D move;
    move.Translate(0, 5);
    data.TransformBy(move);
    EXPECT_EQ(data.m_expansion->GetCount(), 0);
    CPoint2D p(0, 0, 1);
    ref.GetInsertTransform().TransformPoint(p);
    EXPECT_NEAR(p.x, 1.0, 1e-12);
    EXPECT_NEAR(p.y, 5.0, 1e-12);
}

TEST_F(BlockReferenceTest, AttributesAreCopiedAndTheOutlineFramesTheExpansion)
{
    CBlockDef& def = AddDefinition(drawing, "Tagged");
    def.GetAttributeDefs().AddNew()->SetLine(CPoint2D(0, 0, 1), CPoint2D(1, 0, 1), CTLXCurve::kLine);
    def.GetAttributeDefs().AddNew()->SetLine(CPoint2D(0, 1, 1), CPoint2D(1, 1, 1), CTLXCurve::kLine);
    CTLXCurve& ref = Place(def, CPoint2D(0, 0, 1), 1, 1, 0);
    auto& data = *ref.GetKindDataAs<CCurveBlockData>();
    // This attribute is there beforehand: a count of 2 rather than 3 shows that copying replaces
    // the list instead of adding to it.
    data.m_attributes->AddNew();
    ref.CopyAttributeDefinitions(def);
    EXPECT_EQ(data.m_attributes->GetCount(), 2);

    ref.GetBlockExpansion()->AddNew()->SetLine(CPoint2D(-1, 2, 1), CPoint2D(9, 7, 1), CTLXCurve::kLine);
    // The outline is made from whatever the expansion holds now, here one line from (-1, 2) to (9,
    // 7). The result is a closed rectangle of five vertices: index 0 is the lower left corner, 2
    // the upper right, and 4 repeats 0.
    ref.RebuildBlockOutline();
    EXPECT_EQ(ref.GetKind(), CTLXCurve::kBlock);
    CPointArray corners;
    ref.GetVertexArray(corners);
    ASSERT_EQ(corners.GetSize(), 5);
    EXPECT_DOUBLE_EQ(corners.GetAt(0)->x, -1.0);
    EXPECT_DOUBLE_EQ(corners.GetAt(0)->y, 2.0);
    EXPECT_DOUBLE_EQ(corners.GetAt(2)->x, 9.0);
    EXPECT_DOUBLE_EQ(corners.GetAt(2)->y, 7.0);
    EXPECT_DOUBLE_EQ(corners.GetAt(4)->x, -1.0);
}

// The parameter is true for a snapshot, the private memory copy, and false for the disk form.
class BlockReferenceStreamTest : public BlockReferenceTest, public ::testing::WithParamInterface<bool> {};

TEST_P(BlockReferenceStreamTest, ReferencesReadBackEqual)
{
    const bool snapshot = GetParam();
    CBlockDef& def = AddDefinition(drawing, "Door");
    def.m_unitsRatio = 0.5;
    CTLXCurve& ref = Place(def, CPoint2D(5, 6, 1), 2, 3, 0.5, 1.0, -2.0);
    ref.SetColor(3);
    ref.SetEraseStamp(-6);
    auto& data = *ref.GetKindDataAs<CCurveBlockData>();
    data.m_attributes->AddNew()->SetLine(CPoint2D(0, 0, 1), CPoint2D(4, 0, 1), CTLXCurve::kLine);

    CMioMemFile file;
    ASSERT_EQ(drawing.Save(file, PurposeOf(snapshot)), 1);
    // Saving leaves the position at the end of the data, so the file is rewound before it is read.
    file.SeekToBegin();
    CTLXCurves loaded;
    ASSERT_TRUE(loaded.Load(file, PurposeOf(snapshot)));
    EXPECT_TRUE(reporter.messages.empty());
    ASSERT_EQ(loaded.GetCount(), 1);
    CTLXCurve& read = *loaded.GetItem(0);
    EXPECT_EQ(read.GetKind(), CTLXCurve::kBlock);
    EXPECT_EQ(read.GetColor(), 3);
    // The erase stamp travels in snapshots only; read from the disk form it is 0.
    EXPECT_EQ(read.GetEraseStamp(), snapshot ? -6 : 0);
    const auto* readData = read.GetKindDataAs<CCurveBlockData>();
    ASSERT_NE(readData, nullptr);
    EXPECT_EQ(std::string(readData->m_blockName), "Door");
    EXPECT_DOUBLE_EQ(readData->m_baseOffsetX, 1.0);
    EXPECT_DOUBLE_EQ(readData->m_baseOffsetY, -2.0);
    EXPECT_DOUBLE_EQ(readData->m_unitRatio, 0.5);
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 3; ++column)
            EXPECT_DOUBLE_EQ(readData->m_placement->GetElement(row, column),
                             data.m_placement->GetElement(row, column));
    ASSERT_EQ(readData->m_attributes->GetCount(), 1);
    EXPECT_EQ(readData->m_attributes->GetItem(0)->GetKind(), CTLXCurve::kLine);
    EXPECT_EQ(readData->m_expansion->GetCount(), 0);
    // Bound to the loaded drawing's own table.
    EXPECT_EQ(read.GetBlockDef(), BlockTable(loaded).FindByName("Door"));
    // Without this check the comparison above would also pass if both sides were null.
    ASSERT_NE(read.GetBlockDef(), nullptr);

    // Saving the loaded drawing again has to give identical bytes, which also covers stored fields
    // not compared one by one.
    CMioMemFile again;
    loaded.Save(again, PurposeOf(snapshot));
    EXPECT_EQ(again.Data(), file.Data());
}

INSTANTIATE_TEST_SUITE_P(DiskAndSnapshot, BlockReferenceStreamTest, ::testing::Values(false, true));

TEST_F(BlockReferenceTest, DamagedReferenceRecordsAreRefused)
{
    CBlockDef& def = AddDefinition(drawing, "Door");
    Place(def, CPoint2D(5, 6, 1), 1, 1, 0);
    CMemFile file;
    ASSERT_EQ(drawing.Save(file, StreamPurpose::DiskImage), 1);
    const std::vector<uint8_t>& good = file.Data();

    CTLXCurves loaded;
    // The target already holds a reference, so each refused load can be seen to leave the earlier
    // contents in place.
    AddReference(loaded, loaded, "Kept");
    for (const size_t drop : {size_t(1), size_t(9), size_t(30)}) {
        reporter.messages.clear();
        CMemFile cut(std::vector<uint8_t>(good.begin(), good.end() - static_cast<long>(drop)));
        EXPECT_FALSE(loaded.Load(cut, StreamPurpose::DiskImage)) << drop;
        EXPECT_FALSE(reporter.messages.empty()) << drop;
        ASSERT_EQ(loaded.GetCount(), 1);
        EXPECT_EQ(std::string(loaded.GetItem(0)->GetBlockName()), "Kept");
    }
}

TEST_F(BlockReferenceTest, EndlesslyNestedAttributeListsAreRefused)
{
    // Each pass puts a reference into the attribute list of the one before, so level walks down to
    // twice kMaxBlockNesting. Saving accepts that depth; the limit is enforced on loading, which
    // must stop with a message and add nothing.
    CTLXCurves* level = &drawing;
    for (int i = 0; i < 2 * kMaxBlockNesting; ++i) {
        CTLXCurve& ref = AddReference(*level, drawing, "Deep");
        level = ref.GetKindDataAs<CCurveBlockData>()->m_attributes.get();
    }
    CMemFile file;
    ASSERT_EQ(drawing.Save(file, StreamPurpose::DiskImage), 1);
    file.SeekToBegin();
    CTLXCurves loaded;
    EXPECT_FALSE(loaded.Load(file, StreamPurpose::DiskImage));
    EXPECT_EQ(loaded.GetCount(), 0);
    EXPECT_FALSE(reporter.messages.empty());
}

} // namespace
