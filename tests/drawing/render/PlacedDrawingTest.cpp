#include "drawing/render/CollectionDrawing.h"
#include "drawing/render/EntityDrawing.h"
#include "drawing/render/PlacedDrawing.h"

#include "RenderFixture.h"

#include "drawing/entities/BlockTestHelpers.h"
#include "drawing/entities/CurveXRefData.h"
#include "drawing/entities/DimStyle.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"
#include "drawing/entities/TLXLayers.h"
#include "drawing/entities/XRefLoading.h"
#include "support/ResourceTestBytes.h"

#include "core/Transform2D.h"
#include "platform/File.h"
#include "platform/MemFile.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// A reference as it is read from a file: its outline framing the placed
// contents, which are not expanded yet.
CTLXCurve& PlacedReference(CTLXCurves& drawing, const std::string& name, double x, double y,
                           double scale)
{
    CTLXCurve& reference = AddReference(drawing, drawing, name);
    auto* data = reference.GetKindDataAs<CCurveBlockData>();
    data->m_placement->ScaleAbout(CPoint2D(0, 0), scale, scale);
    data->m_placement->Translate(x, y);
    reference.ExpandBlockReference(nullptr, 0, -1, -1, -1, nullptr);
    reference.GetBlockExpansion()->RemoveAll();
    return reference;
}

// The ink of a line from (x1, y) to (x2, y) drawn right to left: its row,
// the left end pixel left out.
void ExpectHorizontalInk(RenderSurface& s, const InkBox& ink, double x1, double x2, double y)
{
    EXPECT_EQ(ink.top, s.Y(y));
    EXPECT_EQ(ink.bottom, s.Y(y));
    EXPECT_NEAR(ink.left, s.X(x1), 1);
    EXPECT_NEAR(ink.right, s.X(x2), 1);
}

}  // namespace

// A reference read from a file or just made has no expansion yet: drawing
// expands it and shows the placed contents, not the outline.
TEST(BlockReferenceDrawing, ContentsAreExpandedAndDrawnWhereTheyArePlaced)
{
    RenderSurface s(300, 160);
    CTLXCurves drawing;
    CBlockDef& def = AddDefinition(drawing, "B");
    def.GetCurves().GetItem(0)->SetLine(CPoint2D(0, 0), CPoint2D(10, 0), CTLXCurve::kLine);
    def.GetCurves().GetItem(0)->SetColor(7);
    CTLXCurve& reference = PlacedReference(drawing, "B", 20, 30, 3);
    ASSERT_EQ(reference.GetBlockExpansion()->GetCount(), 0);

    DrawCurves(s.context, drawing);
    KeepPicture(s.Pixels(), "block-reference");
    const InkBox ink = FindInk(s.Pixels(), kWhite);
    ExpectHorizontalInk(s, ink, 20, 50, 30);
    EXPECT_NEAR(ink.count, 30, 1);
    EXPECT_EQ(reference.GetBlockExpansion()->GetCount(), 1);
}

TEST(BlockReferenceDrawing, ByBlockContentsTakeTheOutermostReferencesColour)
{
    RenderSurface s(300, 160);
    CTLXCurves drawing;
    AddDefinition(drawing, "Inner").GetCurves().GetItem(0)->SetColor(-2);
    CBlockDef& outer = AddDefinition(drawing, "Outer", {"Inner"});
    outer.GetCurves().GetItem(0)->SetColor(-2);
    outer.GetCurves().GetItem(1)->SetColor(-2);
    PlacedReference(drawing, "Outer", -40, -20, 2).SetColor(1);

    DrawCurves(s.context, drawing);
    const COLORREF red = s.palette.GetColor(1);
    // Both lines, outer and nested, land on (-40, -20)-(-20, -10).
    EXPECT_EQ(CountColor(s.Pixels(), red), FindInk(s.Pixels(), kWhite).count);
    EXPECT_GE(CountColor(s.Pixels(), red), 15);
    EXPECT_EQ(s.At(s.X(-30), s.Y(-15)), red);
}

