/*
 * Checks that CSqlText takes its text from literals, joins pieces in order and counts the ?
 * markers that stand for values, skipping those inside quotes or brackets.
 */
#include "platform/db/SqlText.h"

#include <gtest/gtest.h>
#include <string>
#include <type_traits>

// Only literals make statement text: nothing built at run time gets in.
static_assert(!std::is_constructible_v<CSqlText, const char*>);
static_assert(!std::is_constructible_v<CSqlText, std::string>);
static_assert(!std::is_constructible_v<CSqlText, std::string_view>);

namespace {

TEST(SqlText, CountsMarkersOutsideQuotedTextsAndNames)
{
    // A doubled quote inside a text does not end it: in 'it''s ?' the ? is still quoted, so only
    // the one after a = counts.
    const struct {
        CSqlText sql;
        int markers;
    } cases[] = {
        {"SELECT [Nome] FROM [Curvane]", 0},
        {"SELECT * FROM t WHERE a = ? AND b = ?", 2},
        {"SELECT '?' FROM t WHERE a = ?", 1},
        {"SELECT 'it''s ?' FROM t WHERE a = ?", 1},
        {"SELECT \"col?\" FROM [odd?name] WHERE a = ?", 1},
        {"INSERT INTO t VALUES (?, ?, ?, ?)", 4},
    };
    for (const auto& [sql, markers] : cases)
        EXPECT_EQ(sql.MarkerCount(), markers) << sql.Text();
}

TEST(SqlText, PiecesJoinInOrder)
{
    CSqlText sql = "INSERT INTO c VALUES (?, ?)";
    // Runs for rows 1 and 2, each adding two markers to the first two: 2 + 2 + 2 = 6.
    for (int row = 1; row < 3; ++row)
        sql += ", (?, ?)";
    EXPECT_EQ(sql.Text(), "INSERT INTO c VALUES (?, ?), (?, ?), (?, ?)");
    EXPECT_EQ(sql.MarkerCount(), 6);

    CSqlText filter = "SELECT [Nome] FROM [Curvane] WHERE [MaxWidth] >= ?";
    CSqlText more = " AND [MaxCamber] >= ?";
    more += " AND [CodiceLibreria] = ?";
    // By now more holds both conditions, so filter gains them in the order they were joined.
    filter += more;
    EXPECT_EQ(filter.Text(),
              "SELECT [Nome] FROM [Curvane] WHERE [MaxWidth] >= ? AND [MaxCamber] >= ? AND [CodiceLibreria] = ?");
}

}  // namespace
