/*
 * Checks how texts and attributes get their width, their frame and their saved form. The fixture
 * installs a simple text measurer so that frames come out as round numbers; its tests build a
 * curve in a shared collection, read back the bounding box and the stored text data, and compare
 * them with figures worked out by hand. Two further tests run without a measurer: one for the
 * fallback widths, one for a round trip through a memory file.
 */
#include "drawing/entities/CurveAttributeData.h"
#include "drawing/entities/CurveTextData.h"
#include "drawing/entities/MioMemFile.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"
#include "drawing/entities/TextMetrics.h"

#include "core/BoundingBox.h"
#include "platform/Reporter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

namespace {

// Every character 50 wide at height 100; ascent 0.75, descent 0.25.
class FixedMetrics : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The width is stated for height 100 and scaled later: "ABCD" measures 200 here and 16 at
        // height 8.
        SetTextMeasurer([](const CString& text, const CTextStyle&) {
            return CTextMetrics{50.0 * static_cast<double>(text.GetLength()), 0.75, 0.25};
        });
    }
    // The measurer is shared state that outlives the fixture, and the plain tests further down
    // count on there being none.
    void TearDown() override { SetTextMeasurer(nullptr); }

    // Insertion point (100, 50) and height 8 are fixed here, and the expected figures in the tests
    // follow from them. A fitLength of 0 means no length to fit.
    CTLXCurve& Text(const char* content, int32_t code, double fitLength = 0.0, double rotation = 0.0,
                    const CTextStyle& style = CTextStyle())
    {
        CTLXCurve& curve = *curves.AddNew();
        curve.SetText(content, CPoint2D(100, 50, 1), rotation, fitLength, 8.0, code, style);
        return curve;
    }

    static CBoundingBox Box(CTLXCurve& curve)
    {
        CBoundingBox box;
        curve.GetExtents(box);
        return box;
    }

    CTLXCurves curves;
};

TEST_F(FixedMetrics, AlignmentCodesPlaceTheFrameAroundTheInsertionPoint)
{
    // "ABCD" at height 8: 16 wide, frame 10 high (1 + descent), descent 2, ascent 6.
    struct Case { int32_t code; double left, bottom, originY; };
    // Left is 100, 92 or 84: the point less none, half or all of the width 16. Bottom 48 puts the
    // baseline on the point, 42 makes the frame run from 42 to 52, 45 centres it, and 50 stands it
    // on the point. Codes 1 and 6 need a length and have their own test.
    const Case cases[] = {
        {0, 100, 48, 50},   {2, 100, 48, 50},  {3, 92, 48, 50},   {4, 92, 45.6, 47.6},
        {5, 84, 48, 50},    {7, 100, 42, 50},  {8, 92, 42, 50},   {9, 84, 42, 50},
        {10, 100, 45, 47},  {11, 92, 45, 47},  {12, 84, 45, 47},  {13, 100, 50, 50},
        {14, 92, 50, 50},   {15, 84, 50, 50},
    };
    for (const Case& c : cases) {
        CTLXCurve& text = Text("ABCD", c.code);
        ASSERT_NE(text.GetGeometry(1), nullptr) << c.code;
        EXPECT_TRUE(text.IsClosed()) << c.code;
        const CBoundingBox box = Box(text);
        EXPECT_NEAR(box.left, c.left, 1e-9) << c.code;
        EXPECT_NEAR(box.bottom, c.bottom, 1e-9) << c.code;
        EXPECT_NEAR(box.right - box.left, 16.0, 1e-9) << c.code;
        EXPECT_NEAR(box.top - box.bottom, 10.0, 1e-9) << c.code;
        const auto& data = *text.GetKindDataAs<CCurveTextData>();
        EXPECT_NEAR(data.m_width, 16.0, 1e-9) << c.code;
        // The second point keeps the x of the insertion point even where the frame starts left of
        // it; its y leaves 50 for codes 4 and 10 to 12.
        EXPECT_NEAR(data.m_second.x, 100.0, 1e-9) << c.code;
        EXPECT_NEAR(data.m_second.y, c.originY, 1e-9) << c.code;
    }
}

TEST_F(FixedMetrics, FitCodesScaleHeightOrWidthFactorToTheLength)
{
    // Code 0 changes the height: 32 asked over 16 natural doubles 8 to 16.
    const auto& byHeight = *Text("ABCD", 0, 32.0).GetKindDataAs<CCurveTextData>();
    EXPECT_NEAR(byHeight.m_style.m_height, 16.0f, 1e-4);
    EXPECT_NEAR(byHeight.m_width, 32.0, 1e-9);
    // Code 1 keeps the height and squeezes the characters: 8 / 16 gives a width factor of 0.5.
    const auto& byWidth = *Text("ABCD", 1, 8.0).GetKindDataAs<CCurveTextData>();
    EXPECT_NEAR(byWidth.m_style.m_widthFactor, 0.5f, 1e-6);
    EXPECT_NEAR(byWidth.m_style.m_height, 8.0f, 1e-6);
    CTLXCurve& spread = Text("ABCD", 6, 40.0);
    EXPECT_NEAR(Box(spread).right - Box(spread).left, 40.0, 1e-9);
    // Without a length to fit, the text's own length is taken.
    EXPECT_NEAR(Text("ABCD", 0, 0.0).GetKindDataAs<CCurveTextData>()->m_width, 16.0, 1e-9);
}

