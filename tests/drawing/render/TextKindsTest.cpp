/*
 * Draws texts of several kinds on small off-screen surfaces and judges them by the pixels that
 * differ from white. Texts along a path are also checked without drawing: their glyph segments are
 * built, read back as plain records and compared with positions computed from measured character
 * widths. Rich texts go through a shared box helper, so their tests differ mainly in the RTF block
 * they pass. The remaining tests turn texts into regions, and save and reload a mixed drawing to
 * compare its two pictures pixel by pixel. On the surfaces used here one drawing unit is about one
 * pixel.
 */
#include "drawing/render/CollectionDrawing.h"
#include "drawing/render/EntityDrawing.h"
#include "drawing/render/TextExplode.h"
#include "drawing/render/TextMeasure.h"
#include "drawing/render/TextPathDrawing.h"

#include "RenderFixture.h"
#include "StyledTextFixture.h"

#include "drawing/entities/CurveAttributeData.h"
#include "drawing/entities/CurveMetafileTextData.h"
#include "drawing/entities/CurveTextData.h"
#include "drawing/entities/HatchPattern.h"
#include "drawing/entities/HatchPatternTable.h"
#include "drawing/entities/PatternPath.h"
#include "drawing/entities/TextMetrics.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"
#include "drawing/styles/TextStyle.h"

#include "core/BoundingBox.h"
#include "core/PointArray.h"
#include "platform/MemFile.h"
#include "platform/gui/GuiApplication.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

namespace {

constexpr double kPi = std::numbers::pi;

class TextKinds : public StyledTextTest
{
};

// --- Texts along a path --------------------------------------------------------------------

struct Glyph
{
    // The character's byte, which the glyph path keeps as the segment's type.
    uint8_t code;
    // Position in drawing coordinates and direction in radians.
    double x, y, angle;
};

std::vector<Glyph> GlyphsOf(CTLXCurve& entity)
{
    // The glyph path has to be built before it is read. Its segments hold offsets from the path's
    // origin, so the origin is added to get drawing coordinates, while the angle in value 4 is
    // taken as it is.
    BuildText14Glyphs(entity);
    std::vector<Glyph> glyphs;
    const CPatternPath& path = *entity.GetPatternPath();
    for (int i = 0; i < path.GetCount(); ++i) {
        const CPatternSegment& s = *path.GetAt(i);
        glyphs.push_back({s.m_type, path.GetOriginX() + s.m_values[0], path.GetOriginY() + s.m_values[1],
                          s.m_values[4]});
    }
    return glyphs;
}

double CharacterWidth(char ch, const CTextStyle& style, double height)
{
    // Measuring at four times the height and dividing by four cuts any rounding in the measured
    // extent to a quarter.
    return MeasureStyledText(CString(std::string(1, ch)), style, height * 4.0).cx / 4.0;
}

// On a half circle of radius 50 from angle 0, code 2 puts the characters
// one after the other from the start, each centred on the arc at its
// distance, turned along the tangent.
TEST_F(TextKinds, CharactersAlongAnArcSitOnItAtTheirDistances)
{
    CTLXCurve arc(-1), text(1);
    arc.SetArc(CPoint2D(0, 0, 1), 50, 0, kPi, 1);
    const CTextStyle style;
    text.SetText14("WAVE", 10.0, 2, style, arc);
    const std::vector<Glyph> glyphs = GlyphsOf(text);
    ASSERT_EQ(glyphs.size(), 4u);
    const auto* data = text.GetKindDataAs<CCurveTextData>();
    double widths = 0.0;
    for (const char ch : std::string("WAVE"))
        widths += CharacterWidth(ch, style, 10.0);
    // The text's stored width can exceed the sum of its bare character widths. The excess is
    // shared by the four characters, one gap after each, the last included: a width of 44 over a
    // sum of 40 gives gaps of 1.
    const double gap = (data->m_width - widths) / 4.0;
    double distance = 0.0;
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const double width = CharacterWidth("WAVE"[i], style, 10.0);
        const double centre = distance + width / 2.0;
        distance += width + gap;
        // Arc length divided by radius gives the angle, so a centre 25 units along the arc lies at
        // 0.5 radians.
        const double theta = centre / 50.0;
        SCOPED_TRACE(i);
        EXPECT_EQ(glyphs[i].code, uint8_t("WAVE"[i]));
        EXPECT_NEAR(glyphs[i].x, 50.0 * std::cos(theta), 0.05);
        EXPECT_NEAR(glyphs[i].y, 50.0 * std::sin(theta), 0.05);
        // The tangent of a counter-clockwise arc is a quarter turn ahead of the radius. Taking the
        // remainder folds the difference into -pi to pi, so angles a whole turn apart count as
        // equal.
        EXPECT_NEAR(std::remainder(glyphs[i].angle - (theta + kPi / 2), 2 * kPi), 0.0, 1e-3);
    }
}

