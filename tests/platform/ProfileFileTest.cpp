/*
 * Checks reading and writing of INI files through functions named like the Windows profile calls,
 * and the report that DescribeUnreadProfile gives on lines passed over. Most tests plant exact
 * bytes in a file of their own, make a few calls and compare the values read or the whole file.
 * Comparing whole files shows whether a write disturbed a comment, the order of lines or a line
 * end. Each call takes the path anew, and a write must be visible to the read that follows it.
 */
#include "platform/ProfileFile.h"

#include "support/TestFolder.h"

#include <cstring>
#include <fcntl.h>
#include <future>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class ProfileFile : public ::testing::Test {
protected:
    std::string Get(const char* section, const char* key, const char* def = "DEF", unsigned size = 999)
    {
        // Filled with X so that a missing terminator is not hidden by a zeroed buffer. The
        // returned count must equal the text's length without the terminator.
        std::vector<char> buf(size + 1, 'X');
        const unsigned n = GetPrivateProfileStringA(section, key, def, buf.data(), size, path.c_str());
        EXPECT_EQ(n, std::strlen(buf.data()));
        return std::string(buf.data());
    }

    TestFolder folder;
    std::string path = folder / "test.ini";
};

TEST_F(ProfileFile, ReadsCrLfFileWithLookupRules)
{
    WriteBytes(path,
               "orphan=before any section\r\n"
               "[ Main ]\r\n"
               "; a comment=not a key\r\n"
               "  Width =  12.5  \r\n"
               "Name=\"quoted value \"\r\n"
               "Single='x'\r\n"
               "Eq=a=b\r\n"
               "dup=first\r\n"
               "dup=second\r\n"
               "[main]\r\n"
               "Width=99\r\n"
               "Other=only in the second\r\n");
    // Names match without regard to case or to blanks around them. Values lose their outer blanks
    // and then one pair of quotes, so the blank inside "quoted value " stays. Only the first
    // equals sign splits a line, which makes Eq a=b, and of two equal keys the first counts.
    const std::pair<std::pair<const char*, const char*>, const char*> cases[] = {
        {{"MAIN", "width"}, "12.5"},
        {{" main\t", " WIDTH "}, "12.5"},
        {{"Main", "Name"}, "quoted value "},
        {{"Main", "Single"}, "x"},
        {{"Main", "Eq"}, "a=b"},
        {{"Main", "dup"}, "first"},
        {{"Main", "Other"}, "DEF"},   // the first section of a name is the one read
        {{"Main", "; a comment"}, "DEF"},
        {{"Main", "orphan"}, "DEF"},
        {{"", "orphan"}, "DEF"},
        {{"Nope", "Width"}, "DEF"},
    };
    for (const auto& [where, expected] : cases)
        EXPECT_EQ(Get(where.first, where.second), expected) << where.first << "/" << where.second;
}

TEST_F(ProfileFile, MissingFileGivesDefaultWithoutTrailingBlanks)
{
    // Trailing blanks are cut from the default too, and a null default counts as an empty text.
    EXPECT_EQ(Get("S", "K", "dflt  "), "dflt");
    EXPECT_EQ(Get("S", "K", nullptr), "");
    EXPECT_EQ(GetPrivateProfileIntA("S", "K", -7, path.c_str()), static_cast<unsigned>(-7));
}

TEST_F(ProfileFile, CopiesAtMostSizeMinusOne)
{
    WriteBytes(path, "[S]\nK=abcdef\n");
    // The size includes the terminator, so 4 leaves room for three characters and 1 for none. A
    // default is cut in the same way.
    EXPECT_EQ(Get("S", "K", "", 4), "abc");
    EXPECT_EQ(Get("S", "K", "", 1), "");
    EXPECT_EQ(Get("S", "missing", "defaultlong", 5), "defa");
    // With size 0 there is no room even for a terminator, so the buffer must not be touched.
    char untouched = 'X';
    EXPECT_EQ(GetPrivateProfileStringA("S", "K", "", &untouched, 0, path.c_str()), 0u);
    EXPECT_EQ(untouched, 'X');
}