TEST_F(FixedMetrics, RotationAndMirrorFlagsTurnTheFrame)
{
    // "AB" is 8 wide, so after a quarter turn it runs upwards from y 50 to 58.
    CTLXCurve& turned = Text("AB", 0, 0.0, std::numbers::pi / 2);
    CBoundingBox box = Box(turned);
    EXPECT_NEAR(box.left, 100.0 - 8.0, 1e-9);   // the top of the text to the left
    EXPECT_NEAR(box.right, 100.0 + 2.0, 1e-9);  // the descent to the right
    EXPECT_NEAR(box.bottom, 50.0, 1e-9);
    EXPECT_NEAR(box.top, 58.0, 1e-9);

    CTextStyle mirrored;
    mirrored.m_backwards = 1;
    mirrored.m_upsideDown = 1;
    // Unflagged, code 5 would give x 92 to 100 and y 48 to 58. The flags mirror the frame about
    // the insertion point (100, 50).
    box = Box(Text("AB", 5, 0.0, 0.0, mirrored));
    EXPECT_NEAR(box.left, 100.0, 1e-9);
    EXPECT_NEAR(box.right, 108.0, 1e-9);
    EXPECT_NEAR(box.top, 52.0, 1e-9);
    EXPECT_NEAR(box.bottom, 42.0, 1e-9);
}

TEST_F(FixedMetrics, AttributesFrameTheirValueOrTag)
{
    CCurveAttributeData record;
    record.m_tag = "PARTNO";
    record.m_value = "7";
    record.m_insertion = CPoint2D(0, 0, 1);
    record.m_alignment = 2;  // no fit: the width is the text's own
    CTLXCurve& tagged = *curves.AddNew();
    tagged.SetAttributeData(record, 10.0);
    // The tag is framed although a value is set: 6 characters of 5 each.
    EXPECT_NEAR(Box(tagged).right, 30.0, 1e-9);

    CTLXCurve& valued = *curves.AddNew();
    valued.SetAttributeData(record, 10.0);
    valued.GetAttributeData()->m_flags[0] = 1;
    // The flag was written directly into the data, so the frame has to be rebuilt before the
    // value's single character shows as width 5.
    valued.BuildTextFrame();
    EXPECT_NEAR(Box(valued).right, 5.0, 1e-9);
}

TEST(TextFrame, WithoutFontsATextKeepsItsLengthOrTakesAnEstimate)
{
    CTLXCurve given(1);
    given.SetText("ABCD", CPoint2D(0, 0, 1), 0.0, 30.0, 10.0, 0, CTextStyle());
    CTLXCurve estimated(2);
    estimated.SetText("ABCD", CPoint2D(0, 0, 1), 0.0, 0.0, 10.0, 3, CTextStyle());
    const auto& kept = *given.GetKindDataAs<CCurveTextData>();
    EXPECT_DOUBLE_EQ(kept.m_width, 30.0);
    // With a measurer, code 0 would rescale the height to fit 30; without one the given height
    // stays.
    EXPECT_FLOAT_EQ(kept.m_style.m_height, 10.0f);
    CBoundingBox box;
    given.GetExtents(box);
    EXPECT_NEAR(box.right - box.left, 30.0, 1e-9);
    // About six tenths of the height per character, centred.
    const CTextMetrics nominal = NominalTextMetrics("ABCD");
    // Nominal widths are for height 100, hence the factor 0.1 at height 10.
    const double width = 0.1 * nominal.width;
    EXPECT_NEAR(estimated.GetKindDataAs<CCurveTextData>()->m_width, width, 1e-9);
    estimated.GetExtents(box);
    EXPECT_NEAR(box.left, -width / 2, 1e-9);
    EXPECT_NEAR(box.top - box.bottom, (1 + nominal.descent) * 10.0, 1e-9);
    // The %%u underline marks add no width, and a two-byte UTF-8 letter counts as one character.
    EXPECT_EQ(NominalTextMetrics("%%uAB%%u").width, NominalTextMetrics("AB").width);
    EXPECT_EQ(NominalTextMetrics("\xC3\xA9t\xC3\xA9").width, NominalTextMetrics("ete").width);
}

TEST(TextFrame, TextsAndAttributesMadeInTheProgramAreSaved)
{
    CRecordingReporter reporter;
    CScopedReporter scoped{reporter};
    CTLXCurves drawing;
    drawing.AddNew()->SetText("Rib 7", CPoint2D(1, 2, 1), 0.3, 0.0, 5.0, 4, CTextStyle());
    // An empty text of height zero must be saved too, or the attribute would not come back at
    // index 2.
    drawing.AddNew()->SetText("", CPoint2D(0, 0, 1), 0.0, 0.0, 0.0, 0, CTextStyle());
    CCurveAttributeData record;
    record.m_tag = "NAME";
    drawing.AddNew()->SetAttributeData(record, 3.0);
    CMioMemFile file;
    ASSERT_EQ(drawing.Save(file, StreamPurpose::DiskImage), 1);
    // Loading reads from the current position, which saving has moved.
    file.SeekToBegin();
    CTLXCurves reread;
    ASSERT_TRUE(reread.Load(file, StreamPurpose::DiskImage));
    ASSERT_EQ(reread.GetCount(), 3);
    EXPECT_EQ(std::string(reread.GetItem(0)->GetKindDataAs<CCurveTextData>()->m_text), "Rib 7");
    EXPECT_EQ(reread.GetItem(2)->GetKind(), CTLXCurve::kAttribute);
    EXPECT_TRUE(reporter.messages.empty());
}

} // namespace
