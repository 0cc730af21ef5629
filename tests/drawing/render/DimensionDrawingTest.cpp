#include "drawing/render/DimensionDrawing.h"
#include "drawing/render/EntityDrawing.h"

#include "RenderFixture.h"

#include "drawing/entities/DashedLineType.h"
#include "drawing/entities/DimData.h"
#include "drawing/entities/DimStyle.h"
#include "drawing/entities/LineType.h"
#include "drawing/entities/LineTypeTable.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TextMetrics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

constexpr int16_t kLineColor = 1;
constexpr int16_t kExtColor = 5;
constexpr int16_t kTextColor = 3;

CDimStyle ColouredStyle()
{
    CDimStyle style;
    style.m_dimLineColor = kLineColor;
    style.m_extLineColor = kExtColor;
    style.m_textColor = kTextColor;
    style.m_arrow1 = style.m_arrow2 = 0;
    return style;
}

// 2 pixels per drawing unit, the world origin 40 pixels in from the left
// and 50 up from the bottom.
struct DimSurface : RenderSurface
{
    DimSurface() : RenderSurface(300, 160)
    {
        SetTextMeasurer(nullptr);
        view.scaleX = 2.0;
        view.scaleY = -2.0;
        view.offsetX = -20.0;
        view.offsetY = 55.0;
    }
    COLORREF Palette(int16_t index) const { return palette.GetColor(index); }
};

void MakeLinear(CTLXCurve& dim, CPoint2D a, CPoint2D b, CPoint2D location, const CDimStyle& style)
{
    CDimLinearParams p;
    p.first = a;
    p.second = b;
    p.location = location;
    p.style = &style;
    dim.SetLinearDim(p);
}

TEST(DimensionDrawing, ArrowheadsSitOnTheExtensionLines)
{
    DimSurface s;
    CTLXCurve dim(1);
    MakeLinear(dim, {0, 0}, {100, 0}, {50, 20}, ColouredStyle());
    DrawEntity(s.context, dim);
    KeepPicture(s.Pixels(), "dimension_linear");

    // Extension lines in their colour, from the offset to beyond the line.
    EXPECT_EQ(s.At(s.X(0), s.Y(10)), s.Palette(kExtColor));
    EXPECT_EQ(s.At(s.X(100), s.Y(21)), s.Palette(kExtColor));
    EXPECT_NE(s.At(s.X(0), s.Y(0.5)), s.Palette(kExtColor));  // the offset from the point is left open
    // Each arrowhead fills the dimension line's colour right beside its tip,
    // inside the extension lines, and nothing of it lies outside them.
    const InkBox arrows = FindColor(s.Pixels(), s.Palette(kLineColor));
    ASSERT_GT(arrows.count, 0);
    EXPECT_EQ(s.At(s.X(1), s.Y(20)), s.Palette(kLineColor));
    EXPECT_EQ(s.At(s.X(99), s.Y(20)), s.Palette(kLineColor));
    EXPECT_GE(arrows.left, s.X(0) - 1);
    EXPECT_LE(arrows.right, s.X(100) + 1);
    // The texts stand in their own colour, centred above the middle.
    const InkBox text = FindTint(s.Pixels(), s.Palette(kTextColor), kWhite);
    ASSERT_GT(text.count, 0);
    EXPECT_NEAR((text.left + text.right) / 2.0, s.X(50), 2.0);
}

// The text fill paints a box behind the texts: the view background (white
// while printing), the dimension's own colour, or a palette entry.
TEST(DimensionDrawing, TextFillPaintsBehindTheTexts)
{
    constexpr COLORREF kGrey = RgbColor(200, 200, 200);
    constexpr COLORREF kViewBackground = RgbColor(250, 240, 200);
    const struct
    {
        int16_t fill;
        bool printing;
        COLORREF paper;
        COLORREF expected;
    } cases[] = {
        {-11, false, kWhite, kViewBackground},
        {-11, true, kGrey, kWhite},
        {-2, false, kWhite, RgbColor(255, 0, 255)},
        {4, false, kWhite, RgbColor(0, 255, 255)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "fill " << c.fill << (c.printing ? " printing" : ""));
        DimSurface s;
        s.bitmap.Fill(c.paper);
        s.context.ChangeSettings().backgroundColor = kViewBackground;
        s.context.ChangeSettings().printing = c.printing ? 1 : 0;
        CDimStyle style = ColouredStyle();
        style.m_textFillColor = c.fill;
        CTLXCurve dim(1);
        dim.SetColor(6);
        MakeLinear(dim, {0, 0}, {100, 0}, {50, 20}, style);
        DrawEntity(s.context, dim);
        KeepPicture(s.Pixels(), "dimension_text_fill_" + std::to_string(c.fill) + (c.printing ? "_printing" : ""));
        // A box in the gap of the dimension line, the text on it.
        const InkBox fill = FindColor(s.Pixels(), c.expected);
        ASSERT_GT(fill.count, 100);
        EXPECT_NEAR((fill.left + fill.right) / 2.0, s.X(50), 2.0);
        EXPECT_LT(fill.Width(), s.X(100) - s.X(0));
        EXPECT_LT(fill.top, s.Y(20));
        EXPECT_GT(fill.bottom, s.Y(20));
        int text = 0;
        for (int y = fill.top; y <= fill.bottom; ++y)
            for (int x = fill.left; x <= fill.right; ++x)
                text += IsTintOf(s.At(x, y), s.Palette(kTextColor), c.expected);
        EXPECT_GT(text, 20);
    }
}