TEST_F(ProfileFile, IntegerReadsLeadingNumber)
{
    WriteBytes(path, "[N]\na= 12\nb=-5\nc=42abc\nd=abc\ne=0x1F\nf=+7\ng=\nh=4294967297\n");
    // Digits are read up to the first other character, so 42abc gives 42 and abc gives 0. The
    // default 99 stands in only for a missing key, not for the empty g. The last value,
    // 4294967297, is 2^32 + 1 and wraps to 1.
    const std::pair<const char*, int> cases[] = {
        {"a", 12}, {"b", -5}, {"c", 42}, {"d", 0}, {"e", 31}, {"f", 7}, {"g", 0}, {"h", 1}, {"missing", 99},
    };
    for (const auto& [key, expected] : cases)
        EXPECT_EQ(static_cast<int>(GetPrivateProfileIntA("N", key, 99, path.c_str())), expected) << key;
}

TEST_F(ProfileFile, NewFileUsesCrLf)
{
    ASSERT_TRUE(WritePrivateProfileStringA("Settings", "CodLingua", "1", path.c_str()));
    ASSERT_TRUE(WritePrivateProfileStringA("Settings", "Path", "C:\\x", path.c_str()));
    ASSERT_TRUE(WritePrivateProfileStringA("Other", "K", "v", path.c_str()));
    // The second key joins the section already there, and a new section goes to the end of the
    // file.
    EXPECT_EQ(ReadBytes(path), "[Settings]\r\nCodLingua=1\r\nPath=C:\\x\r\n[Other]\r\nK=v\r\n");
}

TEST_F(ProfileFile, WritesKeepCommentsOrderAndLineEnds)
{
    WriteBytes(path,
               "; header comment\r\n"
               "[A]\r\n"
               "x=1\r\n"
               "\r\n"
               "; about B\r\n"
               "[B]\r\n"
               "y=2\r\n");
    // Section and key are found without regard to case, and the file keeps its own spelling: the
    // line stays x although X was passed.
    ASSERT_TRUE(WritePrivateProfileStringA("a", "X", "10", path.c_str()));
    ASSERT_TRUE(WritePrivateProfileStringA("A", "z", "3", path.c_str()));
    ASSERT_TRUE(WritePrivateProfileStringA("C", "w", "4", path.c_str()));
    EXPECT_EQ(ReadBytes(path),
              "; header comment\r\n"
              "[A]\r\n"
              "x=10\r\n"
              "z=3\r\n"   // after the last key line, before the blank line and comment
              "\r\n"
              "; about B\r\n"
              "[B]\r\n"
              "y=2\r\n"
              "[C]\r\n"
              "w=4\r\n");
}

TEST_F(ProfileFile, UnixFileStaysUnixAndMissingFinalNewlineIsMended)
{
    // The added line takes the line end the file already uses. The unfinished last line gets one
    // first, or the result would be x=1y=2.
    WriteBytes(path, "[A]\nx=1");
    ASSERT_TRUE(WritePrivateProfileStringA("A", "y", "2", path.c_str()));
    EXPECT_EQ(ReadBytes(path), "[A]\nx=1\ny=2\n");
}