// Code 5 lays the text backwards from the path's end: the last character
// sits nearest the end, the order still reading along the path.
TEST_F(TextKinds, RightAlignedTextEndsAtThePathsEnd)
{
    CTLXCurve line(-1), text(1);
    line.SetLine(CPoint2D(0, 0), CPoint2D(200, 0), CTLXCurve::kLine);
    text.SetText14("ABC", 10.0, 5, CTextStyle(), line);
    const std::vector<Glyph> glyphs = GlyphsOf(text);
    ASSERT_EQ(glyphs.size(), 3u);
    // Glyphs are stored in the order they are laid, which here starts with the last letter.
    EXPECT_EQ(glyphs.front().code, 'C');
    // The position is the glyph's centre, half a character back from the end: a C 8 units wide
    // would be centred at 196.
    EXPECT_NEAR(glyphs.front().x, 200.0 - CharacterWidth('C', CTextStyle(), 10.0) / 2.0, 0.2);
    EXPECT_GT(glyphs[0].x, glyphs[1].x);
    EXPECT_GT(glyphs[1].x, glyphs[2].x);
}

// Code 1 starts 0.4 of a character step in, so on an open path the last
// character runs past the end and is left out.
TEST_F(TextKinds, CharactersOffThePathAreSkipped)
{
    CTLXCurve line(-1), text(1);
    line.SetLine(CPoint2D(0, 0), CPoint2D(30, 0), CTLXCurve::kLine);
    text.SetText14("MMM", 10.0, 1, CTextStyle(), line);
    // A skipped character leaves no segment behind, so the count falls from three to two.
    EXPECT_EQ(GlyphsOf(text).size(), 2u);
}

TEST_F(TextKinds, TextAroundACircleStartsAtAngleZeroAndRunsCounterClockwise)
{
    CTLXCurve circle(-1), text(1);
    circle.SetCircle(0, 0, 40);
    text.SetText14("ROUND", 8.0, 2, CTextStyle(), circle);
    const std::vector<Glyph> glyphs = GlyphsOf(text);
    ASSERT_EQ(glyphs.size(), 5u);
    // The circle has radius 40, so x above 39 keeps the first centre within about 0.22 radians of
    // angle zero, roughly 9 units of arc. A positive y puts it on the counter-clockwise side.
    EXPECT_GT(glyphs[0].x, 39.0);
    EXPECT_GT(glyphs[0].y, 0.0);
    EXPECT_GT(glyphs[1].y, glyphs[0].y);
}

TEST_F(TextKinds, PathTextDrawsGlyphsAlongThePath)
{
    RenderSurface s(300, 200);
    CTLXCurve arc(-1), text(1);
    // The arc starts at 45 degrees and sweeps 90, so it is symmetric about the vertical axis. Its
    // top lies at y = 40 and its ends about 23 units lower.
    arc.SetArc(CPoint2D(0, -40, 1), 80, 0.25 * kPi, 0.5 * kPi, 1);
    text.SetText14("Along the arc", 16.0, 3, CTextStyle(), arc);
    text.SetColor(7);
    DrawEntity(s.context, text);
    KeepPicture(s.Pixels(), "text_along_arc");
    const InkBox ink = FindInk(s.Pixels(), kWhite);
    ASSERT_GT(ink.count, 100);
    // The ink follows the arc: high in the middle, lower at the sides.
    auto topAt = [&](int x) {
        // Rows count downwards, so the first inked row from the top is the highest ink in the
        // column, and a smaller result means higher. A column without ink gives the surface
        // height.
        for (int y = 0; y < 200; ++y)
            if (s.At(x, y) != kWhite)
                return y;
        return 200;
    };
    const int middle = (ink.left + ink.right) / 2;
    EXPECT_LT(topAt(middle), topAt(ink.left + 5) - 5);
    EXPECT_LT(topAt(middle), topAt(ink.right - 5) - 5);
    // Under 8 pixels high only the path is drawn.
    RenderSurface small(300, 200);
    // At one pixel per unit a height of 5 falls below the limit of 8.
    text.SetText14("Along the arc", 5.0, 3, CTextStyle(), arc);
    DrawEntity(small.context, text);
    const InkBox path = FindInk(small.Pixels(), kWhite);
    // A quarter turn of radius 80 is about 126 units long, and a thin line inks roughly one pixel
    // per unit. The tolerance of 30 allows for diagonal steps, which cover more length with fewer
    // pixels.
    EXPECT_NEAR(path.count, 0.5 * kPi * 80, 30);
}

