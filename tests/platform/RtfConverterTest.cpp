/*
 * Checks the RTF reader, the RTF writer and the conversion to HTML built for the same format.
 * Conversion tests feed small blocks and search the HTML for fragments. Document tests read a
 * block into paragraphs and runs, write it out and read it again, expecting an equal document.
 * Damaged input is covered on both ways: the converter keeps the text it could read, while the
 * reader also returns a fault.
 */
#include "platform/RtfConverter.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Converts a block that must be accepted. The check is non-fatal, so a refusal is reported with
// its RTF and the test goes on with whatever HTML came back.
std::string Html(const std::string& rtf)
{
    std::string html;
    EXPECT_TRUE(ConvertRtfToHtml(rtf, html)) << rtf;
    return html;
}

bool Holds(const std::string& html, const std::string& part)
{
    return html.find(part) != std::string::npos;
}

// Each case: a block and what its HTML must hold (and must not).
TEST(RtfConverter, FormattingReachesTheRuns)
{
    // Sizes in RTF are half points: \fs48 gives 24.0pt and \fs21 gives 10.5pt. Colours count from
    // the table's empty first entry, so \cf2 is the second colour written out, blue.
    const struct
    {
        const char* rtf;
        const char* holds;
        // Text that must not appear, or null when the case has nothing to rule out.
        const char* lacks;
    } cases[] = {
        {R"({\rtf1 {\b bold} plain})", "font-weight:700;\">bold</span>", "font-weight:700;\"> plain"},
        {R"({\rtf1 \i slanted\i0  upright})", "font-style:italic;\">slanted</span>", "italic;\"> upright"},
        {R"({\rtf1 \ul under\ulnone  over})", "text-decoration:underline;\">under</span>", "underline;\"> over"},
        {R"({\rtf1 \fs48 big})", "font-size:24.0pt;\">big", nullptr},
        {R"({\rtf1 \fs21 odd})", "font-size:10.5pt;", nullptr},
        {R"({\rtf1{\fonttbl{\f0\fswiss Arial;}{\f1\froman Times New Roman;}}\f1 serif})",
         "font-family:'Times New Roman';", "Arial"},
        {R"({\rtf1{\colortbl ;\red255\green0\blue0;\red0\green0\blue255;}\cf2 blue})", "color:#0000ff;\">blue",
         nullptr},
        {R"({\rtf1 a\tab b})", "a\tb", nullptr},
        {R"({\rtf1 one\line two})", "one<br/>two", nullptr},
        {R"({\rtf1 caf\'e9})", "caf\u00E9", nullptr},
        {R"({\rtf1 \u8364?5})", "\u20AC5", "?"},
        {R"({\rtf1 {\*\generator Writer;}{\pict\pngblip 89504e47}shown})", "shown", "Writer"},
        {R"({\rtf1 a < b & c})", "a &lt; b &amp; c", nullptr},
        {R"({\rtf1 \{braces\}\\})", "{braces}\\", nullptr},
        // The bytes of \bin are data, braces among them.
        {R"({\rtf1 {\pict\bin3 {}\}after})", "after", nullptr},
        // A face written as \uN belongs to the font table, not to the text.
        {R"({\rtf1{\fonttbl{\f0 \u1046?x;}}\f0 body})", "font-family:'\u0416x';\">body", ">\u0416"},
    };
    for (const auto& c : cases) {
        const std::string html = Html(c.rtf);
        EXPECT_TRUE(Holds(html, c.holds)) << c.rtf << "\n" << html;
        if (c.lacks) {
            EXPECT_FALSE(Holds(html, c.lacks)) << c.rtf << "\n" << html;
        }
    }
}

TEST(RtfConverter, ParagraphsKeepTheirAlignment)
{
    const std::string html = Html(R"({\rtf1\pard\qc centred\par\pard\qr right\par\pard left})");
    const size_t centre = html.find("align=\"center\"");
    const size_t right = html.find("align=\"right\"");
    const size_t left = html.find("align=\"left\"");
    ASSERT_NE(centre, std::string::npos);
    ASSERT_NE(right, std::string::npos);
    ASSERT_NE(left, std::string::npos);
    // The attribute stands in the paragraph's opening tag, so it must come before the paragraph's
    // text.
    EXPECT_LT(centre, html.find("centred"));
    EXPECT_LT(centre, right);
    EXPECT_LT(right, left);
}

TEST(RtfConverter, BlocksThatAreNotRtfAreRefused)
{
    // Starts non-empty to show that a refusal clears the output and leaves no earlier HTML behind.
    std::string html = "old";
    for (const char* bytes : {"", "plain text", "{\\rt", "{rtf1 x}", "\\rtf1"}) {
        EXPECT_FALSE(ConvertRtfToHtml(bytes, html)) << bytes;
        EXPECT_TRUE(html.empty());
    }
}