// A lone CR at the very end ends the last line as a CRLF would: the line's
// value is the same before and after a line is added behind it, which turns
// that CR into part of a line end.
TEST_F(ProfileFile, ALoneCrAtTheEndEndsTheLastLine)
{
    struct Case {
        const char* file;
        const char* section;
        const char* after;
    };
    // The lone CR becomes the file's own line end: LF in the first case, CRLF in the second. The
    // third file has no other line end to go by and gets CRLF. The tab before the CR stays in the
    // file but is not part of the value.
    const Case cases[] = {
        {"[A]\nx=1\t\r", "B", "[A]\nx=1\t\n[B]\ny=2\n"},
        {"[A]\r\nx=1\t\r", "A", "[A]\r\nx=1\t\r\ny=2\r\n"},
        {"[A]\r", "A", "[A]\r\ny=2\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        WriteBytes(path, c.file);
        const std::string before = Get("A", "x");
        // The third file has no key x, so the default is expected there.
        EXPECT_EQ(before, std::strcmp(c.file, "[A]\r") == 0 ? "DEF" : "1");
        ASSERT_TRUE(WritePrivateProfileStringA(c.section, "y", "2", path.c_str()));
        EXPECT_EQ(Get("A", "x"), before);
        EXPECT_EQ(Get(c.section, "y"), "2");
        EXPECT_EQ(ReadBytes(path), c.after);
    }
    // Rewriting the last line keeps its lone CR.
    WriteBytes(path, "[A]\nx=1\r");
    ASSERT_TRUE(WritePrivateProfileStringA("A", "x", "3", path.c_str()));
    EXPECT_EQ(ReadBytes(path), "[A]\nx=3\r");
}

TEST_F(ProfileFile, DuplicateSectionsWriteTheFirstAndDeleteAll)
{
    WriteBytes(path, "[S]\r\nk=1\r\n[T]\r\nt=1\r\n[s]\r\nk=2\r\nm=3\r\n");
    // Only the first of the two sections changes, which is also the one that reads use.
    ASSERT_TRUE(WritePrivateProfileStringA("S", "k", "9", path.c_str()));
    EXPECT_EQ(ReadBytes(path), "[S]\r\nk=9\r\n[T]\r\nt=1\r\n[s]\r\nk=2\r\nm=3\r\n");
    // A null value deletes the key from both sections but leaves their headers in place.
    ASSERT_TRUE(WritePrivateProfileStringA("S", "k", nullptr, path.c_str()));
    EXPECT_EQ(ReadBytes(path), "[S]\r\n[T]\r\nt=1\r\n[s]\r\nm=3\r\n");
    // A null key deletes the section, and every one of that name: if only the first went, the next
    // would become the first and its old values would be read.
    ASSERT_TRUE(WritePrivateProfileStringA("s", nullptr, nullptr, path.c_str()));
    EXPECT_EQ(ReadBytes(path), "[T]\r\nt=1\r\n");
}

TEST_F(ProfileFile, KeysBeforeAnySectionAreLeftAlone)
{
    // The line before the first header has the same key name but belongs to no section, so neither
    // the write nor the deletion may touch it.
    WriteBytes(path, "k=orphan\r\n[S]\r\nk=1\r\n");
    ASSERT_TRUE(WritePrivateProfileStringA("S", "k", "2", path.c_str()));
    ASSERT_TRUE(WritePrivateProfileStringA("S", "k", nullptr, path.c_str()));
    EXPECT_EQ(ReadBytes(path), "k=orphan\r\n[S]\r\n");
}

TEST_F(ProfileFile, NewKeyInEmptySectionGoesRightAfterHeader)
{
    // With no key line to follow, the new key goes directly below the header and above the
    // comment.
    WriteBytes(path, "[E]\r\n; note\r\n[F]\r\nf=1\r\n");
    ASSERT_TRUE(WritePrivateProfileStringA("E", "e", "1", path.c_str()));
    EXPECT_EQ(ReadBytes(path), "[E]\r\ne=1\r\n; note\r\n[F]\r\nf=1\r\n");
}

TEST_F(ProfileFile, RefusesTextsThatWouldCorruptTheFile)
{
    WriteBytes(path, "[S]\r\nk=1\r\n");
    // Written as given, these could not be read back as meant: a line break starts a new line, a
    // bracket ends the section name, an equals sign splits the key and a leading semicolon makes a
    // comment. A key of blanks is empty once trimmed.
    EXPECT_FALSE(WritePrivateProfileStringA("S", "k", "1\r\n[Injected]", path.c_str()));
    EXPECT_FALSE(WritePrivateProfileStringA("S]x", "k", "v", path.c_str()));
    EXPECT_FALSE(WritePrivateProfileStringA("S", "a=b", "v", path.c_str()));
    EXPECT_FALSE(WritePrivateProfileStringA("S", "  ", "v", path.c_str()));
    EXPECT_FALSE(WritePrivateProfileStringA("S", ";k", "v", path.c_str()));
    EXPECT_FALSE(WritePrivateProfileStringA(nullptr, "k", "v", path.c_str()));
    EXPECT_EQ(ReadBytes(path), "[S]\r\nk=1\r\n");
}

TEST_F(ProfileFile, UnwritableFolderFailsAndKeepsTheFile)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root ignores folder permissions";
    WriteBytes(path, "[S]\r\nk=1\r\n");
    // Only the folder loses its write permission, not the file. An overwrite in place would still
    // succeed, so the expected failure shows that a write needs to make a new entry in the folder.
    chmod(folder.path().c_str(), 0500);
    EXPECT_FALSE(WritePrivateProfileStringA("S", "k", "2", path.c_str()));
    // Given back because the folder cannot be emptied without it.
    chmod(folder.path().c_str(), 0700);
    EXPECT_EQ(ReadBytes(path), "[S]\r\nk=1\r\n");
}

