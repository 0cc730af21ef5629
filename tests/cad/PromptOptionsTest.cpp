// The options of a prompt, as the context menu offers them, and an option
// chosen answering the prompt as its typed keys would.

#include "cad/PromptOptions.h"
#include "cad/ViewCad.h"

#include "RecordingCadHost.h"

#include "platform/Reporter.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Options = std::vector<std::pair<std::string, std::string>>;

// Turns the options into pairs of plain strings, which EXPECT_EQ can compare and print as a whole.
Options Of(const char* line)
{
    Options options;
    for (const CPromptOption& o : PromptOptionsOf(line))
        options.emplace_back(o.label.str(), o.keys.str());
    return options;
}

struct OptionCase {
    const char* line;
    Options options;
};

class PromptOptions : public testing::TestWithParam<OptionCase> {};

// The keys are the capitals of a label, so "Aspect" gives "A", "ON" gives "ON" and "a" gives none.
TEST_P(PromptOptions, AreTheBracketedLabelsWithTheirUpperCaseKeys)
{
    EXPECT_EQ(Of(GetParam().line), GetParam().options);
}

// The twelve labels from a to L yield ten options, the list ending at J. An empty label between
// two slashes is skipped, and a bracket that is never closed offers nothing.
INSTANTIATE_TEST_SUITE_P(
    Lines, PromptOptions,
    testing::Values(
        OptionCase{"Specify snap spacing or [ON/OFF/Aspect/Rotate/Origin] <10.0000,10.0000>: ",
                   {{"ON", "ON"}, {"OFF", "OFF"}, {"Aspect", "A"}, {"Rotate", "R"}, {"Origin", "O"}}},
        OptionCase{"Command: ", {}},
        OptionCase{"Copy to new objects? [Yes/No] <N>: ", {{"Yes", "Y"}, {"No", "N"}}},
        OptionCase{"An open [bracket without end: ", {}},
        OptionCase{"[a/B/c/D/e/F/g/H/i/J/k/L]", {{"a", ""}, {"B", "B"}, {"c", ""}, {"D", "D"}, {"e", ""},
                                                 {"F", "F"}, {"g", ""}, {"H", "H"}, {"i", ""}, {"J", "J"}}},
        OptionCase{"[One//Two]", {{"One", "O"}, {"Two", "T"}}}));

TEST(PromptOptionsOfTheView, TheSnapPromptOffersFiveAndAspectAnswersA)
{
    CRecordingReporter reporter;
    CScopedReporter scope(reporter);
    CRecordingCadHost host;
    CViewCad view(host, 1.0);
    // The idle line has no brackets, hence no options.
    EXPECT_TRUE(view.PromptOptions().empty());
    view.Transcript().Type("SNAP");
    view.ExecuteCommandLine();
    const std::vector<CPromptOption> options = view.PromptOptions();
    // Asserted rather than expected, because options[2] is read next.
    ASSERT_EQ(options.size(), 5u) << view.Transcript().GetText().str();
    EXPECT_EQ(options[2].label, "Aspect");
    // Answering puts the option's keys behind the prompt and runs the line, so the transcript
    // shows "A" and the step moves on to the X spacing.
    view.AnswerOption(options[2]);
    EXPECT_EQ(view.step, cadview::ST_SNAP_X);
    EXPECT_NE(view.Transcript().GetText().str().find("<10.0000,10.0000>: A"), std::string::npos)
        << view.Transcript().GetText().str();
}

} // namespace
