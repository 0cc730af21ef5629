/*
 * Sets texts on curve entities, paints them with real fonts and compares the ink with the frame
 * that the entity reports as its extents. Control codes are resolved when the text is set, so
 * storage, measuring and drawing are checked on the resulting text. The fixture installs the
 * measurer before a test makes its first text, because frames and fitted sizes come from measured
 * fonts. Most pictures are judged with tolerances of a few pixels, as glyph edges and side
 * bearings vary.
 */
#include "drawing/render/EntityDrawing.h"
#include "drawing/render/TextDrawing.h"
#include "drawing/render/TextMeasure.h"

#include "RenderFixture.h"
#include "StyledTextFixture.h"

#include "drawing/entities/CurveTextData.h"
#include "drawing/entities/TextMetrics.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/styles/TextStyle.h"

#include "core/BoundingBox.h"
#include "platform/MemFile.h"
#include "platform/gui/GuiApplication.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

namespace {

class TextDrawing : public StyledTextTest
{
};

// The insertion point is the world origin, which is the centre of a render surface, so text
// starting there has half the bitmap's width to run in. Colour 7 comes out black on the white
// surface. The fit length matters for codes 0, 1 and 6.
void MakeText(CTLXCurve& entity, const char* text, double height, int32_t alignment, double rotation = 0.0,
              double fitLength = 0.0, CTextStyle style = CTextStyle())
{
    entity.SetText(text, CPoint2D(0, 0, 1), rotation, fitLength, height, alignment, style);
    entity.SetColor(7);
}

// The extents in device pixels. The view flips y, so the frame's top is the smaller row number, as
// in an ink box.
CDeviceRect FrameRect(const RenderSurface& s, CTLXCurve& entity)
{
    CBoundingBox extents;
    entity.GetExtents(extents);
    return s.view.BoxToRect(extents);
}

// The reference points into the entity's own data, so the entity has to outlive its use.
const CString& StoredText(const CTLXCurve& entity)
{
    return entity.GetKindDataAs<CCurveTextData>()->m_text;
}

// --- Control codes ---------------------------------------------------------------------

TEST_F(TextDrawing, ControlCodesAreReplacedWhenTheTextIsSet)
{
    const struct
    {
        const char* typed;
        const char* held;  // UTF-8 inside the program
    } cases[] = {
        {"%%c10", "\u00F810"}, {"%%C10", "\u00F810"}, {"%%d45", "\u00B045"}, {"%%P0.1", "\u00B10.1"},
        {"100%%%", "100%"},    {"a%%Ub%%u", "a%%ub%%u"}, {"%%%u", "%u"},     {"plain %", "plain %"},
    };
    for (const auto& c : cases) {
        CTLXCurve entity(1);
        MakeText(entity, c.typed, 5.0, 0);
        EXPECT_EQ(StoredText(entity), CString(c.held)) << c.typed;
    }
}

// The stored form is Windows-1252: the diameter sign is byte 248.
TEST_F(TextDrawing, DiameterCodeIsStoredAsByte248)
{
    CTLXCurve entity(1);
    MakeText(entity, "%%c10", 5.0, 0);
    CMemFile file;
    ASSERT_EQ(entity.Write(file, StreamPurpose::DiskImage), 1);
    const std::vector<uint8_t> bytes = file.Data();
    // A little-endian length of 3, then one byte per character. In UTF-8 the sign would take two
    // bytes and the length would be 4.
    const uint8_t stored[] = {3, 0, 0, 0, 0xF8, '1', '0'};
    EXPECT_NE(std::search(bytes.begin(), bytes.end(), std::begin(stored), std::end(stored)), bytes.end());
}

TEST_F(TextDrawing, DiameterCodeDrawsTheDiameterSign)
{
    // The third surface shows that the comparison can fail: a plain "o" in place of the sign must
    // give a different picture.
    RenderSurface coded(200, 80), direct(200, 80), letter(200, 80);
    CTLXCurve a(1), b(2), c(3);
    MakeText(a, "%%c10", 20.0, 0);
    MakeText(b, "\u00F810", 20.0, 0);
    MakeText(c, "o10", 20.0, 0);
    DrawEntity(coded.context, a);
    DrawEntity(direct.context, b);
    DrawEntity(letter.context, c);
    KeepPicture(coded.Pixels(), "text_diameter");
    EXPECT_TRUE(SameBitmaps(coded.Pixels(), direct.Pixels()));
    EXPECT_FALSE(SameBitmaps(coded.Pixels(), letter.Pixels()));
}

// "%%u" switches underlining on and off: only the middle run gets a line
// below its baseline.
TEST_F(TextDrawing, UnderlineCodesToggleBetweenRuns)
{
    // Both texts hold ten letters, 3 + 4 + 3 in the coded one, so the letters fall in the same
    // places. The letter "n" has no descender, which leaves the rows below the baseline empty
    // unless a line is drawn.
    RenderSurface plain(300, 80), underlined(300, 80);
    CTLXCurve a(1), b(2);
    MakeText(a, "nnnnnnnnnn", 20.0, 0);
    MakeText(b, "nnn%%unnnn%%unnn", 20.0, 0);
    DrawEntity(plain.context, a);
    DrawEntity(underlined.context, b);
    KeepPicture(underlined.Pixels(), "text_underline");
    const int baseline = plain.Y(0);
    const InkBox word = FindInk(plain.Pixels(), kWhite);
    ASSERT_GT(word.count, 0);
    // The columns with ink just below the baseline.
    auto underlinedColumns = [&](RenderSurface& s) {
        std::vector<int> columns;
        for (int x = 0; x < 300; ++x)
            for (int y = baseline + 1; y < baseline + 6; ++y)
                if (s.At(x, y) != kWhite) {
                    columns.push_back(x);
                    // Leaves the inner loop so that a column is listed once, however many rows of
                    // it are inked; the count at the end relies on that.
                    break;
                }
        return columns;
    };
    EXPECT_TRUE(underlinedColumns(plain).empty());
    const std::vector<int> columns = underlinedColumns(underlined);
    ASSERT_FALSE(columns.empty());
    // Average letter width. For a word 110 pixels wide it is 11, and the line should run from
    // about 33 to 77 pixels after the word's left edge.
    const double letter = word.Width() / 10.0;
    EXPECT_NEAR(columns.front(), word.left + 3 * letter, 4);
    EXPECT_NEAR(columns.back(), word.left + 7 * letter, 4);
    // The count equals the span only if no column is missing, so the line has no gaps between
    // letters.
    EXPECT_EQ(int(columns.size()), columns.back() - columns.front() + 1);
}

// --- Alignment and fit -----------------------------------------------------------------

// Every alignment code puts the frame where the text's ink is: the frame is
// built from the insertion point by the code, the text drawn from its own
// drawing origin, so a wrong offset on either side shows.
TEST_F(TextDrawing, InkLandsInTheFrameOfEveryAlignmentCode)
{
    for (const double degrees : {0.0, 30.0}) {
        for (int code = 0; code < 16; ++code) {
            RenderSurface s(400, 300);
            CTLXCurve entity(1);
            MakeText(entity, "Hgy Tj", 30.0, code, degrees * std::numbers::pi / 180.0, 120.0);
            DrawEntity(s.context, entity);
            const InkBox ink = FindInk(s.Pixels(), kWhite);
            const CDeviceRect frame = FrameRect(s, entity);
            SCOPED_TRACE(testing::Message() << "code " << code << " at " << degrees << " degrees");
            KeepPicture(s.Pixels(), "text_align_" + std::to_string(code) + "_" + std::to_string(int(degrees)));
            ASSERT_GT(ink.count, 0);
            EXPECT_GE(ink.left, frame.left - 2);
            EXPECT_LE(ink.right, frame.right + 2);
            EXPECT_GE(ink.top, frame.top - 2);
            EXPECT_LE(ink.bottom, frame.bottom + 2);
            if (degrees == 0.0) {
                // The ink spans the frame's width and reaches down to its descent line.
                // Code 6 spreads by whole pixels, leaving up to one per gap.
                const int spare = code == 6 ? 9 : 4;
                // The 9 for code 6 is the usual 4 plus one pixel for each of the five gaps between
                // the six characters of "Hgy Tj".
                EXPECT_LE(ink.left - frame.left, spare);
                EXPECT_LE(frame.right - ink.right, spare);
                // The descenders of "g", "y" and "j" bring the ink close to the frame's lower
                // edge.
                EXPECT_LE(frame.bottom - ink.bottom, 3);
            } else {
                // The frame of a turned text is the upright box around it, whose corners the
                // glyphs need not reach, so the slack is larger and the lower edge is checked for
                // overflow alone.
                EXPECT_LE(ink.left - frame.left, 12);
                EXPECT_LE(frame.right - ink.right, 12);
            }
        }
    }
}

TEST_F(TextDrawing, FrameUsesTheFontsAscentAndDescent)
{
    CTLXCurve entity(1);
    MakeText(entity, "Hg", 10.0, 0);
    CBoundingBox extents;
    entity.GetExtents(extents);
    double descent = 0.0, ascent = 0.0;
    ASSERT_TRUE(CreateStyleFont("Arial", descent, ascent));
    EXPECT_GT(descent, 0.1);
    EXPECT_LT(descent, 0.4);
    // Descent is a fraction of the text height and the baseline is at y 0. With a descent of 0.2,
    // say, the frame would run from -2 to 10, 12 units high.
    EXPECT_NEAR(extents.bottom, -10.0 * descent, 0.2);
    EXPECT_NEAR(extents.top - extents.bottom, 10.0 * (1.0 + descent), 0.2);
}

// Code 1 stretches the width factor, code 0 the height, code 6 the spacing,
// so that the text spans the fit length; any other code takes its length
// from the text.
TEST_F(TextDrawing, FitModesSpanTheFitLength)
{
    const double fit = 240.0;
    for (const int code : {0, 1, 6}) {
        // 600 pixels leave 300 on each side of the origin, so a text 240 long is not cut off at
        // the bitmap's edge and its ink width can be trusted.
        RenderSurface s(600, 200);
        CTLXCurve entity(1);
        MakeText(entity, "Fitted", 24.0, code, 0.0, fit);
        const auto* text = entity.GetKindDataAs<CCurveTextData>();
        DrawEntity(s.context, entity);
        KeepPicture(s.Pixels(), "text_fit_" + std::to_string(code));
        const InkBox ink = FindInk(s.Pixels(), kWhite);
        SCOPED_TRACE(code);
        // The advance spans the fit length; the ink lacks the side bearings.
        EXPECT_LE(ink.Width(), fit + 2);
        EXPECT_GE(ink.Width(), fit - 16);
        if (code == 1) {
            EXPECT_GT(text->m_style.m_widthFactor, 1.5f);
        } else if (code == 0) {
            EXPECT_GT(text->m_style.m_height, 30.0f);
        }
    }
    // Code 3 is given the same fit length but must keep its natural width, here under 120.
    CTLXCurve natural(1);
    MakeText(natural, "Fitted", 24.0, 3, 0.0, fit);
    EXPECT_LT(natural.GetKindDataAs<CCurveTextData>()->m_width, fit / 2);
}

// --- Small, missing and bad texts -----------------------------------------------------

TEST_F(TextDrawing, TextTwoPixelsHighDrawsItsFrame)
{
    RenderSurface s(300, 100);
    CTLXCurve entity(1);
    MakeText(entity, "A small text of many letters", 2.0, 0);
    DrawEntity(s.context, entity);
    const InkBox ink = FindInk(s.Pixels(), kWhite);
    const CDeviceRect frame = FrameRect(s, entity);
    // At this height the glyphs give way to an outline, so the ink box matches the frame almost
    // exactly. The two points below lie on its top left corner and the middle of its bottom edge.
    EXPECT_EQ(ink.left, frame.left);
    EXPECT_NEAR(ink.right, frame.right, 1);
    EXPECT_EQ(s.At(frame.left, frame.top), RgbColor(0, 0, 0));
    EXPECT_EQ(s.At((frame.left + frame.right) / 2, frame.bottom), RgbColor(0, 0, 0));
}

// A font that cannot be made (taller than 10000 pixels) leaves the text's
// frame, and the texts after it are drawn.
TEST_F(TextDrawing, TextWithoutFontDrawsItsFrameAndTheRestIsDrawn)
{
    RenderSurface s(300, 200);
    CTLXCurve huge(1), small(2);
    MakeText(huge, "W", 12000.0, 0);
    MakeText(small, "ok", 20.0, 0);
    DrawEntity(s.context, huge);
    DrawEntity(s.context, small);
    KeepPicture(s.Pixels(), "text_no_font");
    // The frame is far larger than the bitmap, so its left edge through the origin is the part in
    // view. It covers about the upper 100 rows of that column and more below, well over the 50
    // asked for.
    int frameEdge = 0;
    for (int y = 0; y < 200; ++y)
        frameEdge += s.At(s.X(0), y) != kWhite;
    EXPECT_GT(frameEdge, 50);
    // Counting starts two pixels right of the origin to leave out the huge text's frame edge,
    // which would otherwise pass for letters.
    int okInk = 0;
    for (int y = s.Y(15); y <= s.Y(0); ++y)
        for (int x = s.X(2); x < s.X(22); ++x)
            okInk += s.At(x, y) != kWhite;
    EXPECT_GT(okInk, 20);
}

TEST_F(TextDrawing, BadHeightsAndLongTextsDrawWhatTheyCan)
{
    // Zero, not a number, far too large, negative and nearly zero. Nothing is asserted about the
    // pictures; the loop passes if setting and drawing return normally.
    const double heights[] = {0.0, std::numeric_limits<double>::quiet_NaN(), 1e30, -5.0, 1e-12};
    for (const double height : heights) {
        RenderSurface s(200, 100);
        CTLXCurve entity(1);
        MakeText(entity, "Height", height, 4);
        DrawEntity(s.context, entity);
    }
    RenderSurface s(400, 100);
    CTLXCurve entity(1);
    // The text runs far beyond the 400 pixel bitmap, and the part in view must still be drawn.
    MakeText(entity, std::string(100000, 'x').c_str(), 10.0, 0);
    DrawEntity(s.context, entity);
    EXPECT_GT(FindInk(s.Pixels(), kWhite).count, 500);
}

// A text made with no height takes the program's default.
TEST_F(TextDrawing, ZeroHeightTakesTheDefault)
{
    CTLXCurve entity(1);
    MakeText(entity, "Default", 0.0, 0);
    EXPECT_GT(entity.GetKindDataAs<CCurveTextData>()->m_style.m_height, 0.0f);
}

// A style that fixes no height keeps the text's; one that does gives its
// own, and the frame follows either way.
TEST_F(TextDrawing, AppliedStylesKeepOrReplaceTheHeight)
{
    CTLXCurve entity(1);
    MakeText(entity, "Styled", 8.0, 2);
    CTextStyle wide;
    // Height 0 marks a style that fixes no height, so the 8 given above stays while the width
    // factor of 2 doubles the frame's width.
    wide.m_height = 0.0f;
    wide.m_widthFactor = 2.0f;
    wide.m_name = "Wide";
    CBoundingBox before;
    entity.GetExtents(before);
    entity.ApplyTextStyle(wide);
    EXPECT_EQ(entity.GetTextStyle()->m_height, 8.0f);
    EXPECT_EQ(entity.GetTextStyleName(), CString("Wide"));
    CBoundingBox after;
    entity.GetExtents(after);
    EXPECT_NEAR(after.Width(), 2.0 * before.Width(), 0.5);
    wide.m_height = 12.0f;
    entity.ApplyTextStyle(wide);
    EXPECT_EQ(entity.GetTextStyle()->m_height, 12.0f);
    // Replacing the string resolves control codes just as setting the text does.
    entity.SetTextString("%%c5");
    EXPECT_EQ(entity.GetTextContent(), CString("\u00F85"));
    // An entity without text ignores the new string, then reports empty content and a null style,
    // so callers must check the style before using it.
    CTLXCurve line(2);
    line.SetLine(CPoint2D(0, 0), CPoint2D(1, 0), CTLXCurve::kLine);
    line.SetTextString("ignored");
    EXPECT_EQ(line.GetTextContent(), CString());
    EXPECT_EQ(line.GetTextStyle(), nullptr);
    EXPECT_FALSE(line.HasText());
    EXPECT_TRUE(entity.HasText());
}

// --- Selection --------------------------------------------------------------------------

// A selected text shows the checkerboard through its glyphs: inside a thick
// letter neighbouring pixels alternate, and nothing is drawn outside them.
TEST_F(TextDrawing, SelectedTextShowsTheCheckerboardThroughItsGlyphs)
{
    RenderSurface s(200, 120);
    CTLXCurve entity(1);
    CTextStyle bold;
    // Bold makes the stem several pixels thick, so the centre of the ink and the neighbours tested
    // below all lie inside the letter.
    bold.m_fontStyle = kFontBold;
    MakeText(entity, "I", 80.0, 0, 0.0, 0.0, bold);
    entity.SetSelected(true, 0);
    DrawEntity(s.context, entity);
    KeepPicture(s.Pixels(), "text_selected");
    const InkBox ink = FindInk(s.Pixels(), kWhite);
    ASSERT_GT(ink.count, 0);
    const int x = (ink.left + ink.right) / 2;
    const int y = (ink.top + ink.bottom) / 2;
    // Side and lower neighbours differ while the diagonal one matches, which tells a checkerboard
    // from stripes or a solid fill.
    EXPECT_NE(s.At(x, y), s.At(x + 1, y));
    EXPECT_NE(s.At(x, y), s.At(x, y + 1));
    EXPECT_EQ(s.At(x, y), s.At(x + 1, y + 1));
    EXPECT_LT(ink.Width(), 40);
}

// --- Measuring ---------------------------------------------------------------------------

TEST_F(TextDrawing, MeasuringLeavesOutUnderlineCodesAndScalesWithHeight)
{
    const CTextStyle style;
    const CSize plain = MeasureStyledText("Measure", style, 50.0);
    // The codes are removed before measuring, so the size must be identical, not just close.
    EXPECT_EQ(MeasureStyledText("Mea%%usu%%ure", style, 50.0), plain);
    const CSize doubled = MeasureStyledText("Measure", style, 100.0);
    EXPECT_NEAR(doubled.cx, 2 * plain.cx, 2);
    CTextStyle bold = style;
    bold.m_fontStyle = kFontBold;
    EXPECT_GT(MeasureStyledText("Measure", bold, 100.0).cx, doubled.cx);
    // Heights that give no usable font: zero, a fraction below half a pixel, one above the 10000
    // pixel limit, and values that are not finite.
    for (const double bad : {0.0, 0.4, 20000.0, std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN()}) {
        TEXTMETRIC metrics;
        // A non-zero start value shows that a failed measurement clears the caller's metrics
        // instead of leaving them untouched.
        metrics.tmAscent = 7;
        EXPECT_EQ(MeasureStyledText("Measure", style, bad, &metrics), CSize{}) << bad;
        EXPECT_EQ(metrics.tmAscent, 0);
    }
}

}  // namespace
