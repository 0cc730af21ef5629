/*
 * Checks the state a drawing context keeps between calls: the selected pen and font, the contrast
 * colours, and the rules that turn an entity's colour, line type and weight into what is drawn.
 * The tests share a fixture that wires the context to a small bitmap, a view and a palette. They
 * change settings, call the context, then read the result back from its getters or from the device
 * context itself. Calls that select pens, fonts or transforms into the surface run between Begin
 * and End, while plain conversions such as weight to pixels also run without them.
 */
#include "drawing/render/DrawContext.h"

#include "drawing/styles/ColorPalette.h"
#include "drawing/entities/LineType.h"
#include "drawing/entities/LineTypeTable.h"
#include "drawing/styles/LineWeightTable.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXLayers.h"
#include "drawing/styles/TextStyle.h"

#include "core/ViewTransform.h"
#include "platform/gui/CBitmap.h"
#include "platform/gui/MemoryDC.h"

#include <gtest/gtest.h>

namespace {

// A context on a small bitmap, at 10 pixels per millimetre.
struct ContextFixture : ::testing::Test
{
    ContextFixture() : bitmap(64, 64), dc(bitmap)
    {
        // The context is given the view's address, so a test can change the scale later and the
        // next conversion uses it. The negative y scale makes drawing y run up while bitmap rows
        // run down.
        view.scaleX = 10.0;
        view.scaleY = -10.0;
        context.ChangeSettings().dc = &dc;
        context.ChangeSettings().view = &view;
        context.ChangeResources().palette = &palette;
    }

