/*
 * Checks a history of prompts in which each entry keeps a state, a kind, some values and up to two
 * state blocks. The add methods return the index of the new entry, or -1 when a step is not
 * recorded.
 */
#include "core/ViewMessageHistory.h"

#include <gtest/gtest.h>

namespace {

// Different fill bytes make blocks distinguishable, so a test can tell which call an entry came
// from.
CPointStateBlock Block(uint8_t fill)
{
    CPointStateBlock block;
    block.fill(fill);
    return block;
}

TEST(ViewMessageHistory, AStepBegunAgainAtOnceIsRecordedOnce)
{
    CViewMessageHistory history;
    history.RemoveAll();
    EXPECT_EQ(history.GetSize(), 0);
    EXPECT_EQ(history.AddText(5, "First point", 0, Block(1)), 0);
    // State and kind equal those of the last entry, so nothing is added, although prompt and block
    // differ.
    EXPECT_EQ(history.AddText(5, "First point again", 0, Block(2)), -1);
    EXPECT_EQ(history.AddText(6, "Second point", 0, Block(3)), 1);
    // Only the last entry is compared, so state 5 may return once state 6 lies between.
    EXPECT_EQ(history.AddText(5, "First point", 0, Block(4)), 2) << "after another state";
    EXPECT_EQ(history.AddResourceText(5, 61500, 0, Block(5), Block(6)), 3) << "same state, another kind";
    EXPECT_EQ(history.GetSize(), 4);
    EXPECT_EQ(history.GetAt(0).firstBlock, Block(1)) << "the first recording is kept";
    history.RemoveAll();
    EXPECT_EQ(history.GetSize(), 0);
}

TEST(ViewMessageHistory, EveryKindKeepsWhatItWasGiven)
{
    CViewMessageHistory history;
    // The states all differ, so no call is dropped as a repeat, and distinct numbers reveal
    // swapped arguments.
    history.AddText(1, "Text", 11, Block(1));
    history.AddResourceText(2, 61500, 22, Block(2), Block(3));
    history.AddWithObject(3, 33, 34, Block(4), Block(5), 35, 36);
    history.AddTwoStates(4, 44, 45, "Two", Block(6), Block(7));
    ASSERT_EQ(history.GetSize(), 4);
    const CViewMessageEntry& text = history.GetAt(0);
    EXPECT_EQ(text.kind, CViewMessageEntry::kText);
    EXPECT_EQ(text.prompt, CString("Text"));
    EXPECT_EQ(text.callerValue, 11);
    // Text entries receive only one block; the second keeps its zero default.
    EXPECT_EQ(text.secondBlock, CPointStateBlock{});
    const CViewMessageEntry& resource = history.GetAt(1);
    EXPECT_EQ(resource.kind, CViewMessageEntry::kResourceText);
    EXPECT_EQ(resource.promptValue, 61500);
    EXPECT_EQ(resource.secondBlock, Block(3));
    const CViewMessageEntry& object = history.GetAt(2);
    EXPECT_EQ(object.kind, CViewMessageEntry::kWithObject);
    EXPECT_EQ(object.state, 3);
    EXPECT_EQ(object.extra1, 35);
    EXPECT_EQ(object.extra2, 36);
    const CViewMessageEntry& two = history.GetAt(3);
    EXPECT_EQ(two.kind, CViewMessageEntry::kTwoStates);
    EXPECT_EQ(two.prompt, CString("Two"));
    EXPECT_EQ(two.promptValue, 44);
    EXPECT_EQ(two.callerValue, 45);
    EXPECT_EQ(two.firstBlock, Block(6));
    // No argument supplies this flag; AddTwoStates sets it itself.
    EXPECT_EQ(two.viewFlag, 1);
}

}  // namespace