TEST_F(ProfileFile, MissingFolderFails)
{
    EXPECT_FALSE(WritePrivateProfileStringA("S", "k", "v", (folder / "none/x.ini").c_str()));
}

TEST_F(ProfileFile, WriteThenReadBack)
{
    // Section and key are trimmed before they are stored. The value keeps its blanks in the file
    // and loses them only when read.
    ASSERT_TRUE(WritePrivateProfileStringA(" Sec ", " Key ", "  padded  ", path.c_str()));
    EXPECT_EQ(Get("sec", "key"), "padded");
    EXPECT_EQ(ReadBytes(path), "[Sec]\r\nKey=  padded  \r\n") << "the value is stored as given";
}

TEST_F(ProfileFile, FifoAtThePathIsRefusedWithoutWaiting)
{
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    auto read = std::async(std::launch::async, [this] { return GetPrivateProfileIntA("S", "k", 7, path.c_str()); });
    // Opening a FIFO for reading normally waits for a writer, hence the second thread and the time
    // limit. The future from std::async waits for its thread when destroyed, so a stuck reader has
    // to be released before the assertion leaves the test.
    const bool answered = read.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    if (!answered) {
        // Lets the reader that waits for a writer go, so that the test ends.
        ::close(::open(path.c_str(), O_WRONLY | O_NONBLOCK));
    }
    ASSERT_TRUE(answered);
    EXPECT_EQ(read.get(), 7u);
    EXPECT_FALSE(WritePrivateProfileStringA("S", "k", "v", path.c_str()));
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // The refused write must also not have put a regular file in the place of the FIFO.
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(DescribeUnreadProfile(path.c_str()), "it is not a regular file");
}

TEST_F(ProfileFile, UnreadLinesAreCountedFromTheFirst)
{
    // A missing file is nothing to report, and neither are comments, empty lines and lines of
    // blanks.
    EXPECT_EQ(DescribeUnreadProfile(path.c_str()), "");
    WriteBytes(path, "; comment\r\n\r\n[S]\r\nk=1\r\n  \r\n");
    EXPECT_EQ(DescribeUnreadProfile(path.c_str()), "");
    // The length 45 is given because the zero byte would otherwise end the text. Five lines count
    // as damaged: the key before any section, the one without a name, the one without an equals
    // sign, the unclosed header and the one holding a zero byte.
    WriteBytes(path, std::string("before=1\n[S]\nk=1\n=2\nno equals\n[broken\nnul\0=3\n", 45));
    EXPECT_EQ(DescribeUnreadProfile(path.c_str()), "5 damaged line(s) were passed over (the first is line 1)");
}

}  // namespace
