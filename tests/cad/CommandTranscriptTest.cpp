/*
 * Drives a CCommandTranscript from its idle "Command: " line through prompts, typing, echo,
 * backspace and trimming, and compares the text it then holds. Prompt and typed text share one
 * line, so reading back the typed part and deleting from it both depend on where the prompt ends.
 * The last number given to ShowPrompt and Echo limits the size of the whole transcript in bytes,
 * old text going first.
 */
#include "cad/CommandTranscript.h"

#include <gtest/gtest.h>

#include <string>

namespace {

CCommandTranscript Idle() { return CCommandTranscript("Command: "); }

TEST(CommandTranscriptTest, APromptStartsALineAndEndsInAColon)
{
    CCommandTranscript transcript = Idle();
    transcript.ShowPrompt("Specify first point", true, 1000);
    EXPECT_STREQ(transcript.GetText(), "Command: \r\nSpecify first point: ");
    EXPECT_STREQ(transcript.GetStepPrompt(), "Specify first point: ");
    // A text that already ends in a colon gets no second one, and "Ends:" does not even gain a
    // space.
    transcript.ShowPrompt("Zoom [Extents/Window] <E>: ", true, 1000);
    EXPECT_STREQ(transcript.GetCurrentLine(), "Zoom [Extents/Window] <E>: ");
    transcript.ShowPrompt("Ends:", true, 1000);
    EXPECT_STREQ(transcript.GetCurrentLine(), "Ends:");
    transcript.ShowPrompt("Moved 3 objects", false, 1000);
    EXPECT_STREQ(transcript.GetCurrentLine(), "Moved 3 objects");
    // An empty prompt that is no step brings back the idle line and clears the step prompt.
    transcript.ShowPrompt("", false, 1000);
    EXPECT_STREQ(transcript.GetCurrentLine(), "Command: ");
    EXPECT_TRUE(transcript.GetStepPrompt().IsEmpty());
    // The idle prompt is not repeated on a line of its own length.
    const CString before = transcript.GetText();
    transcript.ShowPrompt("", false, 1000);
    EXPECT_STREQ(transcript.GetText(), before);
}

TEST(CommandTranscriptTest, TypedTextIsWhatFollowsTheLastColon)
{
    struct Case {
        const char* typed;
        const char* expected;
    };
    // Surrounding blanks are dropped and letters raised, but an empty entry stays empty.
    const Case cases[] = {{"10,20", "10,20"}, {"  move  ", "MOVE"}, {"", ""}, {"30d30'", "30D30'"}};
    for (const Case& c : cases) {
        CCommandTranscript transcript = Idle();
        transcript.Type(c.typed);
        EXPECT_STREQ(transcript.GetTypedText(), c.expected) << c.typed;
    }
    CCommandTranscript transcript = Idle();
    // The prompt holds a colon of its own: a cut at the first one would return "b>: @5,5".
    transcript.ShowPrompt("Base point <a:b>", true, 1000);
    transcript.Type("@5,5");
    EXPECT_STREQ(transcript.GetTypedText(), "@5,5");
    transcript.SetUpperCase(false);
    transcript.Type("x");
    EXPECT_STREQ(transcript.GetCurrentLine(), "Base point <a:b>: @5,5x");
}

TEST(CommandTranscriptTest, TypingUpperCasesAndEchoAppends)
{
    CCommandTranscript transcript = Idle();
    transcript.Type("move");
    EXPECT_STREQ(transcript.GetCurrentLine(), "Command: MOVE");
    transcript.NewLine();
    // The line is empty after NewLine, so Echo puts the idle prompt in front of its text.
    transcript.Echo("ZOOM", 1000);
    EXPECT_STREQ(transcript.GetCurrentLine(), "Command: ZOOM");
    transcript.NewLine();
    transcript.EnsurePromptLine();
    EXPECT_STREQ(transcript.GetCurrentLine(), "Command: ");
}

TEST(CommandTranscriptTest, BackspaceNeverShortensThePrompt)
{
    CCommandTranscript transcript = Idle();
    EXPECT_FALSE(transcript.Backspace());
    EXPECT_STREQ(transcript.GetText(), "Command: ");
    transcript.ShowPrompt("Specify angle", true, 1000);
    EXPECT_FALSE(transcript.Backspace());
    transcript.Type("90°");
    // The degree sign is two bytes in UTF-8 but goes in one step; the two digits take two more,
    // and the fourth call finds only the prompt.
    EXPECT_TRUE(transcript.Backspace());
    EXPECT_STREQ(transcript.GetCurrentLine(), "Specify angle: 90");
    EXPECT_TRUE(transcript.Backspace());
    EXPECT_TRUE(transcript.Backspace());
    EXPECT_FALSE(transcript.Backspace());
    EXPECT_STREQ(transcript.GetCurrentLine(), "Specify angle: ");
    transcript.NewLine();
    EXPECT_FALSE(transcript.Backspace());
}

TEST(CommandTranscriptTest, LongTranscriptsAreCutAtLineBreaks)
{
    CCommandTranscript transcript = Idle();
    for (int i = 0; i < 40; ++i)
        transcript.ShowPrompt(CString(std::string(28, 'a' + i % 26)), false, 100000);
    // Each of the 40 lines adds 28 letters and a line break, 1200 bytes after the first prompt,
    // and the high limit keeps them all.
    ASSERT_GE(transcript.GetText().GetLength(), 1200);
    transcript.ShowPrompt("last", true, 1000);
    const std::string text = transcript.GetText().str();
    EXPECT_LE(text.size(), 1000u);
    // The longest run of whole lines that fits is 996 bytes: 33 lines of 30, less the first break,
    // plus the 8 of the last prompt, less one break more or less.
    EXPECT_GT(text.size(), 900u);
    // Whole lines only: the transcript starts where a line did.
    EXPECT_EQ(text.find_first_not_of(text[0]), 28u);
    EXPECT_EQ(text.substr(28, 2), "\r\n");
    EXPECT_EQ(text.substr(text.size() - 6), "last: ");
}

TEST(CommandTranscriptTest, ALineTooLongForTheLimitIsCutHardOnACharacter)
{
    CCommandTranscript transcript = Idle();
    std::string word;
    for (int i = 0; i < 1000; ++i)
        word += "é";
    // The 2000 bytes hold no line break to cut at, so the cut falls within the line and may give
    // up a byte or two to keep a character whole.
    transcript.Echo(CString(word), 1000);
    const std::string text = transcript.GetText().str();
    EXPECT_LE(text.size(), 1000u);
    EXPECT_GE(text.size(), 998u);
    // UTF-8 continuation bytes have the form 10xxxxxx, so the first byte must not be one.
    EXPECT_NE(static_cast<unsigned char>(text[0]) & 0xC0, 0x80) << "cut inside a character";
}

} // namespace
