/*
 * Pins down how dimension styles are stored, compared and turned into text. QstRecord spells out
 * the bytes of one style record by hand and QstStyle builds the same style as an object; the first
 * test ties the two together by writing one and reading the other. The refusal, folder and stream
 * tests then reuse those bytes, so a layout change shows up first in that test. The remaining
 * tests build styles in memory and check defaults, equality and formatted texts.
 */
#include "drawing/entities/DimStyleArray.h"

#include "support/ResourceTestBytes.h"

#include "platform/MemFile.h"

#include <numbers>

namespace {

// Nested line type record. Its name comes last and is the only part that varies between the three
// copies inside a style record.
void AppendLineType(ByteBuilder& b, const std::string& name)
{
    b.Text("v1.00").Text("").I32(0).I32(1).F64(1.0).F64(0.25).I32(0).Text("v1.00").I32(0).Text(name);
}

// The version is a parameter so that a test can plant an unaccepted one deep inside an otherwise
// valid style record.
void AppendTextStyle(ByteBuilder& b, const std::string& version = "v1.00")
{
    b.Text(version).Text("Arial").U8(0).F32(5.0f).U8(0).U8(0).F32(1.0f).F32(0.0f).Text("Standard");
}

// A default style (millimetre drawing) with a few settings changed, laid out
// field by field as the record stores them.
ByteBuilder QstRecord(const std::string& version = "v1.00", const std::string& textStyleVersion = "v1.00")
{
    // Values carry no tags, so the order and width of each append is the layout: one field added
    // or resized shifts everything after it. The settings that QstStyle changes must appear here
    // at their own places, such as I16(3) just before the "Center" line type and I16(2) two fields
    // before the ','.
    ByteBuilder b;
    b.Text(version).Text("ISO note");
    b.I16(-2).I16(3);
    AppendLineType(b, "Center");
    b.I16(-2).F32(0.0f).F32(5.0f).U8(0).U8(1).I16(-2).I16(-2);
    AppendLineType(b, "Unnamed");
    b.I16(-2);
    AppendLineType(b, "Unnamed");
    b.I16(-2).U8(0).U8(0).F32(2.0f).F32(1.0f).U8(0).F32(2.0f).I16(0).I16(0).I16(0).F32(2.0f).I16(1).F32(2.0f).I16(0);
    b.F64(0.7853981633974483);
    AppendTextStyle(b, textStyleVersion);
    b.I16(-2).I16(-10).F32(3.5f).F32(1.0f).U8(0).I16(0).I16(0).F32(2.0f).I16(0).I16(0).U8(0).I16(0).I16(0);
    b.F32(1.0f).U8(0).U8(0).I16(1).I16(2).I16(0).U8(',');
    b.F64(0.0);
    b.Text("L").Text("T");
    b.F64(1.0);
    b.U8(0).U8(0).U8(0).U8(1).U8(1).I16(0).I16(2).U8(0).U8(0).U8(0).I16(1).I16(4);
    b.F64(25.4).F64(0.0);
    b.Text("").Text("");
    b.U8(0).U8(0).U8(1).U8(1).I16(0).I16(0).I16(4);
    b.F64(0.0).F64(0.0);
    b.F32(1.0f).I16(1).U8(0).U8(0).U8(1).U8(1).I16(4).U8(0).U8(0).U8(1).U8(1);
    return b;
}

// Fields not set here keep the constructor's defaults, so the byte comparison also fails when a
// default changes. The name is deliberately absent from QstRecord.
CDimStyle QstStyle()
{
    CDimStyle style;
    style.m_name = "Whatever";
    style.m_comment = "ISO note";
    style.m_dimLineType = 3;
    style.m_dimLineTypeRecord.m_name = "Center";
    style.m_suppressDimLine2 = 1;
    style.m_textHeight = 3.5f;
    style.m_precision = 2;
    style.m_decimalSeparator = ',';
    style.m_leadText = "L";
    style.m_trailingText = "T";
    return style;
}

using DimStyleFileTest = ResourceFileTest;

TEST_F(DimStyleFileTest, QstRecordHasTheFixedLayoutBothWays)
{
    CMemFile out;
    ASSERT_EQ(QstStyle().Write(out, false), 1);
    EXPECT_EQ(out.Data(), QstRecord().bytes);

    WriteBytes("Iso25.qst", QstRecord().bytes);
    CDimStyle read;
    ASSERT_EQ(read.ReadFile(PathOf("Iso25.qst").c_str()), 1);
    // The record holds no name; the style takes it from the file name without its extension.
    EXPECT_EQ(std::string(read.m_name), "Iso25");
    EXPECT_EQ(std::string(read.m_comment), "ISO note");
    EXPECT_EQ(std::string(read.m_dimLineTypeRecord.m_name), "Center");
    EXPECT_EQ(read.m_decimalSeparator, ',');
    // Holds although the names differ ("Iso25" and "Whatever"), because IsEqual skips the name.
    EXPECT_EQ(read.IsEqual(QstStyle()), 1);
    EXPECT_TRUE(reporter.messages.empty());
}

TEST_F(DimStyleFileTest, RefusedFilesChangeNothing)
{
    // Three ways to fail: one byte short at the very end, a different style version at the start,
    // and a different text style version in the middle. The first and last fail after many fields
    // have already been read, so they show that no partial result reaches the style.
    std::vector<uint8_t> truncated = QstRecord().bytes;
    truncated.resize(truncated.size() - 1);
    const std::vector<std::vector<uint8_t>> files = {truncated, QstRecord("v1.01").bytes,
                                                     QstRecord("v1.00", "v2.00").bytes};
    for (const auto& bytes : files) {
        reporter.messages.clear();
        WriteBytes("Bad.qst", bytes);
        CDimStyle style;
        style.m_name = "Kept";
        EXPECT_EQ(style.ReadFile(PathOf("Bad.qst").c_str()), 0);
        EXPECT_EQ(std::string(style.m_name), "Kept");
        // IsEqual doesn't look at the name, which is why the line above checks it separately.
        EXPECT_EQ(style.IsEqual(CDimStyle()), 1);
        EXPECT_EQ(reporter.messages.size(), 1u);
    }
}

TEST_F(DimStyleFileTest, FolderLoadAlwaysEndsWithStandard)
{
    WriteBytes("Iso25.qst", QstRecord().bytes);
    CDimStyleArray styles;
    ASSERT_TRUE(styles.LoadFolder(FolderPath().c_str()));
    ASSERT_EQ(styles.GetSize(), 2);
    // Lookup ignores case and returns the index. The folder's one file comes first and Standard,
    // which has no file here, is appended after it.
    EXPECT_EQ(styles.Lookup("ISO25"), 0);
    EXPECT_EQ(styles.Lookup("standard"), 1);
    // A failed load must keep the two styles from the earlier one.
    EXPECT_FALSE(styles.LoadFolder(PathOf("missing/").c_str()));
    EXPECT_EQ(styles.GetSize(), 2);
}

TEST(DimStyleArray, StreamNamesBecomeUniqueAndStandardIsAdded)
{
    ByteBuilder b;
    // Stream layout: version, count, then for each style its record followed by its name.
    b.Text("v1.00").I32(3);
    for (int i = 0; i < 3; ++i)
        b.Append(QstRecord().bytes).Text("A");
    CMemFile file(b.bytes);
    CDimStyleArray styles;
    ASSERT_EQ(styles.Read(file), 1);
    ASSERT_EQ(styles.GetSize(), 4);
    EXPECT_EQ(std::string(styles.GetAt(0)->m_name), "A");
    // The first holder of a name keeps it, and later duplicates get _1, _2 in stream order.
    EXPECT_EQ(std::string(styles.GetAt(1)->m_name), "A_1");
    EXPECT_EQ(std::string(styles.GetAt(2)->m_name), "A_2");
    EXPECT_EQ(std::string(styles.GetAt(3)->m_name), "Standard");

    CMemFile out;
    styles.Write(out);
    CMemFile in(out.Data());
    CDimStyleArray again;
    ASSERT_EQ(again.Read(in), 1);
    // Still four: the Standard that was written out is recognised on reading, not added a second
    // time.
    EXPECT_EQ(again.GetSize(), 4);
}

TEST(DimStyleArray, NewerStreamIsRefusedAndTheArrayKept)
{
    CRecordingReporter reporter;
    CScopedReporter scoped(reporter);
    ByteBuilder b;
    // The count is zero, so nothing but the version can cause the refusal.
    b.Text("v1.01").I32(0);
    CMemFile file(b.bytes);
    CDimStyleArray styles;
    EXPECT_EQ(styles.Read(file), 0);
    EXPECT_EQ(styles.Lookup("Standard"), 0);
    EXPECT_EQ(reporter.messages.size(), 1u);
}

TEST(DimStyle, DefaultsFollowTheDrawingsUnit)
{
    const CDimStyle mm;
    // The argument is the unit's size in millimetres, so default lengths are divided by it: a text
    // height of 5 becomes about 0.197.
    const CDimStyle inches(25.4);
    const struct {
        const char* name;
        float mm;
        float inches;
    } lengths[] = {
        {"baseline spacing", mm.m_baselineSpacing, inches.m_baselineSpacing},
        {"extension beyond", mm.m_extBeyondDimLine, inches.m_extBeyondDimLine},
        {"extension offset", mm.m_extLineOffset, inches.m_extLineOffset},
        {"arrow size", mm.m_arrowSize, inches.m_arrowSize},
        {"centre mark", mm.m_centerMarkSize, inches.m_centerMarkSize},
        {"text height", mm.m_textHeight, inches.m_textHeight},
        {"text gap", mm.m_textGap, inches.m_textGap},
        {"text style height", mm.m_textStyle.m_height, inches.m_textStyle.m_height},
    };
    for (const auto& l : lengths)
        EXPECT_FLOAT_EQ(l.inches, float(double(l.mm) / 25.4)) << l.name;
    EXPECT_FLOAT_EQ(mm.m_textHeight, 5.0f);
    // The fixed extension length is the exception and isn't scaled by the unit.
    EXPECT_FLOAT_EQ(inches.m_fixedExtLength, mm.m_fixedExtLength);
    // A unit of zero gives the millimetre defaults.
    EXPECT_EQ(CDimStyle(0.0).IsEqual(mm), 1);
}

TEST(DimStyle, EqualityIgnoresNameAndComment)
{
    CDimStyle a;
    CDimStyle b;
    b.m_name = "Other";
    b.m_comment = "note";
    b.m_textHeight += 1e-9f;
    EXPECT_EQ(a.IsEqual(b), 1);
    // The style's own name is ignored, but the name of a nested line type counts.
    b.m_dimLineTypeRecord.m_name = "Dashed";
    EXPECT_EQ(a.IsEqual(b), 0);
    CDimStyle c;
    c.m_textStyle.m_face = "Courier";
    EXPECT_EQ(a.IsEqual(c), 0);
}

TEST(DimStyle, ToleranceTextsOfLengthsAndAngles)
{
    CDimStyle style;
    style.m_precision = 2;
    style.m_toleranceMode = 1;
    style.m_plusTolerance = 0.1;
    style.m_tolerancePrecision = 2;
    CDimTexts texts = style.FormatDimText("", 12.5);
    EXPECT_EQ(std::string(texts.main), "12.50");
    // Mode 1 puts one plus-minus text in upper. The literal is split because a hex escape takes in
    // every hex digit that follows, so "\xB1" would swallow the 0.
    EXPECT_EQ(std::string(texts.upper), " \xC2\xB1" "0.10");
    EXPECT_EQ(std::string(texts.lower), "");

    style.m_anglePrecision = 0;
    texts = style.FormatDimAngleText("", std::numbers::pi / 2);
    EXPECT_EQ(std::string(texts.main), "90\xC2\xB0");
    // Mode 1 adds no tolerance to angles.
    EXPECT_EQ(std::string(texts.upper), "");

    style.m_toleranceMode = 2;
    texts = style.FormatDimAngleText("", std::numbers::pi / 2);
    // Angle tolerances are in radians too: 0.1 rad is 5.73 degrees, rounded by
    // m_tolerancePrecision while the angle itself uses m_anglePrecision.
    EXPECT_EQ(std::string(texts.upper), "\xC2\xB1" "5.73\xC2\xB0");

    style.m_minusTolerance = 0.05;
    texts = style.FormatDimText("", 12.5);
    EXPECT_EQ(std::string(texts.upper), " +0.10");
    EXPECT_EQ(std::string(texts.lower), " -0.05");

    style.m_toleranceMode = 3;
    texts = style.FormatDimText("", 12.5);
    // Mode 3 replaces the main text with the two limits: 12.5 + 0.1 and 12.5 - 0.05.
    EXPECT_EQ(std::string(texts.main), "");
    EXPECT_EQ(std::string(texts.upper), "12.60");
    EXPECT_EQ(std::string(texts.lower), "12.45");
}

TEST(DimStyle, TextsAroundTheNumber)
{
    CDimStyle style;
    style.m_precision = 1;
    style.m_leadText = "L=";
    style.m_trailingText = " mm";
    style.m_textBefore = "~";
    style.m_linearScale = 2.0;
    CDimTexts texts = style.FormatDimText("", 1.5);
    // The measured 1.5 is scaled by 2.0 first. Lead text precedes m_textBefore, and the trailing
    // text is returned in its own field.
    EXPECT_EQ(std::string(texts.main), "L=~3.0");
    EXPECT_EQ(std::string(texts.trailing), " mm");

    style.m_altUnits = 1;
    style.m_altPrecision = 1;
    style.m_altLeadText = "a";
    style.m_altTrailingText = " in";
    texts = style.FormatDimAltText("", 1.0);
    // 1.0 times the linear scale 2.0 times the default alternate factor 25.4 gives 50.8. The
    // brackets enclose the alternate lead and trailing texts, and placement 1 below drops the two
    // leading spaces.
    EXPECT_EQ(std::string(texts.main), "  [a50.8");
    EXPECT_EQ(std::string(texts.trailing), " in]");
    style.m_altTextPlacement = 1;
    EXPECT_EQ(std::string(style.FormatDimAltText("", 1.0).main), "[a50.8");

    texts = style.FormatDimText("<>", 1.0);
    // A text passed in is returned as it stands, without number, lead text or tolerance, and it
    // leaves the alternate text empty.
    EXPECT_EQ(std::string(texts.main), "<>");
    EXPECT_EQ(std::string(texts.upper) + std::string(texts.lower), "");
    EXPECT_EQ(std::string(style.FormatDimAltText("<>", 1.0).main), "");
}

} // namespace
