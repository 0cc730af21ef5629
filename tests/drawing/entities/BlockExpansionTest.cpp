/*
 * Checks how a block reference turns its definition into placed entities. A drawing's block table
 * holds named definitions; a reference finds its definition by name, and ExpandBlockReference puts
 * the transformed contents into the reference's own expansion when the target is null, or into the
 * collection passed in. The tests fill the table first, then place a reference and expand it, and
 * compare coordinates, colours, counts and the outline box that follows from the expansion.
 * Nesting depth and total size are both limited, and a reference that ends up with no contents
 * keeps the outline it had.
 */
#include "drawing/entities/BlockDefArray.h"
#include "drawing/entities/CurveBlockData.h"
#include "drawing/entities/MioMemFile.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

#include "BlockTestHelpers.h"

#include "core/BoundingBox.h"
#include "core/Transform2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// The placement is built as scale, then rotation, both about the origin, then translation. Moving
// first would let the other two act on the offset: with scale 2 and a quarter turn, (100, 50)
// would end up at (-100, 200).
CTLXCurve& PlacedReference(CTLXCurves& drawing, const std::string& name, double x, double y,
                           double scale, double rotation)
{
    CTLXCurve& reference = AddReference(drawing, drawing, name);
    auto* data = reference.GetKindDataAs<CCurveBlockData>();
    data->m_placement->ScaleAbout(CPoint2D(0, 0), scale, scale);
    data->m_placement->RotateAbout(CPoint2D(0, 0), rotation);
    data->m_placement->Translate(x, y);
    return reference;
}

} // namespace

TEST(BlockExpansion, ContentsLandThroughTheInsertTransform)
{
    CTLXCurves drawing;
    CBlockDef& def = *BlockTable(drawing).Add(drawing, "B");
    def.m_name = "B";
    def.m_basePoint = CPoint2D(10, 10);
    def.GetCurves().AddNew()->SetLine(CPoint2D(11, 10), CPoint2D(12, 10), CTLXCurve::kLine);
    CTLXCurve& reference = PlacedReference(drawing, "B", 100, 50, 2, std::numbers::pi / 2);
    reference.ExpandBlockReference(nullptr, 0, -1, -1, -1, nullptr);
    CTLXCurves& expansion = *reference.GetBlockExpansion();
    ASSERT_EQ(expansion.GetCount(), 1);
    CPoint2D p;
    ASSERT_TRUE(expansion.GetItem(0)->GetEndPointRec(0, p));
    // The start (11, 10) less the base point (10, 10) is (1, 0); doubling gives (2, 0), the
    // quarter turn (0, 2) and the move (100, 52). The far end (12, 10) goes to (100, 54) in the
    // same way, which sets the outline's ymax.
    EXPECT_NEAR(p.x, 100.0, 1e-9);
    EXPECT_NEAR(p.y, 52.0, 1e-9);
    // The outline frames the expansion.
    EXPECT_NEAR(reference.GetGeometry(1)->box.ymax, 54.0, 1e-9);
}

TEST(BlockExpansion, ByBlockAndByLayerResolveWhenExploding)
{
    CTLXCurves drawing;
    CBlockDef& def = AddDefinition(drawing, "B");
    // Colour -2 is ByBlock: the line takes the colour of the reference that shows it.
    def.GetCurves().GetItem(0)->SetColor(-2);
    CTLXLayer red("Red");
    red.m_color = 1;
    const int layer = drawing.GetLayers().AddLayer(red);

    CTLXCurve& coloured = PlacedReference(drawing, "B", 0, 0, 1, 0);
    coloured.SetColor(3);
    CTLXCurves exploded;
    coloured.ExpandBlockReference(&exploded, -1, -1, -1, -1, nullptr);
    ASSERT_EQ(exploded.GetCount(), 1);
    EXPECT_EQ(exploded.GetItem(0)->GetColor(), 3);

    CTLXCurve& byLayer = PlacedReference(drawing, "B", 0, 0, 1, 0);
    // Colour -1 on the reference is ByLayer, so the lookup takes two steps: the line asks the
    // reference, the reference asks its layer, and Red's colour 1 comes out.
    byLayer.SetColor(-1);
    byLayer.SetLayer(static_cast<int16_t>(layer));
    CTLXCurves second;
    byLayer.ExpandBlockReference(&second, -1, -1, -1, -1, nullptr);
    ASSERT_EQ(second.GetCount(), 1);
    EXPECT_EQ(second.GetItem(0)->GetColor(), 1);

    // Drawn (not exploded), ByBlock stays for the drawing to resolve.
    coloured.ExpandBlockReference(nullptr, 0, -1, -1, -1, nullptr);
    EXPECT_EQ(coloured.GetBlockExpansion()->GetItem(0)->GetColor(), -2);
}

