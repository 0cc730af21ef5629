/*
 * Checks a string class against literal results: printf-style formatting, substrings, searching,
 * trimming, replacing, letter case and ordering. Table tests build their rows first and then loop
 * over them, so a failure message names the row. The other tests run several operations on one
 * string, and a later expectation there rests on what earlier calls left in it. Most results are
 * compared through str(), which brings the length and not just the text up to a zero byte into the
 * comparison.
 */
#include "platform/CString.h"

#include "support/DecimalCommaLocale.h"

#include <gtest/gtest.h>
#include <set>

namespace {

// The text is formatted while the table is being built; the loop only compares it, and name says
// which row failed.
struct FormatCase {
    const char* name;
    CString actual;
    const char* expected;
};

TEST(CStringFormat, Table)
{
    // In the rounding rows, the ninth decimal 9 of 2.123456789 lifts the 8 before it to 9, and
    // 1e-9 is less than half of the last place shown, so it prints as zero.
    const FormatCase cases[] = {
        {"int", CString::Formatted("%i", -5), "-5"},
        {"double eight decimals", CString::Formatted("%.8lf", 0.1), "0.10000000"},
        {"rounded default", CString::Formatted("%.8lf", 2.123456789), "2.12345679"},
        {"tiny rounds to zero", CString::Formatted("%.8lf", 1e-9), "0.00000000"},
        {"string and char", CString::Formatted("%s-%c", "ab", 'z'), "ab-z"},
        {"padding", CString::Formatted("[%5d|%-3s]", 42, "x"), "[   42|x  ]"},
        {"unsigned hex", CString::Formatted("%08X", 0xBEEFu), "0000BEEF"},
        {"empty", CString::Formatted("%s", ""), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.actual.str(), c.expected) << c.name;
}

TEST(CStringFormat, LongerThanAnyFixedBuffer)
{
    // 5000 letters plus '<', '>' and the digit 7 make 5003. Both ends are checked, since a cut
    // result would lose its tail first.
    const std::string big(5000, 'q');
    CString s;
    s.Format("<%s>%d", big.c_str(), 7);
    EXPECT_EQ(s.GetLength(), 5003);
    EXPECT_EQ(s.Left(2).str(), "<q");
    EXPECT_EQ(s.Right(3).str(), "q>7");
}

TEST(CStringFormat, AppendFormatKeepsText)
{
    CString s("x=");
    s.AppendFormat("%.2f", 1.5);
    EXPECT_EQ(s.str(), "x=1.50");
}

// A GUI toolkit may switch the process to a locale with a decimal comma;
// numbers written into files must not follow it.
TEST(CStringFormat, IgnoresProcessLocale)
{
    // The object has to outlive the formatting call below. Where it reports itself inactive the
    // test is skipped, because "1.50" would then prove nothing.
    const DecimalCommaLocale comma;
    if (!comma.active())
        GTEST_SKIP() << "cannot build a decimal-comma locale here";
    EXPECT_EQ(CString::Formatted("%.2f", 1.5).str(), "1.50");
}

TEST(CString, NullAndConstruction)
{
    const CString fromNull(static_cast<const char*>(nullptr));
    EXPECT_TRUE(fromNull.IsEmpty());
    EXPECT_STREQ(static_cast<const char*>(fromNull), "");
    EXPECT_EQ(CString('-', 3).str(), "---");
    // A negative repeat count gives an empty string.
    EXPECT_EQ(CString('-', -1).str(), "");
    // The explicit 3 is needed: built from the literal alone, the std::string would end at the
    // zero byte. The length expected next shows that the zero is kept as content.
    const std::string withZero("a\0b", 3);
    EXPECT_EQ(CString(withZero).GetLength(), 3);
}

TEST(CString, SubstringsClampTheirCounts)
{
    const CString s("abcdef");
    EXPECT_EQ(s.Left(2).str(), "ab");
    EXPECT_EQ(s.Left(99).str(), "abcdef");
    EXPECT_EQ(s.Left(-1).str(), "");
    EXPECT_EQ(s.Mid(4).str(), "ef");
    EXPECT_EQ(s.Mid(9).str(), "");
    // A negative start counts as 0, while a negative count, as in Mid(2, -1), gives nothing.
    EXPECT_EQ(s.Mid(-3).str(), "abcdef");
    EXPECT_EQ(s.Mid(1, 3).str(), "bcd");
    EXPECT_EQ(s.Mid(4, 10).str(), "ef");
    EXPECT_EQ(s.Mid(2, -1).str(), "");
    EXPECT_EQ(s.Right(2).str(), "ef");
    EXPECT_EQ(s.Right(99).str(), "abcdef");
    // Reading outside the string gives a zero character on both sides and does not fail.
    EXPECT_EQ(s.GetAt(99), '\0');
    EXPECT_EQ(s[-1], '\0');
}

TEST(CString, Find)
{
    const CString s("a.b.c");
    EXPECT_EQ(s.Find('.'), 1);
    // The start index is itself searched; from 2 the dot at 1 is passed over and the one at 3
    // found.
    EXPECT_EQ(s.Find('.', 2), 3);
    EXPECT_EQ(s.Find('x'), -1);
    EXPECT_EQ(s.Find(".c"), 3);
    EXPECT_EQ(s.Find("b", 3), -1);
    // Empty text is found at the start position itself, even when that equals the length, here 5.
    EXPECT_EQ(s.Find("", 5), 5);
    EXPECT_EQ(s.Find("a", 6), -1);
    EXPECT_EQ(s.ReverseFind('.'), 3);
    EXPECT_EQ(s.ReverseFind('z'), -1);
}

struct TrimCase {
    const char* input;
    const char* left;
    const char* right;
    const char* both;
};

TEST(CStringTrim, BlanksTabsAndLineEnds)
{
    const TrimCase cases[] = {
        {"", "", "", ""},
        {"   ", "", "", ""},
        {"x", "x", "x", "x"},
        {" \t x y \r\n", "x y \r\n", " \t x y", "x y"},
        {"\r\n[a]\r\n", "[a]\r\n", "\r\n[a]", "[a]"},
    };
    for (const auto& c : cases) {
        // Trimming changes the string in place, so each variant needs its own copy of the input.
        CString l(c.input), r(c.input), b(c.input);
        l.TrimLeft();
        r.TrimRight();
        b.Trim();
        EXPECT_EQ(l.str(), c.left) << '"' << c.input << '"';
        EXPECT_EQ(r.str(), c.right) << '"' << c.input << '"';
        EXPECT_EQ(b.str(), c.both) << '"' << c.input << '"';
    }
}

TEST(CStringTrim, GivenCharacters)
{
    CString s("--x-y--");
    s.TrimLeft("-");
    EXPECT_EQ(s.str(), "x-y--");
    // The argument is a set of characters and not a suffix: "x-y--" loses '-', '-', 'y' and '-' in
    // turn and stops at 'x'.
    s.TrimRight("-y");
    EXPECT_EQ(s.str(), "x");
    CString all("....");
    all.TrimRight(".");
    EXPECT_TRUE(all.IsEmpty());
}

TEST(CString, ReplaceCountsAndDoesNotRescan)
{
    CString s("aaa");
    // Text put in is not searched again; otherwise "aa" would keep offering new matches for "a".
    EXPECT_EQ(s.Replace("a", "aa"), 3);
    EXPECT_EQ(s.str(), "aaaaaa");
    CString t("a\\b\\c");
    EXPECT_EQ(t.Replace('\\', '/'), 2);
    EXPECT_EQ(t.str(), "a/b/c");
    EXPECT_EQ(t.Replace("", "x"), 0);
    // A null replacement deletes the match, so "a/b/c" becomes "a/c". The empty search text before
    // it matches nowhere.
    EXPECT_EQ(t.Replace("/b", nullptr), 1);
    EXPECT_EQ(t.str(), "a/c");
}

TEST(CString, CaseAndComparison)
{
    CString s("Ab\xE9z");
    s.MakeUpper();
    EXPECT_EQ(s.str(), "AB\xE9Z") << "only ASCII letters change";
    s.MakeLower();
    EXPECT_EQ(s.str(), "ab\xE9z");

    EXPECT_EQ(CString("abc").Compare("abd"), -1);
    EXPECT_EQ(CString("abd").Compare("abc"), 1);
    EXPECT_EQ(CString("abc").Compare("abc"), 0);
    EXPECT_EQ(CString("MAIN").CompareNoCase("main"), 0);
    // '_' (0x5F) lies between 'Z' and 'a': folding to lower case puts it
    // before every letter, though a plain byte comparison puts it after 'A'.
    EXPECT_GT(CString("a").CompareNoCase("_"), 0);
    EXPECT_LT(CString("_").CompareNoCase("A"), 0);
    EXPECT_GT(CString("_").Compare("A"), 0);
    // Bytes compare unsigned: 0xE9 sorts after 'z'.
    EXPECT_GT(CString("\xE9").CompareNoCase("z"), 0);
    EXPECT_TRUE(CString("z") < CString("\xE9"));
}

TEST(CString, ConcatenationAndEquality)
{
    // The leftmost operand must be a CString, as the language has no + for two literals.
    CString s = CString("a") + "b" + 'c' + CString("d");
    s += 'e';
    s += "f";
    s += CString("g");
    EXPECT_EQ(s.str(), "abcdefg");
    EXPECT_TRUE(s == "abcdefg");
    EXPECT_TRUE("abcdefg" == s);
    EXPECT_TRUE(s != "x");
    EXPECT_EQ('x' + CString("y"), CString("xy"));
    s.SetAt(0, 'A');
    // An index past the end is ignored: the string neither grows nor changes.
    s.SetAt(100, 'B');
    EXPECT_EQ(s.str(), "Abcdefg");
}

TEST(CString, NoCaseOrderedSet)
{
    // "ALPHA" is equivalent to "alpha" under this ordering, and a set keeps the element inserted
    // first, so three names remain and the first is the lower-case one.
    std::set<CString, CStringLessNoCase> names{"Beta", "alpha", "ALPHA", "gamma"};
    EXPECT_EQ(names.size(), 3u);
    EXPECT_EQ(names.begin()->str(), "alpha");
    EXPECT_EQ(names.count("GAMMA"), 1u);
}

}  // namespace
