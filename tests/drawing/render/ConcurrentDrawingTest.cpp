// Several threads drawing the same drawing at once, each into its own
// picture through the drawing's one palette, from caches not yet made:
// every picture equals one drawn alone.

#include "drawing/render/CollectionDrawing.h"

#include "RenderFixture.h"
#include "StyledTextFixture.h"

#include "drawing/entities/BlockTestHelpers.h"
#include "drawing/entities/CurveMetafileTextData.h"
#include "drawing/entities/CurveRasterData.h"
#include "drawing/entities/CurveSmartShapeData.h"
#include "drawing/entities/CurveXRefData.h"
#include "drawing/entities/DashedLineType.h"
#include "drawing/entities/DimStyle.h"
#include "drawing/entities/HatchPattern.h"
#include "drawing/entities/HatchPatternTable.h"
#include "drawing/entities/LineType.h"
#include "drawing/entities/LineHatchPattern.h"
#include "drawing/entities/LineTypeTable.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"
#include "drawing/styles/TextStyle.h"

#include "core/PointArray.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <barrier>
#include <iterator>
#include <memory>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kThreads = 4;
constexpr int kWidth = 480;
constexpr int kHeight = 360;

// 16 x 8, red and blue halves, as PNG bytes.
std::vector<uint8_t> TwoColourPng()
{
    QImage image(16, 8, QImage::Format_RGB32);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            image.setPixel(x, y, x < 8 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

void Square(CTLXCurve& entity, double left, double bottom, double side)
{
    entity.BeginPolyline(left, bottom);
    entity.AppendVertex(left + side, bottom);
    entity.AppendVertex(left + side, bottom + side);
    entity.AppendVertex(left, bottom + side);
    entity.AppendVertex(left, bottom);
}

// One cell of every kind that builds a cache while it is drawn, its corner
// at (x, y), about 50 x 40 units.
void AddCell(CTLXCurves& curves, const CDimStyle& dimStyle, double x, double y, int16_t color)
{
    auto add = [&]() -> CTLXCurve& {
        CTLXCurve& entity = *curves.AddNew();
        entity.SetColor(color);
        return entity;
    };
    add().SetArc(CPoint2D(x + 10, y + 10), 8, 0.2, 4.0, 1);
    CTLXCurve& dashedCircle = add();
    dashedCircle.SetCircle(x + 30, y + 10, 7);
    dashedCircle.SetLineType(0);
    CTLXCurve& dashedLine = add();
    dashedLine.SetLine(CPoint2D(x, y + 22), CPoint2D(x + 48, y + 30), CTLXCurve::kLine);
    dashedLine.SetLineType(0);
    CPointArray fit;
    fit.AddXY(x + 2, y + 34, 0);
    fit.AddXY(x + 12, y + 40, 0);
    fit.AddXY(x + 24, y + 32, 0);
    fit.AddXY(x + 36, y + 39, 0);
    add().SetSpline(&fit);
    CTLXCurve outline(-1);
    Square(outline, x + 38, y + 2, 10);
    CTLXCurve& region = add();
    region.MakeRegionFrom(outline, true, false, 0.0);
    region.SetHatchStyle(0);
    region.SetRegionHatchVisible(false);
    for (int sizeMode : {0, 1}) {
        CTLXCurve::PointRecord point;
        point.x = x + 44 + 3 * sizeMode;
        point.y = y + 18;
        point.sizeMode = sizeMode;
        point.size = 2.0;
        add().SetPoint(point);
    }
    add().SetText("Rib 7", CPoint2D(x + 2, y + 14, 1), 0.0, 0.0, 4.0, 1, CTextStyle());
    CTLXCurve path(-1);
    path.SetArc(CPoint2D(x + 20, y + 26), 9, 0.0, std::numbers::pi, 1);
    add().SetText14("SPAR", 3.0, 2, CTextStyle(), path);
    CDimLinearParams dim;
    dim.first = CPoint2D(x + 2, y - 2);
    dim.second = CPoint2D(x + 30, y - 2);
    dim.location = CPoint2D(x + 16, y - 6);
    dim.style = &dimStyle;
    add().SetLinearDim(dim);
}

// A reference to the definition as read from a file: placed, its contents
// not expanded yet.
void AddUnexpandedReference(CTLXCurves& into, CTLXCurves& drawing, const std::string& name, double x, double y)
{
    CTLXCurve& reference = AddReference(into, drawing, name);
    reference.GetKindDataAs<CCurveBlockData>()->m_placement->Translate(x, y);
    reference.ExpandBlockReference(nullptr, 0, -1, -1, -1, nullptr);
    reference.GetBlockExpansion()->RemoveAll();
}

// A referenced drawing as loaded: a dashed line of its own line type, an
// arc and a reference to a block of its own, not expanded yet.
void AddXRef(CTLXCurves& curves, double x, double y, int16_t color)
{
    auto data = std::make_unique<CCurveXRefData>();
    CTLXCurves& referenced = *data->m_curves;
    referenced.GetLineTypes().Add(DashedLineType());
    CTLXCurve& dashed = *referenced.AddNew();
    dashed.SetLine(CPoint2D(x, y), CPoint2D(x + 30, y + 12), CTLXCurve::kLine);
    dashed.SetLineType(0);
    dashed.SetColor(color);
    referenced.AddNew()->SetArc(CPoint2D(x + 15, y + 6), 6, 0.5, 5.0, 1);
    AddDefinition(referenced, "Bolt", {}).GetCurves().GetItem(0)->SetColor(7);
    AddUnexpandedReference(referenced, referenced, "Bolt", x + 4, y + 2);
    data->m_loaded = 1;
    CTLXCurve& xref = *curves.AddNew();
    xref.SetLine(CPoint2D(x, y), CPoint2D(x + 1, y + 1), CTLXCurve::kLine);
    xref.SetGeometry(xref.DetachGeometry(), false, CTLXCurve::kXRef);
    xref.SetKindData(std::move(data));
    xref.RebuildXRefOutline();
}

// The cell's placed and boxed kinds: references to the drawing's nested
// blocks, a referenced drawing, a smart shape and a rich text.
void AddPlacedCell(CTLXCurves& curves, double x, double y, int16_t color)
{
    AddUnexpandedReference(curves, curves, "Outer", x + 2, y + 26);
    AddUnexpandedReference(curves, curves, "Outer", x + 20, y + 30);
    AddXRef(curves, x + 10, y + 2, color);
    CCurveSmartShapeData shape;
    shape.m_corners.AddXY(x + 26, y + 20);
    shape.m_corners.AddXY(x + 46, y + 20);
    shape.m_corners.AddXY(x + 46, y + 32);
    shape.m_corners.AddXY(x + 26, y + 32);
    std::fill(std::begin(shape.m_values), std::end(shape.m_values), 3.0);
    CTLXCurve& smart = *curves.AddNew();
    ASSERT_EQ(smart.SetSmartShape(shape), 1);
    smart.SetColor(color);
    CCurveMetafileTextData rich;
    const std::string block = R"({\rtf1 {\b Spar} cap})";
    rich.m_richText.assign(block.begin(), block.end());
    rich.m_centreX = x + 16;
    rich.m_centreY = y + 36;
    rich.m_width = 30.0;
    rich.m_height = 10.0;
    rich.m_textScale = 0.6;
    rich.m_margin = 0.5;
    rich.m_opaque = 0;
    CTLXCurve& text = *curves.AddNew();
    text.SetMetafileText(rich);
    text.SetColor(color);
}

// A 2 x 2 grid of cells, each crossing the others' rows and columns, and
// one picture over the middle: every thread draws every entity.
struct Scene
{
    Scene()
    {
        curves.GetLineTypes().Add(DashedLineType());
        hatches.Add(LinePattern(45.0, 1.5));
        dimStyle.m_arrow1 = dimStyle.m_arrow2 = 0;
        AddDefinition(curves, "Inner").GetCurves().GetItem(0)->SetColor(-2);
        AddDefinition(curves, "Outer", {"Inner"}).GetCurves().GetItem(0)->SetColor(3);
        int16_t color = 1;
        for (double y : {-40.0, 5.0})
            for (double x : {-55.0, 0.0}) {
                AddCell(curves, dimStyle, x, y, color);
                AddPlacedCell(curves, x, y, color++);
            }
        CTLXCurve& raster = *curves.AddNew();
        raster.BeginPolyline(0, 0);
        raster.SetGeometry(raster.DetachGeometry(), false, CTLXCurve::kRasterImage);
        auto data = std::make_unique<CCurveRasterData>();
        data->m_width = 24;
        data->m_height = 12;
        data->m_fileName = "two.png";
        data->m_embedded = 1;
        data->m_encodedPicture = TwoColourPng();
        raster.SetKindData(std::move(data));
        raster.RebuildRasterOutline();
        // As the drawing is readied for simultaneous paints.
        palette.SetBackgroundColors(false);
    }

    CTLXCurves curves;
    CColorPalette palette;
    CHatchPatternTable hatches;
    CDimStyle dimStyle;
};

// The scene at 4 pixels a unit about the picture's centre, with the CAM
// direction markers on.
void Draw(Scene& scene, RenderSurface& surface)
{
    surface.view.scaleX = 4.0;
    surface.view.scaleY = -4.0;
    surface.view.offsetX = -kWidth / 8.0;
    surface.view.offsetY = kHeight / 8.0;
    surface.context.ChangeResources().lineTypes = &scene.curves.GetLineTypes();
    surface.context.ChangeResources().hatchPatterns = &scene.hatches;
    surface.context.ChangeResources().palette = &scene.palette;
    surface.context.ChangeSettings().showStartPoints = true;
    DrawCurves(surface.context, scene.curves);
    surface.dc->Flush();
}

class ConcurrentDrawing : public StyledTextTest
{
};

TEST_F(ConcurrentDrawing, FourThreadsFromColdCachesDrawWhatOneDrawsAlone)
{
    Scene alone;
    RenderSurface reference(kWidth, kHeight);
    Draw(alone, reference);
    KeepPicture(reference.Pixels(), "concurrent-drawing");
    ASSERT_GT(FindInk(reference.Pixels(), kWhite).count, 5000);
    for (int round = 0; round < 3; ++round) {
        Scene shared;
        std::vector<std::unique_ptr<RenderSurface>> surfaces;
        for (int t = 0; t < kThreads; ++t)
            surfaces.push_back(std::make_unique<RenderSurface>(kWidth, kHeight));
        std::barrier start(kThreads);
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([&, t] {
                start.arrive_and_wait();
                Draw(shared, *surfaces[t]);
            });
        for (std::thread& thread : threads)
            thread.join();
        for (int t = 0; t < kThreads; ++t)
            EXPECT_TRUE(SameBitmaps(surfaces[t]->Pixels(), reference.Pixels())) << "round " << round << ", thread " << t;
        // Each reference's contents were placed once, not once a thread.
        for (int i = 0; i < alone.curves.GetCount(); ++i) {
            if (const CTLXCurves* expansion = alone.curves.GetItem(i)->GetBlockExpansion()) {
                EXPECT_EQ(shared.curves.GetItem(i)->GetBlockExpansion()->GetCount(), expansion->GetCount())
                    << "round " << round << ", entity " << i;
            }
        }
        // What the threads made stays usable: a later draw alone agrees.
        RenderSurface again(kWidth, kHeight);
        Draw(shared, again);
        EXPECT_TRUE(SameBitmaps(again.Pixels(), reference.Pixels())) << "round " << round;
    }
}

}  // namespace
