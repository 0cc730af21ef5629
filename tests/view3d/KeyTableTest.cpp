/*
 * Drives a table that maps strings to numbers supplied by the caller; a lookup gives the stored
 * number, or -1 for an absent key. Growth and erasing must leave the other numbers alone, while
 * RenumberInKeyOrder reassigns them.
 */
#include "view3d/KeyTable.h"

#include <gtest/gtest.h>

#include <string>

TEST(KeyTable, KeysKeepTheirNumbersThroughGrowthAndErasure)
{
    CKeyTable table;
    for (int i = 0; i < 5000; ++i) {
        const auto [number, added] = table.FindOrInsert("key" + std::to_string(i), i);
        ASSERT_TRUE(added);
        ASSERT_EQ(number, i);
    }
    EXPECT_EQ(table.GetCount(), 5000u);
    EXPECT_EQ(table.FindOrInsert("key17", 99), std::make_pair(17, false));
    EXPECT_EQ(table.Find("key4999"), 4999);
    EXPECT_EQ(table.Find("key5000"), -1);
    EXPECT_EQ(table.Find(""), -1);
    table.Erase("key17");
    EXPECT_EQ(table.Find("key17"), -1);
    EXPECT_EQ(table.Find("key18"), 18);
    EXPECT_EQ(table.GetCount(), 4999u);
    // The new number 7 is taken although key7 already holds it, so numbers need not be unique.
    EXPECT_EQ(table.FindOrInsert("key17", 7), std::make_pair(7, true));
}

TEST(KeyTable, RenumberingFollowsByteOrder)
{
    CKeyTable table;
    table.FindOrInsert("b", 0);
    table.FindOrInsert("a", 1);
    table.FindOrInsert("-0.5", 2);
    table.FindOrInsert("c", 3);
    table.Erase("c");
    // The byte '-' is 0x2D and sorts before 'a' at 0x61; the erased key takes up no number.
    table.RenumberInKeyOrder();
    EXPECT_EQ(table.Find("-0.5"), 0);
    EXPECT_EQ(table.Find("a"), 1);
    EXPECT_EQ(table.Find("b"), 2);
    EXPECT_EQ(table.Find("c"), -1);
    EXPECT_TRUE(CKeyTable().IsEmpty());
    EXPECT_EQ(CKeyTable().Find("a"), -1);
}