// A reference whose definition is missing draws nothing and keeps its
// outline (it still saves, and shows again when the definition comes back).
TEST(BlockReferenceDrawing, MissingDefinitionDrawsNothingAndKeepsTheOutline)
{
    RenderSurface s;
    CTLXCurves drawing;
    CTLXCurve& reference = AddReference(drawing, drawing, "Missing");
    CTLXCurve frame(0);
    frame.BeginPolyline(0, 0);
    frame.AppendVertex(40, 0);
    frame.AppendVertex(40, 40);
    reference.SetGeometry(frame.DetachGeometry(), false, -1);
    DrawCurves(s.context, drawing);
    EXPECT_EQ(FindInk(s.Pixels(), kWhite).count, 0);
    ASSERT_NE(reference.GetGeometry(1), nullptr);

    AddDefinition(drawing, "Missing");
    DrawCurves(s.context, drawing);
    EXPECT_GT(FindInk(s.Pixels(), kWhite).count, 0);
}

// A reference whose nested contents would multiply past what an expansion
// holds (a block inserting itself twice) draws nothing; the others draw.
TEST(BlockReferenceDrawing, ContentsPastTheExpansionLimitDrawNothing)
{
    RenderSurface s(300, 160);
    CTLXCurves drawing;
    CBlockDef& self = AddDefinition(drawing, "Self");
    AddReference(self.GetCurves(), drawing, "Self");
    AddReference(self.GetCurves(), drawing, "Self");
    CTLXCurve frame(0);
    frame.BeginPolyline(-60, 0);
    frame.AppendVertex(-20, 0);
    frame.AppendVertex(-20, 40);
    PlacedReference(drawing, "Self", -60, 0, 1).SetGeometry(frame.DetachGeometry(), false, -1);
    DrawCurves(s.context, drawing);
    EXPECT_EQ(FindInk(s.Pixels(), kWhite).count, 0);

    AddDefinition(drawing, "Plain").GetCurves().GetItem(0)->SetColor(7);
    PlacedReference(drawing, "Plain", 20, 30, 1);
    DrawCurves(s.context, drawing);
    EXPECT_EQ(FindInk(s.Pixels(), kWhite).left, s.X(20));
}

// A reference transformed after it was drawn shows its contents at the new
// place (the transform empties the expansion, the next paint rebuilds it).
TEST(BlockReferenceDrawing, MovedReferenceDrawsAtItsNewPlace)
{
    CTLXCurves drawing;
    CBlockDef& def = AddDefinition(drawing, "B");
    def.GetCurves().GetItem(0)->SetLine(CPoint2D(0, 0), CPoint2D(10, 0), CTLXCurve::kLine);
    CTLXCurve& reference = PlacedReference(drawing, "B", 0, 0, 1);
    {
        RenderSurface s;
        DrawCurves(s.context, drawing);
    }
    CTransform2D shift;
    shift.Translate(-50, 40);
    reference.TransformInto(shift, nullptr, nullptr, 0);

    RenderSurface s;
    DrawCurves(s.context, drawing);
    ExpectHorizontalInk(s, FindInk(s.Pixels(), kWhite), -50, -40, 40);
}