// --- Rich texts -------------------------------------------------------------------------------

// A 200 x 60 box at the origin, its text five times the size the block
// gives it.
void SetRichBox(CTLXCurve& entity, const std::string& block, double rotation = 0.0, double width = 200.0,
                double height = 60.0)
{
    CCurveMetafileTextData data;
    // The bytes are stored as given, without any check that they are RTF, so tests can pass
    // damaged or empty blocks. With the default size the box is centred on the origin, its sides
    // at x = -100 and 100 and y = -30 and 30.
    data.m_richText.assign(block.begin(), block.end());
    data.m_width = width;
    data.m_height = height;
    data.m_rotation = rotation;
    data.m_textScale = 5.0;
    data.m_margin = 2.0;
    data.m_opaque = 0;
    entity.SetMetafileText(data);
}

int InkIn(RenderSurface& s, int left, int top, int right, int bottom)
{
    // The right column and bottom row are excluded, so adjoining rectangles count no pixel twice.
    int count = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            count += s.At(x, y) != kWhite;
    return count;
}

TEST_F(TextKinds, SelectedPathTextAlongAPathPastTheDeviceRangeShowsTheCheckerboard)
{
    // The path's extents saturate at both int32 limits; the glyphs do not.
    RenderSurface s(300, 200);
    // At this scale 1e12 is far beyond the int32 limit of about 2.1e9. Code 3 centres the text on
    // the path, which brings the glyphs near x = 0 and onto the surface.
    CTLXCurve path(-1), text(1);
    path.BeginPolyline(-1e12, 0);
    path.AppendVertex(1e12, 0);
    CTextStyle bold;
    // Bold stems are wide enough to hold the small block of pixels sampled below.
    bold.m_fontStyle = kFontBold;
    text.SetText14("IIIIII", 60.0, 3, bold, path);
    text.SetColor(7);
    text.SetSelected(true, 0);
    DrawEntity(s.context, text);
    KeepPicture(s.Pixels(), "text_path_far");
    // Inside the first glyph, above the dotted path, neighbours alternate.
    const int row = s.Y(0) - 20;
    int x = 0;
    while (x < 300 && s.At(x, row) == kWhite)
        ++x;
    // The reads below reach three columns past this x, so the limit of 250 also keeps them on the
    // 300-pixel surface.
    ASSERT_LT(x, 250) << "glyphs on the row";
    // Moving two pixels in leaves the glyph's edge, where a neighbour could be background.
    x += 2;
    // In a checkerboard side and vertical neighbours differ and diagonal ones match. A solid fill
    // would fail the first two checks.
    EXPECT_NE(s.At(x, row), s.At(x + 1, row));
    EXPECT_NE(s.At(x, row), s.At(x, row + 1));
    EXPECT_EQ(s.At(x, row), s.At(x + 1, row + 1));
}