// Cut anywhere, a block gives what it held up to the cut.
TEST(RtfConverter, TruncatedBlocksKeepWhatWasRead)
{
    const std::string whole = R"({\rtf1{\fonttbl{\f0 Arial;}}{\colortbl ;\red1\green2\blue3;}\f0\cf1 {\b bold} plain\par next\'e9 \u8364?})";
    // Five characters, "{\rtf", are the shortest prefix that is accepted; the refusal test above
    // shows that "{\rt" is not.
    for (size_t cut = 5; cut <= whole.size(); ++cut) {
        std::string html;
        ASSERT_TRUE(ConvertRtfToHtml(whole.substr(0, cut), html)) << cut;
    }
    // Cuts three characters into "plain", so the block ends inside an open group and inside a
    // word.
    EXPECT_TRUE(Holds(Html(whole.substr(0, whole.find("plain") + 3)), "pla"));
}

TEST(RtfConverter, DeepNestingEndsAndKeepsTheText)
{
    // Depths just above the limit and far beyond it. Groups past the limit must still be matched
    // with their closing braces, or " after" would be lost or keep the bold.
    for (const int depth : {kMostRtfGroupDepth + 5, 10000, 100000}) {
        std::string rtf = "{\\rtf1 ";
        rtf += std::string(size_t(depth), '{') + "\\b deep" + std::string(size_t(depth), '}') + " after}";
        const std::string html = Html(rtf);
        EXPECT_TRUE(Holds(html, "deep")) << depth;
        EXPECT_TRUE(Holds(html, "after")) << depth;
        // The bold of the deep groups ends with them.
        EXPECT_FALSE(Holds(html, "font-weight:700;\"> after")) << depth;
    }
    // Here the groups are never closed, so the text must come out although the input ends 10000
    // levels deep.
    std::string open = "{\\rtf1 " + std::string(10000, '{') + "text";
    EXPECT_TRUE(Holds(Html(open), "text"));
}

}  // namespace

