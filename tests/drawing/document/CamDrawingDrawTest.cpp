// A CAM drawing on the drawing surface and the offset its material block
// gives the machine's origin.

#include "drawing/document/CamDrawing.h"

#include "drawing/render/RenderFixture.h"

#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

#include <gtest/gtest.h>

namespace {

// Paints small CAM drawings on a RenderSurface and judges them by the pixels left there, then
// checks the material offset by its numbers alone. AddLine gives both parts their entities: it
// adds a line through the drawing's own curve list and returns a reference, so a test can still
// ask for the line's id.
CTLXCurve& AddLine(CCamDrawing& drawing, double x1, double y1, double x2, double y2, int16_t colour = 7)
{
    CTLXCurve& line = *drawing.GetCurves()->AddNew();
    line.SetLine(CPoint2D(x1, y1), CPoint2D(x2, y2), CTLXCurve::kLine);
    line.SetColor(colour);
    return line;
}

}  // namespace

// The drawing paints with its own palette, and the context has its own
// tables back afterwards.
TEST(CamDrawingDraw, EntitiesArePaintedWithTheDrawingsResources)
{
    CCamDrawing drawing;
    AddLine(drawing, -50, 0, 50, 0, 3);
    // The entry changes after the line took colour 3, so the line must hold an index that is
    // looked up while drawing.
    drawing.GetPalette().SetColor(3, RgbColor(10, 20, 30));
    RenderSurface s;
    // Kept before Draw, because the last check compares pointers: an equal palette in its place
    // would not do.
    CColorPalette* ownPalette = s.context.Resources().palette;
    drawing.Draw(s.context);
    KeepPicture(s.Pixels(), "cam-drawing");
    EXPECT_EQ(s.At(s.X(0), s.Y(0)), RgbColor(10, 20, 30));
    const InkBox ink = FindInk(s.Pixels(), kWhite);
    EXPECT_NEAR(ink.left, s.X(-50), 1);
    EXPECT_NEAR(ink.right, s.X(50), 1);
    EXPECT_EQ(ink.top, s.Y(0));
    EXPECT_EQ(ink.bottom, s.Y(0));
    EXPECT_EQ(s.context.Resources().palette, ownPalette);
}

TEST(CamDrawingDraw, HiddenEmptyOrOutsideDrawingsPaintNothing)
{
    const struct {
        const char* name;
        bool line;
        bool visible;
        bool lineOutside;
    } cases[] = {
        {"empty", false, true, false},
        {"hidden", true, false, false},
        {"outside the visible box", true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RenderSurface s;
        CBoundingBox visible;
        visible.SetFromCorners(-100, -80, 100, 80);
        s.context.ChangeSettings().visibleBox = &visible;
        CCamDrawing drawing;
        // The outside line runs from x = 500 to 600, past the box's right edge at 100. The hidden
        // one lies inside the box, so only m_visible can keep it from being painted.
        if (c.line)
            AddLine(drawing, c.lineOutside ? 500 : -50, 0, c.lineOutside ? 600 : 50, 0);
        drawing.m_visible = c.visible;
        drawing.Draw(s.context);
        EXPECT_EQ(FindInk(s.Pixels(), kWhite).count, 0);
    }
}

// The offset moves the material block's left bottom corner to the origin.
TEST(CamDrawingMaterial, OffsetTakesTheBlockCornerToTheOrigin)
{
    CCamDrawing drawing;
    const CMaterialOffset none = drawing.GetMaterialOffset();
    EXPECT_DOUBLE_EQ(none.x, 0.0);
    EXPECT_DOUBLE_EQ(none.y, 0.0);
    EXPECT_EQ(none.flag, 1);
    CTLXCurve& block = AddLine(drawing, 10, 20, 310, 220);
    ASSERT_EQ(block.GetId(), 1);
    // This line reaches further left and down than the block. An offset taken from the extents of
    // all entities would be 500, 500 instead of -10, -20.
    AddLine(drawing, -500, -500, 0, 0);
    const CMaterialOffset offset = drawing.GetMaterialOffset();
    EXPECT_DOUBLE_EQ(offset.x, -10.0);
    EXPECT_DOUBLE_EQ(offset.y, -20.0);
    EXPECT_EQ(offset.flag, 1);
}