TEST_F(TextKinds, RichTextDrawsBoldAndPlainRunsInsideItsBox)
{
    RenderSurface bold(300, 160), plain(300, 160);
    CTLXCurve a(1), b(2);
    SetRichBox(a, R"({\rtf1 {\b bold} plain})");
    SetRichBox(b, R"({\rtf1 bold plain})");
    DrawEntity(bold.context, a);
    DrawEntity(plain.context, b);
    KeepPicture(bold.Pixels(), "richtext_bold");
    const InkBox ink = FindInk(bold.Pixels(), kWhite);
    ASSERT_GT(ink.count, 200);
    // Inside the box (its outline is not drawn: the text was rendered).
    EXPECT_GE(ink.left, bold.X(-100));
    EXPECT_LE(ink.right, bold.X(100));
    // Rows grow downwards, so the box's upper side at y = 30 is the smaller row.
    EXPECT_GE(ink.top, bold.Y(30));
    EXPECT_LE(ink.bottom, bold.Y(-30));
    // The first word is heavier when bold; the text reads from the box's
    // top-left corner.
    const int wordEnd = bold.X(-100) + 60;
    // Both counts cover the same 60 columns from the box's left side. The factor 6 / 5 asks for
    // over a fifth more ink: if the plain word has 200 pixels, the bold one needs more than 240.
    EXPECT_GT(InkIn(bold, bold.X(-100), 0, wordEnd, 160), InkIn(plain, plain.X(-100), 0, wordEnd, 160) * 6 / 5);
    EXPECT_LT(ink.left - bold.X(-100), 12);
    EXPECT_LT(ink.top - bold.Y(30), 12);
}

// A face named with an apostrophe keeps the colour and weight of its runs.
TEST_F(TextKinds, RichTextRunsKeepTheirFormattingWhateverTheirFaceIsNamed)
{
    constexpr COLORREF kRed = RgbColor(255, 0, 0);
    // The outer group is left open here and closed by the last brace of the text appended in each
    // box. The colour table starts with an empty entry 0, so \cf1 selects red.
    const std::string table = R"({\rtf1{\fonttbl{\f0 O'Brien Sans;}}{\colortbl ;\red255\green0\blue0;}\f0\cf1)";
    RenderSurface bold(300, 160), plain(300, 160);
    CTLXCurve a(1), b(2);
    SetRichBox(a, table + R"({\b heavy} text})");
    SetRichBox(b, table + R"( heavy text})");
    DrawEntity(bold.context, a);
    DrawEntity(plain.context, b);
    KeepPicture(bold.Pixels(), "richtext_apostrophe_face");
    const InkBox ink = FindInk(bold.Pixels(), kWhite);
    ASSERT_GT(ink.count, 200);
    // Equal counts mean that each inked pixel also counts as a tint of red, softened edges
    // included. A run that lost its colour would make the two differ.
    EXPECT_EQ(FindTint(bold.Pixels(), kRed, kWhite).count, ink.count);
    const int wordEnd = bold.X(-100) + 70;
    EXPECT_GT(InkIn(bold, bold.X(-100), 0, wordEnd, 160), InkIn(plain, plain.X(-100), 0, wordEnd, 160) * 6 / 5);
}

TEST_F(TextKinds, RotatedRichTextBoxRotatesItsText)
{
    // Turned by a quarter, the box stands 200 units high, which would not fit the 160 rows used
    // for the upright boxes.
    RenderSurface s(300, 300);
    CTLXCurve text(1);
    SetRichBox(text, R"({\rtf1 turned text here})", kPi / 2);
    DrawEntity(s.context, text);
    KeepPicture(s.Pixels(), "richtext_rotated");
    const InkBox ink = FindInk(s.Pixels(), kWhite);
    ASSERT_GT(ink.count, 100);
    EXPECT_GT(ink.Height(), 2 * ink.Width());
    // Turned counter-clockwise: the first line runs up the box's left side.
    EXPECT_LT(ink.left, s.X(-10));
}

TEST_F(TextKinds, RichTextThatIsNotRtfOrTooSmallShowsItsOutline)
{
    for (const std::string& block : {std::string("plain bytes"), std::string()}) {
        RenderSurface s(300, 160);
        CTLXCurve text(1);
        SetRichBox(text, block);
        DrawEntity(s.context, text);
        const InkBox ink = FindInk(s.Pixels(), kWhite);
        // A side of 200 units covers 201 pixels, because both end pixels are drawn.
        EXPECT_NEAR(ink.Width(), 201, 2);
        EXPECT_NEAR(ink.Height(), 61, 2);
        // A blank centre shows that the box was neither filled nor given text.
        EXPECT_EQ(s.At(s.X(0), s.Y(0)), kWhite);
    }
    RenderSurface s(300, 160);
    CTLXCurve text(1);
    // This block is valid RTF, but a 4 x 4 box is too small for it and again gives the outline,
    // about 5 pixels wide.
    SetRichBox(text, R"({\rtf1 x})", 0.0, 4.0, 4.0);
    DrawEntity(s.context, text);
    EXPECT_NEAR(FindInk(s.Pixels(), kWhite).Width(), 5, 1);
}