namespace {

// Reads a block and checks the fault, which is None unless the caller expects another. The
// document is returned in either case.
RtfDocument Read(const std::string& rtf, RtfFault expected = RtfFault::None)
{
    RtfDocument document;
    EXPECT_EQ(ReadRtf(rtf, document), expected) << rtf;
    return document;
}

const char* const kFormatted =
    R"({\rtf1\ansi{\fonttbl{\f0\fswiss Arial;}{\f1\froman Times New Roman;}})"
    R"({\colortbl ;\red255\green0\blue0;}\f0\fs20 plain {\b bold} {\i italic} {\ul under} {\cf1 red}\par)"
    R"(\pard\qc\f1 centred\par})";

TEST(RtfDocument, FormattedBlockKeepsTextAndFormatsThroughTheWriter)
{
    const RtfDocument first = Read(kFormatted);
    ASSERT_EQ(first.paragraphs.size(), 2u);
    const std::vector<RtfRun>& runs = first.paragraphs[0].runs;
    // The spaces between the formatted groups are runs of their own: "plain ", "bold", " ",
    // "italic", " ", "under", " ", "red". The formatted runs therefore sit at the odd indices.
    ASSERT_EQ(runs.size(), 8u);
    EXPECT_EQ(runs[0].text, "plain ");
    EXPECT_EQ(runs[0].format.face, "Arial");
    EXPECT_EQ(runs[0].format.halfPoints, 20);
    EXPECT_TRUE(runs[1].format.bold);
    EXPECT_TRUE(runs[3].format.italic);
    EXPECT_TRUE(runs[5].format.underline);
    EXPECT_TRUE(runs[7].format.hasColor);
    // Red is the lowest byte of the colour, so \red255\green0\blue0 becomes 0x0000FF.
    EXPECT_EQ(runs[7].format.color, 0x0000FFu);
    EXPECT_EQ(first.paragraphs[1].align, RtfAlign::Centre);
    EXPECT_EQ(first.paragraphs[1].runs[0].format.face, "Times New Roman");

    // Compares documents and not RTF text, so the writer may lay out its output differently from
    // kFormatted.
    const RtfDocument again = Read(WriteRtf(first));
    EXPECT_EQ(again, first) << WriteRtf(first);
}

TEST(RtfDocument, WriterEscapesWhatRtfReservesAndCharactersBeyondAscii)
{
    RtfDocument document;
    // A new document already has one paragraph, so index 0 is valid without adding one.
    document.paragraphs[0].runs.push_back({{}, "a\\b{c}d caf\u00E9 \u20AC \u0394 \U0001F600 \t tab\nline"});
    const std::string rtf = WriteRtf(document);
    for (const char* part : {"a\\\\b\\{c\\}d", "caf\\'e9", "\\u8364?", "\\u916?", "\\u-10179?\\u-8704?", "\\tab ",
                             "\\line "}) {
        EXPECT_NE(rtf.find(part), std::string::npos) << part << "\n" << rtf;
    }
    // The loop variable is unsigned because a signed char would turn bytes from 0x80 up into
    // negative numbers, which pass the test.
    for (const unsigned char ch : rtf) {
        EXPECT_TRUE(ch < 0x80) << rtf;
    }
    EXPECT_EQ(Read(rtf), document);
}

TEST(RtfDocument, FacesWithReservedCharactersReadBack)
{
    RtfDocument document;
    document.paragraphs[0].runs.push_back({{"Sans {x}\\ \u00C9t\u00E9 \u0416", 24}, "x"});
    EXPECT_EQ(Read(WriteRtf(document)), document);
}

TEST(RtfDocument, EmptyAndBlankParagraphsReadBack)
{
    for (const char* text : {"", "one", "\n"}) {
        RtfDocument document;
        document.paragraphs.resize(3);
        document.paragraphs[1].align = RtfAlign::Right;
        // With the empty text no run is added, so that case stays three paragraphs without runs.
        if (*text)
            document.paragraphs[2].runs.push_back({{}, text});
        EXPECT_EQ(Read(WriteRtf(document)), document) << WriteRtf(document);
    }
}

// Damaged blocks: a fault the editor can name, never a crash or a hang.
TEST(RtfDocument, DamagedBlocksNameTheirFault)
{
    const struct
    {
        std::string rtf;
        RtfFault fault;
    } cases[] = {
        {R"({\rtf1 {\b cut)", RtfFault::CutShort},
        {R"({\rtf1 text\)", RtfFault::CutShort},
        {R"({\rtf1 caf\'e)", RtfFault::CutShort},
        {"{\\rtf1 " + std::string(10000, '{') + "deep" + std::string(10000, '}') + "}", RtfFault::TooDeep},
        {R"({\rtf1 {\pict\bin999999 AB}})", RtfFault::BinaryPastEnd},
        {R"({\rtf1 {\pict\bin-5 AB}})", RtfFault::BinaryPastEnd},
        {R"({\rtf1 \fs999999 huge})", RtfFault::None},
        {R"({\rtf1 \u-32768?})", RtfFault::None},
        {"plain", RtfFault::NotRtf},
    };
    for (const auto& c : cases) {
        RtfDocument document;
        // The message shows the first 40 characters, since the nested case is over 20000 long.
        EXPECT_EQ(ReadRtf(c.rtf, document), c.fault) << c.rtf.substr(0, 40);
        // The two sides must agree: None has an empty text and each fault here has one to show.
        EXPECT_NE(std::string(RtfFaultText(c.fault)).empty(), c.fault != RtfFault::None);
    }
    // An oversized font size is no fault; it is limited to 3276 half points.
    EXPECT_EQ(Read(R"({\rtf1 \fs999999 huge})").paragraphs[0].runs[0].format.halfPoints, 3276);
    EXPECT_EQ(Read(R"({\rtf1 \u-32768?})").paragraphs[0].runs[0].text, "\u8000");
}

TEST(RtfDocument, BinaryDataIsNeverText)
{
    // The three bytes after "\bin3 " are an opening brace, a closing brace and a backslash; the
    // next brace closes the picture. Read as RTF, the backslash would escape that brace and the
    // group would swallow "after".
    const RtfDocument document = Read("{\\rtf1 {\\pict\\bin3 {}\\}after}");
    ASSERT_EQ(document.paragraphs[0].runs.size(), 1u);
    EXPECT_EQ(document.paragraphs[0].runs[0].text, "after");
    EXPECT_TRUE(document.droppedObjects);
}

TEST(RtfDocument, PicturesAndObjectsAreMarkedDropped)
{
    EXPECT_TRUE(Read(R"({\rtf1 {\pict\pngblip 89}x})").droppedObjects);
    EXPECT_TRUE(Read(R"({\rtf1 {\object\objemb x}y})").droppedObjects);
    EXPECT_TRUE(Read(R"({\rtf1 {\*\shppict x}y})").droppedObjects);
    // Skipping a group is not enough to set the mark: \generator and \info hold no picture or
    // object.
    EXPECT_FALSE(Read(R"({\rtf1 {\*\generator g;}{\info x}y})").droppedObjects);
}

}  // namespace