    // The order matters: dc is built on bitmap, and context comes last so that it is destroyed
    // before the objects it points to.
    CBitmap bitmap;
    CMemoryDC dc;
    CViewTransform view;
    CColorPalette palette;
    CDrawContext context;
};

TEST_F(ContextFixture, BeginOnceThenEndPutsTheSurfaceBack)
{
    // This pen differs from the one set below in style, width and colour, so finding it again
    // after End shows that it was put back.
    dc.SelectObject(CPen(PS_DASH, 0, RgbColor(1, 2, 3)));
    ASSERT_EQ(context.Begin(), 1);
    EXPECT_EQ(context.Begin(), 0) << "already active";
    EXPECT_EQ(dc.GetBkMode(), TRANSPARENT);
    EXPECT_EQ(dc.GetGraphicsMode(), GM_ADVANCED);
    context.SetPen(PS_SOLID, 3, RgbColor(255, 0, 0));
    context.End();
    EXPECT_FALSE(context.IsActive());
    EXPECT_EQ(dc.GetCurrentPen(), CPen(PS_DASH, 0, RgbColor(1, 2, 3)));
}

TEST_F(ContextFixture, SamePenTwiceSelectsOnce)
{
    context.Begin();
    context.SetPen(PS_SOLID, 2, RgbColor(0, 0, 255));
    // The context still remembers the blue pen as selected, so this swap stays visible unless
    // SetPen really selects again.
    dc.SelectObject(CPen(PS_DOT, 0, 0));  // behind the context's back
    context.SetPen(PS_SOLID, 2, RgbColor(0, 0, 255));
    EXPECT_EQ(dc.GetCurrentPen(), CPen(PS_DOT, 0, 0)) << "the same key selects nothing";
    context.SetPen(PS_SOLID, 3, RgbColor(0, 0, 255));
    EXPECT_EQ(dc.GetCurrentPen(), CPen(PS_SOLID, 3, RgbColor(0, 0, 255)));
    context.End();
}

TEST_F(ContextFixture, DottedModeForcesDottedCosmeticPens)
{
    context.SetDottedPens(true);
    context.Begin();
    context.SetPen(PS_SOLID, 5, RgbColor(255, 0, 0));
    EXPECT_EQ(dc.GetCurrentPen(), CPen(PS_DOT, 0, RgbColor(255, 0, 0)));
    context.End();
}

TEST_F(ContextFixture, DarkBackgroundsHaveWhiteContrast)
{
    // The first two rows differ by one step of green and straddle the limit: their channels add up
    // to 382 and 383, on either side of half of 765.
    const struct
    {
        COLORREF background;
        int dark;
    } cases[] = {{RgbColor(127, 127, 128), 1}, {RgbColor(127, 128, 128), 0}, {0, 1}};
    for (const auto& c : cases) {
        context.ChangeSettings().backgroundColor = c.background;
        context.UpdateContrastColours();
        EXPECT_EQ(context.IsDarkBackground(), c.dark);
        EXPECT_EQ(context.GetContrastColor(), c.dark ? RgbColor(255, 255, 255) : 0u);
        // The complement sets the unused top byte too, hence the mask: a background of 0 gives
        // 0xFFFFFF.
        EXPECT_EQ(context.GetRubberBandColor(), c.dark ? (~c.background & 0xFFFFFFu) : c.background);
    }
}

TEST_F(ContextFixture, WeightsBecomePixelsCappedOnScreen)
{
    EXPECT_EQ(context.LineWeightToPixels(100), 10) << "1 mm at 10 pixels per mm";
    view.scaleX = 30.0;
    EXPECT_EQ(context.LineWeightToPixels(100), 20) << "capped on screen";
    context.ChangeSettings().printing = true;
    EXPECT_EQ(context.LineWeightToPixels(100), 30) << "not when printing";
    // 0.5 mm at 96 dots per inch.
    context.ChangeSettings().printing = false;
    // That is about 3.78 pixels per millimetre, so 0.5 mm is 1.89 pixels and comes out as 2.
    view.scaleX = 96.0 / 25.4;
    EXPECT_EQ(context.LineWeightToPixels(50), 2);
}

TEST_F(ContextFixture, ColoursResolveThroughLayersAndBlocks)
{
    CTLXLayers layers;
    CTLXLayer red("Red");
    red.m_color = 1;
    const int redIndex = layers.AddLayer(red);
    context.Begin();
    context.SetLayers(&layers);
    CTLXCurve entity(1);
    entity.SetLayer(int16_t(redIndex));
    entity.SetColor(-1);
    EXPECT_EQ(context.ResolveColor(entity), palette.GetColor(1));
    EXPECT_EQ(context.GetResolvedColorIndex(), 1);
    entity.SetColor(-2);
    context.ResolveColor(entity);
    EXPECT_EQ(context.GetResolvedColorIndex(), 7) << "by block outside any block";
    context.SetOverrideByLayer(true);
    context.SetOverrideColor(RgbColor(9, 9, 9));
    entity.SetColor(-1);
    EXPECT_EQ(context.ResolveColor(entity), RgbColor(9, 9, 9));
    // The forced colour replaces the returned RGB value, but the index still reports the entity's
    // own 3.
    context.ChangeSettings().forcedColor = RgbColor(1, 1, 1);
    entity.SetColor(3);
    EXPECT_EQ(context.ResolveColor(entity), RgbColor(1, 1, 1));
    EXPECT_EQ(context.GetResolvedColorIndex(), 3);
    context.End();
}

TEST_F(ContextFixture, LineTypesResolveAndNoneKeepsTheCurrentOne)
{
    CLineTypeTable table;
    table.Add(CLineType("Dashed"));
    context.ChangeResources().lineTypes = &table;
    CTLXCurve entity(1);
    entity.SetLineType(0);
    ASSERT_NE(context.SelectLineType(entity), nullptr);
    EXPECT_EQ(context.SetCurrentLineType(-3), nullptr);
    EXPECT_EQ(context.GetCurrentLineType(), table.GetAt(0)) << "-3 keeps the current one";
    // Index 5 lies past the table's single entry. Unlike -3, it clears the current line type.
    EXPECT_EQ(context.SetCurrentLineType(5), nullptr);
    EXPECT_EQ(context.GetCurrentLineType(), nullptr);
    entity.SetLineType(-2);
    EXPECT_EQ(context.ResolveLineTypeIndex(entity), -3) << "by block outside a block";
    context.ChangeSettings().forcedLineType = 0;
    EXPECT_EQ(context.ResolveLineTypeIndex(entity), 0);
}

TEST_F(ContextFixture, EntityWidthFollowsWeightRules)
{
    CLineWeightTable weights;
    context.ChangeResources().lineWeights = &weights;
    CTLXCurve entity(1);
    entity.SetLineWeight(50);
    EXPECT_EQ(context.GetEntityLineWidth(entity), 5);
    entity.SetLineWeight(kWeightDefault);
    EXPECT_EQ(context.GetEntityLineWidth(entity), 2) << "the default 0.25 mm: 2.5 pixels, truncated";
    entity.SetLineWeight(kWeightByLayer);
    EXPECT_EQ(context.GetEntityLineWidth(entity), 0) << "no layers: 0 pixels";
    weights.SetApplyOnScreen(0);
    context.Begin();
    entity.SetLineWeight(50);
    EXPECT_EQ(context.GetEntityLineWidth(entity), 0) << "weights off on screen";
    context.End();
}

TEST_F(ContextFixture, FontsFollowTheStyleAndCaseDoesNotMatter)
{
    CTextStyle style;
    style.m_height = 2.0f;
    context.Begin();
    ASSERT_EQ(context.SelectTextFont(style), 1);
    // 2 mm at 10 pixels per millimetre. The minus sign asks Windows for a character height instead
    // of a cell height.
    EXPECT_EQ(context.GetFontDescription().lfHeight, -20);
    EXPECT_STREQ(dc.GetCurrentFont().GetLogFont().lfFaceName, "Arial");
    const CFont selected = dc.GetCurrentFont();
    // An empty font is put in behind the context's back. If the face names were compared by case,
    // the next call would select Arial over it.
    dc.SelectObject(CFont());
    style.m_face = "ARIAL";
    EXPECT_EQ(context.SelectTextFont(style), 1);
    EXPECT_STREQ(dc.GetCurrentFont().GetLogFont().lfFaceName, "") << "the cached font stays";
    style.m_fontStyle = kFontBoldItalic;
    context.SelectTextFont(style);
    EXPECT_EQ(context.GetFontDescription().lfWeight, 900);
    EXPECT_EQ(context.GetFontDescription().lfItalic, 1);
    style.m_height = 5000.0f;
    EXPECT_EQ(context.SelectTextFont(style), 0) << "taller than 10000 pixels";
    context.End();
}

TEST_F(ContextFixture, TextStyleTransformPlacesAndTurnsText)
{
    CTextStyle style;
    style.m_widthFactor = 2.0f;
    context.SetTextStyle(&style);
    view.scaleX = 1.0;
    view.scaleY = -1.0;
    view.offsetY = 64.0;
    // World transforms need the advanced graphics mode, which Begin selects.
    context.Begin();
    // In this view drawing y 54 falls on row 64 - 54 = 10, so the text origin lands on device
    // point (10, 10).
    context.SetTextStyleTransform(10, 54, 0.0);
    EXPECT_EQ(dc.LPtoDP(CPoint{0, 0}), (CPoint{10, 10}));
    EXPECT_EQ(dc.LPtoDP(CPoint{5, 0}), (CPoint{20, 10})) << "twice as wide";
    context.SetTextStyleTransform(10, 54, 3.14159265358979 / 2);
    EXPECT_EQ(dc.LPtoDP(CPoint{5, 0}), (CPoint{10, 0})) << "a quarter turn points up the screen";
    // This drops the text placement, so logical and device points agree again.
    context.ApplyWorldTransform();
    EXPECT_EQ(dc.LPtoDP(CPoint{5, 0}), (CPoint{5, 0}));
    context.End();
}

}  // namespace