TEST_F(TextKinds, BrokenRichTextsDrawWithoutHanging)
{
    // In order: a group cut off inside bold, 10000 nested groups that are closed, the same depth
    // left open, an enormous font size, and a hex escape that ends before its digits. Deep nesting
    // matters because a reader that recursed for each brace could exhaust the stack.
    const std::string blocks[] = {
        "{\\rtf1 {\\b cut",
        "{\\rtf1 " + std::string(10000, '{') + "deep" + std::string(10000, '}') + "}",
        "{\\rtf1 " + std::string(10000, '{') + "open",
        "{\\rtf1 \\fs99999999 huge}",
        "{\\rtf1 \\'",
    };
    for (const std::string& block : blocks) {
        RenderSurface s(300, 160);
        CTLXCurve text(1);
        SetRichBox(text, block);
        // Returning from the draw is the whole check; no particular picture is expected.
        DrawEntity(s.context, text);
    }
}

// --- Exploding texts ----------------------------------------------------------------------

// Each character becomes regions: "O" one with one hole, "i" two without,
// the whole word as tall as the text.
TEST_F(TextKinds, ExplodedTextGivesRegionsWithTheCharactersCounters)
{
    CTLXCurve text(1);
    text.SetText("Oi", CPoint2D(0, 0, 1), 0.0, 0.0, 10.0, 0, CTextStyle());
    text.SetColor(3);
    CTLXCurves pieces;
    ASSERT_EQ(ExplodeText(text, pieces), 1);
    // One region for the O, and two for the i, whose dot and stem are separate outlines.
    ASSERT_EQ(pieces.GetCount(), 3);
    int holes = 0;
    for (int i = 0; i < pieces.GetCount(); ++i) {
        EXPECT_EQ(pieces.GetItem(i)->GetKind(), CTLXCurve::kRegion);
        EXPECT_EQ(pieces.GetItem(i)->GetColor(), 3);
        // The boundary count leaves out the outer outline, so the O adds 1 and the parts of the i
        // add 0.
        holes += pieces.GetItem(i)->GetRegionBoundaryCount();
    }
    EXPECT_EQ(holes, 1);
    const CBoundingBox box = pieces.GetExtents(false);
    CBoundingBox frame;
    text.GetExtents(frame);
    // The letters stand on the baseline at y = 0; the half unit allows for a round O dipping
    // slightly below it.
    EXPECT_NEAR(box.bottom, 0.0, 0.5);
    EXPECT_GT(box.top, 6.0);
    EXPECT_LT(box.top, 10.5);
    EXPECT_GE(box.left, frame.left - 1.0);
    EXPECT_LE(box.right, frame.right + 1.0);
}

TEST_F(TextKinds, OnlyTextsExplode)
{
    CTLXCurve line(1);
    line.SetLine(CPoint2D(0, 0), CPoint2D(1, 0), CTLXCurve::kLine);
    CTLXCurves pieces;
    EXPECT_EQ(ExplodeText(line, pieces), 0);
    CTLXCurve empty(2);
    empty.SetText("", CPoint2D(0, 0, 1), 0.0, 0.0, 10.0, 0, CTextStyle());
    // A text without characters is refused like a line: the result is 0 and the list stays empty.
    EXPECT_EQ(ExplodeText(empty, pieces), 0);
    EXPECT_EQ(pieces.GetCount(), 0);
}

// --- Every kind through the stream ----------------------------------------------------------