TEST(DimensionDrawing, TextMovedOutsideStaysOffTheDimensionLine)
{
    DimSurface s;
    CDimStyle style = ColouredStyle();
    style.m_textFrame = 1;
    CTLXCurve dim(1);
    MakeLinear(dim, {0, 0}, {6, 0}, {3, 20}, style);
    DrawEntity(s.context, dim);
    KeepPicture(s.Pixels(), "dimension_text_outside");

    const InkBox text = FindTint(s.Pixels(), s.Palette(kTextColor), kWhite);
    ASSERT_GT(text.count, 0);
    EXPECT_GT(text.left, s.X(6));
    // The dimension line between the extension lines stays clear of text.
    for (int x = s.X(0) + 1; x < s.X(6); ++x)
        EXPECT_FALSE(IsTintOf(s.At(x, s.Y(20)), s.Palette(kTextColor), kWhite)) << x;
}

TEST(DimensionDrawing, EveryKindDrawsSomethingAndNothingAfterAFailedGeneration)
{
    DimSurface s;
    CDimStyle style = ColouredStyle();
    CTLXCurve radial(1), angular(2), ordinate(3), frame(4), leader(5);
    CDimRadialParams r;
    r.centre = {0, 0};
    r.circlePoint = {20, 0};
    r.textPosition = {40, 30};
    r.style = &style;
    radial.SetRadialDim(r);
    CDimAngularParams a;
    a.vertex = {60, 0};
    a.first = {90, 0};
    a.second = {60, 30};
    a.location = {75, 15};
    a.style = &style;
    angular.SetAngularDim(a);
    CDimOrdinateParams o;
    o.feature = {10, 10};
    o.leaderEnd = {10, 40};
    o.style = &style;
    ordinate.SetOrdinateDim(o);
    CDimFrameText cells;
    cells.m_tolerance[0][0] = "0.1";
    frame.SetFrameDim({-10, -20}, 0.0, cells, style);
    CPointArray vertices;
    vertices.AddXY(80, -10);
    vertices.AddXY(100, 10);
    leader.SetLeader(vertices, false, style, CLeaderSettings());
    for (CTLXCurve* dim : {&radial, &angular, &ordinate, &frame, &leader}) {
        s.bitmap.Fill(kWhite);
        DrawDimension(s.context, *dim);
        EXPECT_GT(FindInk(s.Pixels(), kWhite).count, 0) << dim->GetKind();
    }
    CTLXCurve broken(6);
    broken.SetGeometry(nullptr, false, CTLXCurve::kDimLinear);
    s.bitmap.Fill(kWhite);
    DrawDimension(s.context, broken);
    EXPECT_EQ(FindInk(s.Pixels(), kWhite).count, 0);
}

// The leader of an ordinate takes the entity's line type: 5 on, 2 off.
TEST(DimensionDrawing, OrdinateLeaderIsDashedByItsLineType)
{
    DimSurface s;
    CLineTypeTable types;
    types.Add(DashedLineType());
    s.context.ChangeResources().lineTypes = &types;
    CDimStyle style = ColouredStyle();
    CDimOrdinateParams o;
    o.feature = {20, 0};
    o.leaderEnd = {20, 45};
    o.style = &style;
    CTLXCurve ordinate(1);
    ordinate.SetOrdinateDim(o);
    ordinate.SetColor(7);
    ordinate.SetLineType(0);
    DrawEntity(s.context, ordinate);
    KeepPicture(s.Pixels(), "dimension_ordinate_dashed");
    // Along the first leg, clear of the feature mark and the text.
    int ink = 0, gaps = 0;
    for (int y = s.Y(25); y <= s.Y(3); ++y)
        (s.At(s.X(20), y) == kWhite ? gaps : ink) += 1;
    EXPECT_GT(ink, 2 * gaps);
    EXPECT_GE(gaps, 8);
}

TEST(DimensionDrawing, LeaderUsesTheLeaderArrowhead)
{
    DimSurface s;
    CDimStyle style = ColouredStyle();
    style.m_arrow1 = 19;      // none
    style.m_leaderArrow = 3;  // a filled dot
    CPointArray vertices;
    vertices.AddXY(0, 0);
    vertices.AddXY(40, 20);
    CTLXCurve leader(1);
    leader.SetLeader(vertices, false, style, CLeaderSettings());
    CDimArrow first, second;
    ASSERT_EQ(leader.ComputeDimArrows(first, second), 1);
    EXPECT_EQ(first.style, 3);
    DrawDimension(s.context, leader);
    KeepPicture(s.Pixels(), "dimension_leader");
    // The dot spreads round the tip, also behind it.
    EXPECT_EQ(s.At(s.X(-0.6), s.Y(0)), s.Palette(kLineColor));
}

} // namespace
