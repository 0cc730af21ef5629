/*
 * Checks the lookup between arrowhead keys and indices in both directions, and the display names.
 */
#include "drawing/styles/ArrowheadTable.h"

#include <gtest/gtest.h>

namespace {

TEST(ArrowheadTable, KeysFromIndices)
{
    const CArrowheadTable table;
    // Indices outside the table give the first key. Larger values are cut to their low 16 bits
    // first, so 65536 + 3 acts as 3 and gives DOT.
    const struct {
        int index;
        const char* key;
    } cases[] = {
        {0, "CLOSEDFILLED"}, {1, "CLOSEDBLANK"}, {9, "OPEN90"},          {13, "SMALL"},
        {18, "INTEGRAL"},    {19, "NONE"},      {20, "CLOSEDFILLED"},   {1000, "CLOSEDFILLED"},
        {-1, "CLOSEDFILLED"}, {65536 + 3, "DOT"}, {65535, "CLOSEDFILLED"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(table.KeyFromIndex(c.index), CString(c.key));
    }
}

TEST(ArrowheadTable, IndicesFromKeys)
{
    const CArrowheadTable table;
    // Case is ignored, but a leading underscore is not stripped. Unknown, empty and null keys give
    // 0, which is also the index of CLOSEDFILLED, so the result alone cannot tell them apart.
    const struct {
        const char* key;
        int index;
    } cases[] = {
        {"closedblank", 1}, {"Dot", 3}, {"NONE", 19}, {"open90", 9}, {"small", 13}, {"_DOT", 0},
        {"", 0},            {"ARROW", 0}, {nullptr, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key ? c.key : "null");
        EXPECT_EQ(table.IndexFromKey(c.key), c.index);
    }
}

TEST(ArrowheadTable, EveryKeyComesBackToItsIndex)
{
    const CArrowheadTable table;
    ASSERT_EQ(table.GetSize(), CArrowheadTable::kStyleCount);
    for (int i = 0; i < table.GetSize(); ++i)
        EXPECT_EQ(table.IndexFromKey(table.KeyFromIndex(i)), i);
}

TEST(ArrowheadTable, DisplayNamesFromTheStringTable)
{
    const CArrowheadTable table;
    EXPECT_EQ(table.GetAt(0), CString("Closed filled"));
    EXPECT_EQ(table.GetAt(9), CString("Right angle"));
    EXPECT_EQ(table.GetAt(13), CString("Dot small blank"));
    EXPECT_EQ(table.GetAt(19), CString("None"));
    // Names have no fallback: an index outside the table gives an empty string, not entry 0.
    EXPECT_EQ(table.GetAt(20), CString());
    EXPECT_EQ(table.GetAt(-1), CString());
}

} // namespace