TEST(BlockExpansion, NestedReferencesExpandAtMostFiftyLevels)
{
    CTLXCurves drawing;
    AddDefinition(drawing, "Inner");
    AddDefinition(drawing, "Outer", {"Inner"});
    CTLXCurve& reference = PlacedReference(drawing, "Outer", 5, 0, 1, 0);
    reference.ExpandBlockReference(nullptr, 0, -1, -1, -1, nullptr);
    // Outer's line and Inner's line, both placed; no reference inside.
    CTLXCurves& expansion = *reference.GetBlockExpansion();
    ASSERT_EQ(expansion.GetCount(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(expansion.GetItem(i)->GetKind(), CTLXCurve::kLine);
        CPoint2D p;
        ASSERT_TRUE(expansion.GetItem(i)->GetEndPointRec(0, p));
        // Inner sits at Outer's origin without a shift of its own, so both lines start at (0, 0)
        // plus the outer move of 5.
        EXPECT_NEAR(p.x, 5.0, 1e-9);
    }

    // A block that contains itself stops after 50 levels of contents.
    CBlockDef& self = AddDefinition(drawing, "Self");
    // This closes the loop. Each level adds one line and one more reference, so the count of 50 is
    // the depth limit itself.
    AddReference(self.GetCurves(), drawing, "Self");
    CTLXCurve& loop = PlacedReference(drawing, "Self", 0, 0, 1, 0);
    loop.ExpandBlockReference(nullptr, 0, -1, -1, -1, nullptr);
    EXPECT_EQ(loop.GetBlockExpansion()->GetCount(), 50);
}

TEST(BlockExpansion, TransformComposesAndRebuildsTheContents)
{
    CTLXCurves drawing;
    AddDefinition(drawing, "B");
    CTLXCurve& reference = PlacedReference(drawing, "B", 0, 0, 1, 0);
    reference.ExpandBlockReference(nullptr, 0, -1, -1, -1, nullptr);
    CTransform2D shear;
    shear.ShearX(0.0, 0.4);
    reference.TransformInto(shear, nullptr, nullptr, 0);
    CTLXCurves& expansion = *reference.GetBlockExpansion();
    ASSERT_EQ(expansion.GetCount(), 1);
    CPoint2D end;
    ASSERT_TRUE(expansion.GetItem(0)->GetEndPointRec(1, end));
    // The shear moves x by -tan(0.4) * y and leaves y alone: the line's end (10, 5) goes to about
    // (7.886, 5).
    EXPECT_NEAR(end.x, 10 - std::tan(0.4) * 5, 1e-9);
    EXPECT_NEAR(end.y, 5.0, 1e-9);
    // Scaling doubles the end's y from 5 to 10 and the move makes it 11. The expansion is fetched
    // again after each change and must already hold rebuilt contents, with no further call to
    // ExpandBlockReference.
    reference.Scale(CPoint2D(0, 0), 2.0);
    ASSERT_TRUE(reference.GetBlockExpansion()->GetItem(0)->GetEndPointRec(1, end));
    EXPECT_NEAR(end.y, 10.0, 1e-9);
    reference.MoveBy(1, 1);
    ASSERT_TRUE(reference.GetBlockExpansion()->GetItem(0)->GetEndPointRec(1, end));
    EXPECT_NEAR(end.y, 11.0, 1e-9);
    EXPECT_NEAR(reference.GetInsertPoint().x, 1.0, 1e-9);
}

// A reference made to another drawing's definition brings the definition
// along, copies its attribute definitions and shows its contents at once;
// made again to another definition it names that one.
TEST(BlockExpansion, MadeReferencesMergeCopyAttributesAndExpand)
{
    CTLXCurves library;
    CBlockDef& bolt = AddDefinition(library, "Bolt");
    bolt.m_basePoint = CPoint2D(0, 0, 1);
    bolt.GetAttributeDefs().AddNew()->SetLine(CPoint2D(0, 0, 1), CPoint2D(1, 0, 1), CTLXCurve::kLine);

    CTLXCurves drawing;
    CTLXCurve& reference = *drawing.AddNew();
    ASSERT_EQ(reference.MakeBlockReference(bolt, true, drawing, CPoint2D(100, 0, 1), 0, 0, 2, 2, 0), 1);
    EXPECT_EQ(reference.GetKind(), CTLXCurve::kBlock);
    ASSERT_NE(BlockTable(drawing).FindByName("Bolt"), nullptr);
    // The reference has to point at the drawing's own definition, not at the one that library
    // owns.
    EXPECT_NE(reference.GetBlockDef(), &bolt);
    EXPECT_EQ(reference.GetKindDataAs<CCurveBlockData>()->m_attributes->GetCount(), 1);
    ASSERT_EQ(reference.GetBlockExpansion()->GetCount(), 1);
    CPoint2D end;
    ASSERT_TRUE(reference.GetBlockExpansion()->GetItem(0)->GetEndPointRec(1, end));
    // The definition's line ends at (10, 5); doubled and moved by 100 that is (120, 10).
    EXPECT_NEAR(end.x, 120.0, 1e-9);
    EXPECT_NEAR(end.y, 10.0, 1e-9);
    EXPECT_NEAR(reference.GetGeometry(1)->box.xmax, 120.0, 1e-9);

    // The same entity is made over again. Nut has no attribute definitions, so a count of 0 shows
    // that Bolt's attribute was dropped, and xmax 10 that the outline follows the new contents at
    // scale 1.
    CBlockDef& nut = AddDefinition(drawing, "Nut");
    ASSERT_EQ(reference.MakeBlockReference(nut, false, drawing, CPoint2D(0, 0, 1), 0, 0, 1, 1, 0), 1);
    EXPECT_EQ(std::string(reference.GetBlockName()), "Nut");
    EXPECT_EQ(reference.GetKindDataAs<CCurveBlockData>()->m_attributes->GetCount(), 0);
    EXPECT_NEAR(reference.GetGeometry(1)->box.xmax, 10.0, 1e-9);
}

// Expanding a reference whose definition is gone keeps its outline, so the
// drawing still saves it.
TEST(BlockExpansion, AMissingDefinitionLeavesTheOutline)
{
    CTLXCurves drawing;
    CTLXCurve& reference = AddReference(drawing, drawing, "Gone");
    reference.ExpandBlockReference(nullptr, 0, -1, -1, -1, nullptr);
    EXPECT_EQ(reference.GetBlockExpansion()->GetCount(), 0);
    ASSERT_NE(reference.GetGeometry(1), nullptr);
    CMioMemFile file;
    EXPECT_EQ(drawing.Save(file, StreamPurpose::DiskImage), 1);
}

namespace {

// B0 .. B<levels - 1>, each a line and two references to the next: a
// reference to B0 shows 2^levels - 1 lines.
void AddDoublingChain(CTLXCurves& drawing, int levels)
{
    // Blocks are added from B0 upwards, so each one names a block that is not in the table yet;
    // that works because names are looked up later. The last block has no references and ends the
    // chain. With 3 levels the sizes from the end are 1, 1 + 2 * 1 = 3 and 1 + 2 * 3 = 7.
    for (int i = 0; i < levels; ++i) {
        const std::string next = "B" + std::to_string(i + 1);
        if (i + 1 < levels)
            AddDefinition(drawing, "B" + std::to_string(i), {next, next});
        else
            AddDefinition(drawing, "B" + std::to_string(i));
    }
}

} // namespace

// Nested references multiply: the expansion is counted before it is built,
// and contents past the limit are not built at all; the reference keeps its
// outline, explodes into what its definition holds and measures its outline.
TEST(BlockExpansion, ContentsThatMultiplyPastTheLimitAreNotBuilt)
{
    CTLXCurves small;
    AddDoublingChain(small, 10);
    CTLXCurve& fits = PlacedReference(small, "B0", 0, 0, 1, 0);
    // Ten levels give 2^10 - 1 = 1023 entities; the predicted size and the expansion built below
    // must agree.
    EXPECT_EQ(BlockTable(small).GetExpandedSize(*BlockTable(small).FindByName("B0"), kMaxExpandedEntities), 1023u);
    fits.ExpandBlockReference(nullptr, 0, -1, -1, -1, nullptr);
    EXPECT_EQ(fits.GetBlockExpansion()->GetCount(), 1023);

    struct Case {
        const char* name;
        int levels;  // 0: a block inserting itself twice
    };
    for (const Case& c : {Case{"a chain of 40 doubling blocks", 40}, Case{"a block inserting itself twice", 0}}) {
        SCOPED_TRACE(c.name);
        CTLXCurves drawing;
        if (c.levels > 0) {
            AddDoublingChain(drawing, c.levels);
        } else {
            CBlockDef& self = AddDefinition(drawing, "B0");
            AddReference(self.GetCurves(), drawing, "B0");
            AddReference(self.GetCurves(), drawing, "B0");
        }
        const CBlockDef& def = *BlockTable(drawing).FindByName("B0");
        // Counting stops at one past the limit, so this result means "too many" whatever the true
        // size is; for 40 levels that would be 2^40 - 1.
        EXPECT_EQ(BlockTable(drawing).GetExpandedSize(def, kMaxExpandedEntities), kMaxExpandedEntities + 1);
        CTLXCurve& reference = PlacedReference(drawing, "B0", 0, 0, 1, 0);
        reference.ExpandBlockReference(nullptr, 0, -1, -1, -1, nullptr);
        EXPECT_EQ(reference.GetBlockExpansion()->GetCount(), 0);
        ASSERT_NE(reference.GetGeometry(1), nullptr);
        CBoundingBox box;
        reference.GetExtents(box);
        // The extents come from the small outline that AddReference drew, whose largest x is 1;
        // the definition's line would have reached 10.
        EXPECT_NEAR(box.right, 1.0, 1e-9);
        // Exploding places the definition's own line and references.
        CTLXCurves exploded;
        EXPECT_EQ(reference.Explode(exploded, nullptr, 0), 1);
        EXPECT_EQ(exploded.GetCount(), 3);
        EXPECT_EQ(drawing.RegenerateAll(), 1);
    }
}
