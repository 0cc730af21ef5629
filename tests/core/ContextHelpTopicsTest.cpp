#include "core/ContextHelpTopics.h"

#include "support/TestFolder.h"

#include <gtest/gtest.h>

namespace {

using namespace std::string_literals;

struct TopicCase {
    const char* list;
    uint32_t topic;
    const char* text;  // null: no text
};

class TopicListTest : public ::testing::TestWithParam<TopicCase> {};

TEST_P(TopicListTest, TopicReadsItsText)
{
    CContextHelpTopics topics;
    topics.Parse(GetParam().list);
    const CString* text = topics.Find(GetParam().topic);
    if (!GetParam().text) {
        EXPECT_EQ(text, nullptr);
        return;
    }
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(*text, GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, TopicListTest,
    ::testing::Values(
        TopicCase{".topic 14353828\nType the value.\n", 14353828, "Type the value."},
        TopicCase{".topic 1\r\n\r\nFirst line\r\nsecond line\r\n\r\n.topic 2\r\nTwo", 1, "First line\nsecond line"},
        TopicCase{".topic 1\nOne\n.topic 2\nTwo", 2, "Two"},
        TopicCase{".topic\t7 \nSeven", 7, "Seven"},
        TopicCase{".topic 4294967295\nLast", 4294967295u, "Last"},
        // Damaged headers skip their block, and only theirs.
        TopicCase{".topic 4294967296\nToo big\n.topic 3\nThree", 3, "Three"},
        TopicCase{".topic 4294967296\nToo big", 0, nullptr},
        TopicCase{".topic -5\nNegative", uint32_t(-5), nullptr},
        TopicCase{".topic x\nNot a number\n.topic 9\nNine", 9, "Nine"},
        TopicCase{".topic 5 6\nTwo numbers", 5, nullptr},
        TopicCase{".topic\nNo number", 0, nullptr},
        TopicCase{"Text before any topic\n.topic 8\nEight", 8, "Eight"},
        TopicCase{".topicx 1\nNot a header", 1, nullptr},
        TopicCase{".topic 1\n .topic 2\nindented", 1, " .topic 2\nindented"},
        TopicCase{".topic 1\nFirst\n.topic 1\nSecond", 1, "First"},
        TopicCase{".topic 1\n\n\n.topic 2\nTwo", 1, nullptr},
        TopicCase{"", 0, nullptr}));

TEST(TopicListDamage, NulBytesAreDroppedFromTexts)
{
    CContextHelpTopics topics;
    topics.Parse(".topic 1\na\0b\n\0\n"s);
    ASSERT_NE(topics.Find(1), nullptr);
    EXPECT_EQ(*topics.Find(1), "ab");
}

TEST(TopicListDamage, AnyBytesFormatToAListThatReadsBackTheSame)
{
    const std::string inputs[] = {
        ".topic 1\nx\r\r\n\0\n\r\n.topic 2\n\0"s, ".topic 3\n.topic 3\nthree\n\n\n",
        ".topic 1\ntext\n.to\0pic 2\nmore\r\0\n"s,
        std::string(1 << 20, '\0'), ".topic 007\n  spaced  \n\n\nafter gap\n"};
    for (const std::string& input : inputs) {
        CContextHelpTopics topics;
        topics.Parse(input);
        const std::string formatted = topics.Format();
        CContextHelpTopics again;
        again.Parse(formatted);
        EXPECT_EQ(again.Format(), formatted);
        EXPECT_EQ(again.GetCount(), topics.GetCount());
    }
}

TEST(TopicListFile, MissingFileGivesAnEmptyList)
{
    CContextHelpTopics topics;
    topics.Parse(".topic 1\nOne");
    const TestFolder folder;
    EXPECT_FALSE(topics.Load((folder / "missing.txt").c_str()));
    EXPECT_EQ(topics.GetCount(), 0);
}

}  // namespace
