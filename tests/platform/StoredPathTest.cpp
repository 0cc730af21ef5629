/*
 * Checks the conversion of stored paths, which use backslashes and drive letters, into native
 * ones, and their resolution against a base folder. Resolution joins, normalises and, when
 * confined, gives nullopt for a result outside the base. The checks work on the text of the paths,
 * so none of the folders need to exist.
 */
#include "platform/StoredPath.h"

#include <gtest/gtest.h>

namespace {

TEST(StoredPath, ConvertsSeparatorsAndDropsDrive)
{
    // The drive goes but the rest keeps its kind: "d:Ala" has no separator after the colon and
    // stays relative, while "C:\Progetti" stays absolute.
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\Progetti\\Ala\\Settings.ini", "/Progetti/Ala/Settings.ini"},
        {"d:Ala\\x.dxf", "Ala/x.dxf"},
        {"Pics\\plan.jpg", "Pics/plan.jpg"},
        {"..\\up.dxf", "../up.dxf"},
        {"\\\\server\\share\\f", "//server/share/f"},
        {"", ""},
        {"C:", ""},
    };
    for (const auto& [stored, native] : cases)
        EXPECT_EQ(StoredPathToNative(stored), native) << stored;
    EXPECT_EQ(NativePathToStored("Pics/plan.jpg"), "Pics\\plan.jpg");
}

TEST(StoredPath, JoinPathPutsExactlyOneSlash)
{
    EXPECT_EQ(JoinPath("/a", "b"), "/a/b");
    EXPECT_EQ(JoinPath("/a/", "b"), "/a/b");
    EXPECT_EQ(JoinPath("/a//", "/b"), "/a/b");
    EXPECT_EQ(JoinPath("/", "b"), "/b");
    EXPECT_EQ(JoinPath("", "b"), "b");
    // An empty name still adds the slash, which turns a folder into its slash-ended form. An empty
    // folder above adds none, since that would make the name absolute.
    EXPECT_EQ(JoinPath("a", ""), "a/");
}

TEST(StoredPath, ResolveRelativeAgainstBase)
{
    EXPECT_EQ(ResolveStoredPath("Pics\\plan.jpg", "/home/u/Proj/", true), "/home/u/Proj/Pics/plan.jpg");
    // The last argument confines the result to the base. Inner ".." steps are allowed if they stay
    // within it: ./a/../b.dxf ends as b.dxf.
    EXPECT_EQ(ResolveStoredPath(".\\a\\..\\b.dxf", "/home/u/Proj", true), "/home/u/Proj/b.dxf");
    EXPECT_EQ(ResolveStoredPath("..\\Other\\b.dxf", "/home/u/Proj", false), "/home/u/Other/b.dxf");
    EXPECT_EQ(ResolveStoredPath("C:\\abs\\b.dxf", "/home/u/Proj", false), "/abs/b.dxf");
}

TEST(StoredPath, ConfinedResolutionRefusesToLeaveBase)
{
    // The second path goes down one level and up two, ending at /home/u/secret.txt. Absolute paths
    // are refused too, not re-rooted below the base.
    const char* escaping[] = {
        "..\\secret.txt",
        "a\\..\\..\\secret.txt",
        "C:\\Windows\\win.ini",
        "\\etc\\passwd",
        "\\\\server\\share\\x",
        "..\\ProjX\\file",   // a sibling whose name starts like the base
        "",
    };
    for (const char* stored : escaping)
        EXPECT_EQ(ResolveStoredPath(stored, "/home/u/Proj", true), std::nullopt) << stored;
    EXPECT_EQ(ResolveStoredPath("x", "", true), std::nullopt);
}

TEST(StoredPath, IsInsideFolderIsLexicalAndComponentWise)
{
    EXPECT_TRUE(IsInsideFolder("/a/b/c", "/a/b"));
    // A folder counts as inside itself, and a closing slash makes no difference.
    EXPECT_TRUE(IsInsideFolder("/a/b", "/a/b/"));
    EXPECT_TRUE(IsInsideFolder("/a/b/x/../c", "/a/b"));
    EXPECT_FALSE(IsInsideFolder("/a/bc", "/a/b"));
    EXPECT_FALSE(IsInsideFolder("/a/b/../c", "/a/b"));
    EXPECT_FALSE(IsInsideFolder("/a", "/a/b"));
    EXPECT_FALSE(IsInsideFolder("", "/a"));
}

}  // namespace