void AddEveryKind(CTLXCurves& curves)
{
    // AddNew gives an entity that is already in the list, so the setters fill it in place. The
    // curves built with -1 further down stay outside the list and serve only as sources for the
    // path text and the regions.
    CTLXCurve& line = *curves.AddNew();
    line.SetLine(CPoint2D(-140, -90), CPoint2D(140, -90), CTLXCurve::kLine);
    curves.AddNew()->SetArc(CPoint2D(-100, 60, 1), 20, 0, kPi, 1);
    curves.AddNew()->SetCircle(100, 60, 15);
    CTLXCurve& text = *curves.AddNew();
    text.SetText("Text %%c10", CPoint2D(-120, 20, 1), 0.2, 0.0, 12.0, 0, CTextStyle());
    CTLXCurve& underlined = *curves.AddNew();
    // The first %%u switches underlining on and the second switches it off, so the b alone is
    // underlined.
    underlined.SetText("a%%ub%%uc", CPoint2D(0, -60, 1), 0.0, 0.0, 10.0, 4, CTextStyle());
    CTLXCurve arc(-1);
    arc.SetArc(CPoint2D(0, -20, 1), 60, 0.3, 2.5, 1);
    curves.AddNew()->SetText14("Path text", 10.0, 3, CTextStyle(), arc);
    SetRichBox(*curves.AddNew(), R"({\rtf1 {\i rich} box})");
    CTLXCurve outline(-1), hole(-1);
    outline.SetChamferedRectangle(CPoint2D(40, -80, 1), 60, 40, 0, 0);
    hole.SetCircle(70, -60, 8);
    CTLXCurve& region = *curves.AddNew();
    region.MakeRegionFrom(outline, false, false, 0.0);
    region.AddRegionHole(hole, false, false, 0.0);
    region.SetFillColor(3);
    region.SetFillTransparency(40);
    CTLXCurve& hatched = *curves.AddNew();
    CTLXCurve square(-1);
    square.SetChamferedRectangle(CPoint2D(-140, -80, 1), 50, 40, 0, 0);
    hatched.MakeRegionFrom(square, false, false, 0.0);
    // The style is a number looked up in a pattern table, so the caller adds its pattern and hands
    // the table to the drawing context before drawing.
    hatched.SetHatchStyle(0);
    hatched.SetHatchAngle(0.4);
    CTLXCurve& polyline = *curves.AddNew();
    polyline.BeginPolyline(100, -20);
    polyline.AppendVertexBulge(130, -20, 0.5);
    polyline.AppendVertex(130, 10);
    CPointArray fit;
    // Gives five points 12 units apart from x = -150 to -102, their y alternating between 90 and
    // 80.
    for (int k = 0; k < 5; ++k)
        fit.AddXY(-150 + 12 * k, 90 - (k % 2) * 10);
    curves.AddNew()->SetSpline(&fit);
    curves.AddNew()->SetEllipse(40, 75, 20, 8, 0.3);
    CTLXCurve::PointRecord point;
    point.x = 140;
    point.y = 90;
    curves.AddNew()->SetPoint(point);
    CCurveAttributeData attribute;
    attribute.m_tag = "PART";
    attribute.m_value = "Rib 7";
    attribute.m_flags[0] = 1;
    attribute.m_insertion = CPoint2D(60, 20, 1);
    attribute.m_alignment = 4;
    curves.AddNew()->SetAttributeData(attribute, 9.0);
    // Colours cycle through 1 to 6, so the item at index 6 gets colour 1 again.
    for (int i = 0; i < curves.GetCount(); ++i)
        curves.GetItem(i)->SetColor(int16_t(1 + i % 6));
}

TEST_F(TextKinds, SavedAndReloadedDrawingPaintsTheSameImage)
{
    CTLXCurves curves;
    CHatchPattern pattern;
    pattern.m_name = "Lines";
    pattern.m_lines.AddNew()->m_spacing = 4.0;
    curves.GetHatchStyles().Add(pattern);
    AddEveryKind(curves);
    RenderSurface before(320, 200), after(320, 200);
    // The context holds a pointer to the list's own pattern table, so the list must outlive the
    // drawing.
    before.context.ChangeResources().hatchPatterns = &curves.GetHatchStyles();
    DrawCurves(before.context, curves);
    KeepPicture(before.Pixels(), "every_kind");

    CMemFile file;
    ASSERT_EQ(curves.Save(file, StreamPurpose::DiskImage), 1);
    // Saving leaves the position at the end of the data, so loading needs the rewind.
    file.SeekToBegin();
    CTLXCurves loaded;
    ASSERT_TRUE(loaded.Load(file, StreamPurpose::DiskImage));
    ASSERT_EQ(loaded.GetCount(), curves.GetCount());
    // The second picture uses the loaded table, not the first one, so a pattern lost in the stream
    // would show in the comparison.
    after.context.ChangeResources().hatchPatterns = &loaded.GetHatchStyles();
    DrawCurves(after.context, loaded);
    EXPECT_TRUE(SameBitmaps(before.Pixels(), after.Pixels()));
}

}  // namespace