// A temporary entity (an edit's preview copy) brings its own curves, whose
// layer table goes with it: once it is drawn the context is back on the
// table it had, also when it had none, and the next entity draws safely.
TEST(BlockReferenceDrawing, TemporaryCopiesLeaveTheContextOnTheLayersItHad)
{
    CTLXCurves drawing;
    const int second = drawing.GetLayers().AddLayer(CTLXLayer("Second"));
    CBlockDef& def = AddDefinition(drawing, "B");
    def.GetCurves().GetItem(0)->SetLine(CPoint2D(0, 0), CPoint2D(10, 0), CTLXCurve::kLine);
    const CTLXCurve& reference = PlacedReference(drawing, "B", 20, 30, 1);
    const CDimStyle style;
    const std::vector<std::function<void(CTLXCurve&)>> makers = {
        [&](CTLXCurve& copy) {
            copy.CopyFrom(reference);
            copy.Mirror(CPoint2D(0, 0), CPoint2D(0, 10));
        },
        [&](CTLXCurve& copy) {
            CDimLinearParams p;
            p.first = CPoint2D(-40, 0);
            p.second = CPoint2D(-10, 0);
            p.location = CPoint2D(-25, 10);
            p.style = &style;
            copy.SetLinearDim(p);
        },
    };
    const std::vector<const CTLXLayers*> tables = {nullptr, &drawing.GetLayers()};
    for (const CTLXLayers* before : tables) {
        for (size_t i = 0; i < makers.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "copy " << i << (before ? " with" : " without") << " a table");
            RenderSurface s(300, 160);
            s.context.SetLayers(before);
            {
                CTLXCurve copy(1);
                makers[i](copy);
                DrawEntity(s.context, copy);
                EXPECT_GT(FindInk(s.Pixels(), kWhite).count, 0);
            }
            EXPECT_EQ(s.context.GetLayers(), before);
            CTLXCurve line(2);
            line.SetLine(CPoint2D(-50, -40), CPoint2D(50, -40), CTLXCurve::kLine);
            line.SetLayer(static_cast<int16_t>(second));
            line.SetColor(1);
            DrawEntity(s.context, line);
            EXPECT_EQ(s.At(s.X(0), s.Y(-40)), s.palette.GetColor(1));
        }
    }
}

class XRefDrawingTest : public ResourceFileTest {
protected:
    void TearDown() override
    {
        SetXRefDrawingLoader(nullptr);
        ResourceFileTest::TearDown();
    }
};

// The referenced drawing is drawn through the reference's placement: its
// base point lands on the insertion point, scaled.
TEST_F(XRefDrawingTest, ReferencedDrawingIsDrawnPlaced)
{
    CTLXCurves referenced;
    referenced.AddNew()->SetLine(CPoint2D(20, 10), CPoint2D(30, 10), CTLXCurve::kLine);
    {
        CFile file(PathOf("part.kv1").c_str(), CFile::modeCreate | CFile::modeWrite);
        ASSERT_EQ(referenced.Save(file, StreamPurpose::DiskImage), 1);
    }
    SetXRefDrawingLoader([](CFile& file, CTLXCurves& into, CPoint2D& basePoint) {
        basePoint = CPoint2D(10, 10);
        return into.Load(file, StreamPurpose::DiskImage, false, true, false, true);
    });

    CTLXCurves drawing;
    CTLXCurve& reference = *drawing.AddNew();
    reference.SetLine(CPoint2D(0, 0), CPoint2D(1, 1), CTLXCurve::kLine);
    reference.SetGeometry(reference.DetachGeometry(), false, CTLXCurve::kXRef);
    auto data = std::make_unique<CCurveXRefData>();
    data->m_path = "part.kv1";
    data->m_pathKind = CCurveXRefData::kRelativeToBase;
    data->m_scale = 2.0;
    data->m_placement->Translate(-60, 30);
    reference.SetKindData(std::move(data));
    reference.ReloadXRef(PathOf("main.kv1").c_str());
    ASSERT_NE(reference.GetXRefCurves(), nullptr);

    RenderSurface s(300, 160);
    DrawCurves(s.context, drawing);
    KeepPicture(s.Pixels(), "xref-placed");
    // (20, 10)-(30, 10) less the base point, doubled, moved: (-40, 30)-(-20, 30).
    const InkBox ink = FindInk(s.Pixels(), kWhite);
    ExpectHorizontalInk(s, ink, -40, -20, 30);
    EXPECT_NEAR(ink.count, 20, 1);
}

