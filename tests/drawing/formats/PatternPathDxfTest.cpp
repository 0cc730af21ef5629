#include "drawing/formats/PatternPathDxf.h"

#include "DxfTestSupport.h"

#include "drawing/entities/PatternPath.h"
#include "drawing/styles/TextStyle.h"

#include <gtest/gtest.h>

#include <cstring>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

struct WrittenPath {
    CDxfDrawing dxf;
    std::vector<StoredEntity> entities;

    WrittenPath(const CPatternPath& path, int16_t color, const CTextStyle* style)
    {
        dxf.Create();
        WritePatternPathToDxf(path, dxf, color, style);
        entities = Entities(dxf.GetStore());
    }
};

}  // namespace

// Lines at their absolute places; a line that goes on from an arc starts
// where the arc really ends; arcs run counter-clockwise from start to end
// in degrees, so a clockwise sweep has its angles swapped.
TEST(PatternPathDxf, SegmentsGoOutAtTheirPlacesAndArcsCounterClockwise)
{
    CPatternPath path;
    path.AddLine(10, 10, 20, 10, 3);
    path.AddLineTo(20, 20);
    path.AddArc(0, 0, 5, 0.0, -kPi / 2, 4);
    path.AddLineTo(0, -15);
    path.AddCircle(30, 30, 2, 5);
    path.AddFillPoint(30, 30, 6, 4, 4);

    WrittenPath out(path, 7, nullptr);
    ASSERT_EQ(out.entities.size(), 5u);
    const DxfLineRecord& first = out.entities[0].data->line;
    EXPECT_EQ(out.entities[0].header.kind, DXF_LINE);
    EXPECT_EQ(out.entities[0].header.color, 3);
    EXPECT_NEAR(first.start.x, 10, 1e-6);
    EXPECT_NEAR(first.end.x, 20, 1e-6);
    const DxfLineRecord& on = out.entities[1].data->line;
    EXPECT_NEAR(on.start.x, 20, 1e-6);
    EXPECT_NEAR(on.start.y, 10, 1e-6);
    EXPECT_NEAR(on.end.y, 20, 1e-6);

    ASSERT_EQ(out.entities[2].header.kind, DXF_ARC);
    EXPECT_EQ(out.entities[2].header.color, 4);
    const DxfArcRecord& arc = out.entities[2].data->arc;
    EXPECT_NEAR(arc.radius, 5, 1e-6);
    EXPECT_NEAR(arc.startAngle, -90, 1e-4);
    EXPECT_NEAR(arc.endAngle, 0, 1e-4);

    // The arc ends at (0, -5).
    const DxfLineRecord& afterArc = out.entities[3].data->line;
    EXPECT_NEAR(afterArc.start.x, 0, 1e-6);
    EXPECT_NEAR(afterArc.start.y, -5, 1e-6);
    EXPECT_NEAR(afterArc.end.y, -15, 1e-6);

    ASSERT_EQ(out.entities[4].header.kind, DXF_CIRCLE);
    EXPECT_NEAR(out.entities[4].data->circle.centre.x, 30, 1e-6);
    EXPECT_NEAR(out.entities[4].data->circle.radius, 2, 1e-6);
}

// Segments without a colour of their own take the given colour until a
// colour change, which also brings its weight; lines shorter than the
// tolerance are left out.
TEST(PatternPathDxf, ColourChangesAndWeightsHoldForWhatFollows)
{
    CPatternPath path;
    path.AddLine(0, 0, 10, 0, -1);
    path.AddColorChange(2, 35);
    path.AddLine(0, 5, 10, 5, -1);
    path.AddLine(0, 6, 0.001, 6, -1);
    path.AddColorChange(-1, -1);
    path.AddLine(0, 7, 10, 7, 6);

    WrittenPath out(path, 9, nullptr);
    ASSERT_EQ(out.entities.size(), 3u);
    EXPECT_EQ(out.entities[0].header.color, 9);
    EXPECT_EQ(out.entities[1].header.color, 2);
    EXPECT_EQ(out.entities[1].header.lineWeight, 35);
    EXPECT_NEAR(out.entities[1].header.thickness, 0.35, 1e-9);
    // Its own colour wins; the weight stays the last one given.
    EXPECT_EQ(out.entities[2].header.color, 6);
    EXPECT_EQ(out.entities[2].header.lineWeight, 35);
}

TEST(PatternPathDxf, CharactersNeedATextStyle)
{
    CPatternPath path;
    path.AddLine(0, 0, 10, 0, 1);
    path.AddTypedPoint('A', 4, 2, kPi / 6);
    path.AddTypedPoint(0xB0, 8, 2, 0.0);

    EXPECT_EQ(WrittenPath(path, 7, nullptr).entities.size(), 1u);

    CTextStyle style;
    style.m_height = 3.0f;
    style.m_widthFactor = 0.8f;
    WrittenPath out(path, 7, &style);
    ASSERT_EQ(out.entities.size(), 3u);
    const DxfTextRecord& a = out.entities[1].data->text;
    EXPECT_EQ(out.entities[1].header.kind, DXF_TEXT);
    EXPECT_STREQ(a.text, "A");
    EXPECT_NEAR(a.insertion.x, 4, 1e-6);
    EXPECT_NEAR(a.second.x, 4, 1e-6);
    EXPECT_NEAR(a.height, 2.0, 1e-6);
    EXPECT_NEAR(a.rotation, 30, 1e-4);
    EXPECT_NEAR(a.widthFactor, 0.8, 1e-6);
    EXPECT_EQ(a.justification, 1);
    // A character of the upper half is the program's UTF-8.
    EXPECT_STREQ(out.entities[2].data->text.text, "\xC2\xB0");
}