// Every entity that passes the drawing's tests is reported with its layer,
// snappable or not; culled ones are not.
TEST(DrawnEntities, EachDrawnEntityIsReportedWithItsLayer)
{
    RenderSurface s;
    CTLXCurves drawing;
    CTLXLayer noSnap("NoSnap");
    noSnap.m_snap = 0;
    const int16_t noSnapLayer = static_cast<int16_t>(drawing.GetLayers().AddLayer(noSnap));
    CTLXCurve& shown = *drawing.AddNew();
    shown.SetLine(CPoint2D(-20, 0), CPoint2D(20, 0), CTLXCurve::kLine);
    CTLXCurve& unsnappable = *drawing.AddNew();
    unsnappable.SetLine(CPoint2D(-20, 10), CPoint2D(20, 10), CTLXCurve::kLine);
    unsnappable.SetLayer(noSnapLayer);
    drawing.AddNew()->SetLine(CPoint2D(500, 0), CPoint2D(600, 0), CTLXCurve::kLine);
    CBoundingBox visible;
    visible.SetFromCorners(-100, -80, 100, 80);
    s.context.ChangeSettings().visibleBox = &visible;

    DrawnRecorder drawn;
    s.context.ChangeSettings().drawn = &drawn;
    DrawCurves(s.context, drawing);
    ASSERT_EQ(drawn.entities.size(), 2u);
    EXPECT_EQ(drawn.entities[0], &shown);
    EXPECT_EQ(drawn.layers[0], &drawing.GetLayers().GetLayer(0));
    EXPECT_EQ(drawn.entities[1], &unsnappable);
    EXPECT_EQ(drawn.layers[1], &drawing.GetLayers().GetLayer(noSnapLayer));
}

// Block contents are drawn entity by entity, so they are reported too.
TEST(DrawnEntities, BlockContentsAreReportedBeforeTheirReference)
{
    RenderSurface s;
    CTLXCurves drawing;
    AddDefinition(drawing, "Inner");
    AddDefinition(drawing, "Outer", {"Inner"});
    CTLXCurve& reference = PlacedReference(drawing, "Outer", 0, 0, 1);

    DrawnRecorder drawn;
    s.context.ChangeSettings().drawn = &drawn;
    DrawCurves(s.context, drawing);
    // The contents while the reference is drawn, then the reference.
    ASSERT_EQ(drawn.entities.size(), 3u);
    EXPECT_EQ(drawn.entities[0], reference.GetBlockExpansion()->GetItem(0));
    EXPECT_EQ(drawn.entities[1], reference.GetBlockExpansion()->GetItem(1));
    EXPECT_EQ(drawn.entities[2], &reference);
}

namespace {

std::vector<uint8_t> SavedBytes(const CTLXCurves& curves)
{
    CMemFile file;
    EXPECT_TRUE(curves.Save(file, StreamPurpose::DiskImage));
    return file.Detach();
}

}  // namespace

// Painting only reads the drawing: what it builds on first need (the
// contents of a reference read from a file, the cross of a point whose
// symbol is missing) leaves the stored values, so a drawing saves alike
// whether it was shown or not.
TEST(PaintingReadsOnly, ADrawingSavesTheSameBytesAfterItWasPainted)
{
    CTLXCurves drawing;
    AddDefinition(drawing, "Part");
    // Read as stored: an outline that does not frame the contents.
    AddReference(drawing, drawing, "Part");
    CTLXCurve::PointRecord point;
    point.style = 1;
    point.size = 10.0;
    point.label = "NoSuchSymbol";
    drawing.AddNew()->SetPoint(point);
    const std::vector<uint8_t> before = SavedBytes(drawing);

    RenderSurface s;
    DrawCurves(s.context, drawing);
    EXPECT_GT(FindInk(s.Pixels(), kWhite).count, 10) << "the contents and the cross";
    EXPECT_EQ(SavedBytes(drawing), before);
}
