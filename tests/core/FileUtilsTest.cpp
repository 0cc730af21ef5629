/*
 * Checks the file helpers: making names and paths, matching patterns, copying, deleting and
 * reporting errors. The tests that touch the disk build small trees under the fixture's temporary
 * folders, call a helper and compare what is left. The deletion helpers share one rule, which
 * several tests approach from different sides: they work only inside the program's own folders and
 * refuse other paths. Error reports are caught by a recording reporter instead of being shown.
 */
#include "core/FileUtils.h"

#include "support/TempHomeFixture.h"
#include "platform/FileException.h"
#include "platform/Reporter.h"

#include <sys/time.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class FileUtilsTest : public TempHomeTest {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because the program folders are composed from the
        // home it prepares. The deletion tests need these folders, since deleting elsewhere is
        // refused.
        TempHomeTest::SetUp();
        ComposeUserFolders();
        for (const CString* folder : {&g_DocumentsFolder, &g_SettingsFolder, &g_SharedFolder})
            fs::create_directories(folder->str());
        m_docs = g_DocumentsFolder.str();
    }

    // Callers rely on missing parent folders being created on the way, as MakeTree does for each
    // level.
    std::string Touch(const fs::path& path, const std::string& bytes = "x")
    {
        WriteFile(path, bytes);
        return path.string();
    }

    // A folder under the documents folder with files a.tmp, b.txt and a
    // sub-folder holding c.tmp and a further sub-folder.
    fs::path MakeTree(const char* name)
    {
        const fs::path folder = fs::path(m_docs) / name;
        Touch(folder / "a.tmp");
        Touch(folder / "b.txt");
        // The folder's own name ends in .tmp, so a *.tmp pattern matches a folder as well as
        // files. Tests use this to see whether a helper treats the two differently.
        Touch(folder / "sub.tmp" / "c.tmp");
        Touch(folder / "sub.tmp" / "deeper" / "d.txt");
        return folder;
    }

    // Directory iteration has no fixed order, so the relative paths are sorted before they are
    // compared with a literal list.
    static std::vector<std::string> Names(const fs::path& folder)
    {
        std::vector<std::string> names;
        for (const auto& e : fs::recursive_directory_iterator(folder))
            names.push_back(fs::relative(e.path(), folder).string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // Ends with a slash, so a name can be appended directly.
    std::string m_docs;
};

TEST_F(FileUtilsTest, MakeUniqueFileName)
{
    const fs::path d = m_root / "u";
    for (const char* name : {"part.dxf", "part_1.dxf", "p_99.dxf", "q_100.dxf", "a_x.dxf", "z_0.dxf", "e_.dxf",
                             "readme", "folder.d"})
        Touch(d / name);
    fs::create_directories(d / "dir.kv1");

    struct Case {
        const char* in;
        const char* out;
    };
    // A free name is returned unchanged. A counter from 1 to 99 is raised until a name is free, so
    // part.dxf skips the existing part_1.dxf and gives part_2.dxf. Endings such as _0, _100, _x or
    // a bare underscore are not taken as counters and get _1 appended. An existing folder makes a
    // name taken just as a file does.
    const Case cases[] = {
        {"free.dxf", "free.dxf"},     {"part.dxf", "part_2.dxf"}, {"part_1.dxf", "part_2.dxf"},
        {"p_99.dxf", "p_100.dxf"},    {"q_100.dxf", "q_100_1.dxf"}, {"a_x.dxf", "a_x_1.dxf"},
        {"z_0.dxf", "z_0_1.dxf"},     {"e_.dxf", "e__1.dxf"},     {"readme", "readme_1"},
        {"dir.kv1", "dir_1.kv1"},     {"folder.d", "folder_1.d"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MakeUniqueFileName((d / c.in).c_str()), (d / c.out).string().c_str()) << c.in;
}

TEST_F(FileUtilsTest, MakeUniqueFileNameKeepsDotsOfFolders)
{
    // The only dot is in the folder's name. The extension must be looked for after the last slash,
    // or the number would land in the folder part.
    const fs::path d = m_root / "my.folder";
    Touch(d / "file");
    EXPECT_EQ(MakeUniqueFileName((d / "file").c_str()), (d / "file_1").string().c_str());
}

TEST(FileUtils, MakeValidFileName)
{
    struct Case {
        const char* in;
        const char* out;
    };
    // Dots become dashes too, so the function suits a name without its extension: "Wing 1.5" gives
    // "Wing-1-5". The two UTF-8 bytes of the accented letter pass through unchanged.
    const Case cases[] = {{" ", "-"},
                          {"", "Unnamed"},
                          {"a*b c:d\\e|f.g\"h<i>j/k?l", "a-b-c-d-e-f-g-h-i-j-k-l"},
                          {"Wing 1.5", "Wing-1-5"},
                          {"caf\xc3\xa9", "caf\xc3\xa9"}};
    for (const Case& c : cases) {
        CString name(c.in);
        MakeValidFileName(name);
        EXPECT_EQ(name, c.out) << '"' << c.in << '"';
    }
}

TEST(FileUtils, MakeAbsolutePath)
{
    struct Case {
        const char* relative;
        const char* reference;
        const char* result;
    };
    // The reference is a file, so its last part is dropped first: ../b/c.dxf against /x/y/z.kv1
    // starts in /x/y and gives /x/b/c.dxf. Surplus .. steps stop at the root, an absolute path
    // ignores the reference, and a trailing slash is removed.
    const Case cases[] = {{"../b/c.dxf", "/x/y/z.kv1", "/x/b/c.dxf"},
                          {"./c.dxf", "/x/y/z.kv1", "/x/y/c.dxf"},
                          {"c.dxf", "/x/y/z.kv1", "/x/y/c.dxf"},
                          {"/abs/./p/../q.dxf", "/x/y/z.kv1", "/abs/q.dxf"},
                          {"../../../../a", "/x/z.kv1", "/a"},
                          {"sub/", "/x/z.kv1", "/x/sub"}};
    for (const Case& c : cases) {
        CString result;
        MakeAbsolutePath(c.relative, result, c.reference);
        EXPECT_EQ(result, c.result) << c.relative;
    }
    // A reference without a folder part leaves the current folder as the base.
    CString fromCurrent;
    MakeAbsolutePath("rel.dxf", fromCurrent, "plain.kv1");
    EXPECT_EQ(fromCurrent, (fs::current_path() / "rel.dxf").string().c_str());
}

TEST_F(FileUtilsTest, GetFileModifiedTime)
{
    const std::string path = Touch(m_root / "t.txt");
    // utimes takes the access time first and the modification time second. They differ, so
    // returning the wrong one would be noticed.
    const timeval times[2] = {{1000000000, 0}, {1234567890, 0}};
    ASSERT_EQ(utimes(path.c_str(), times), 0);
    int64_t time = -1;
    EXPECT_EQ(GetFileModifiedTime(path.c_str(), time), 1);
    EXPECT_EQ(time, 1234567890);
    time = -1;
    EXPECT_EQ(GetFileModifiedTime((m_root / "missing").c_str(), time), 0);
    // On failure the output argument keeps the value it had.
    EXPECT_EQ(time, -1);
}

TEST(FileUtils, GetRasterType)
{
    struct Case {
        const char* path;
        int type;
    };
    // Only the extension of the last path part counts, in either case of letters. The longer
    // spellings jpeg and tiff are not recognised and give 0, as does a dot that belongs to a
    // folder.
    const Case cases[] = {{"a.bmp", 1},     {"a.gif", 2},  {"a.jpg", 3},     {"A.JPG", 3},      {"a.png", 4},
                          {"a.tif", 6},     {"a.TGA", 7},  {"a.Pcx", 8},     {"a.jpeg", 0},     {"a.tiff", 0},
                          {"a", 0},         {"", 0},       {"dir.png/a", 0}, {"a.png.bak", 0},  {"/p/q.r/x.gif", 2},
                          {"a.verylongextension", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(GetRasterType(c.path), c.type) << c.path;
}

TEST(FileUtils, FileNameMatches)
{
    // As on Windows, *.* also matches names that have no dot. A pattern has to cover the whole
    // name, so *.dxf does not match a.dxf.bak.
    EXPECT_TRUE(FileNameMatches("README", "*.*"));
    EXPECT_TRUE(FileNameMatches(".hidden", "*"));
    EXPECT_TRUE(FileNameMatches("a.DXF", "*.dxf"));
    EXPECT_TRUE(FileNameMatches("part_1.kv1", "part_?.kv1"));
    EXPECT_FALSE(FileNameMatches("a.dxf.bak", "*.dxf"));
    EXPECT_FALSE(FileNameMatches("b.txt", "*.tmp"));
}

TEST_F(FileUtilsTest, DeleteFolderContentsKeepsOrDeletesSubFolders)
{
    const fs::path keep = MakeTree("Keep");
    // With 1 only the files directly in the folder go, and c.tmp further down stays. With 0 the
    // sub-folders go as well, but the folder itself remains in both cases.
    EXPECT_EQ(DeleteFolderContents(keep.c_str(), 1), 1);
    EXPECT_EQ(Names(keep), (std::vector<std::string>{"sub.tmp", "sub.tmp/c.tmp", "sub.tmp/deeper",
                                                      "sub.tmp/deeper/d.txt"}));

    const fs::path all = MakeTree("All");
    EXPECT_EQ(DeleteFolderContents((all.string() + "/").c_str(), 0), 1);
    EXPECT_TRUE(fs::is_directory(all));
    EXPECT_TRUE(Names(all).empty());
}

TEST_F(FileUtilsTest, DeleteFolderContentsOfEmptyTextOrEmptyFolder)
{
    // Empty text is refused with 0, while a folder with nothing in it counts as success.
    EXPECT_EQ(DeleteFolderContents("", 0), 0);
    fs::create_directories(fs::path(m_docs) / "Empty");
    EXPECT_EQ(DeleteFolderContents((fs::path(m_docs) / "Empty").c_str(), 0), 1);
}

TEST_F(FileUtilsTest, DeleteFolderRemovesTheFolder)
{
    const fs::path tree = MakeTree("Gone");
    EXPECT_EQ(DeleteFolder(tree.c_str()), 1);
    EXPECT_FALSE(fs::exists(tree));
}

TEST_F(FileUtilsTest, DeleteMatchingFilesLeavesFoldersAndOtherFiles)
{
    const fs::path tree = MakeTree("Match");
    // The pattern applies to files of the top level only: sub.tmp matches it but is a folder, and
    // c.tmp lies inside that folder.
    EXPECT_EQ(DeleteMatchingFiles(tree.c_str(), "*.tmp"), 1);
    EXPECT_EQ(Names(tree), (std::vector<std::string>{"b.txt", "sub.tmp", "sub.tmp/c.tmp", "sub.tmp/deeper",
                                                      "sub.tmp/deeper/d.txt"}));
}

TEST_F(FileUtilsTest, DeleteFilesInFolderJoinsWithOneSeparator)
{
    for (const char* suffix : {"", "/", "//"}) {
        const fs::path tree = MakeTree("Files");
        DeleteFilesInFolder((tree.string() + suffix).c_str(), "*.*");
        EXPECT_EQ(Names(tree), (std::vector<std::string>{"sub.tmp", "sub.tmp/c.tmp", "sub.tmp/deeper",
                                                          "sub.tmp/deeper/d.txt"}))
            << '"' << suffix << '"';
        // Removing the tree gives each suffix the same starting point.
        fs::remove_all(tree);
    }
}

TEST_F(FileUtilsTest, DeleteFolderTreeDeletesMatchingEntriesRecursively)
{
    const fs::path all = MakeTree("TreeAll");
    // The folder named deeper has no dot, yet it goes too, because *.* matches any name.
    DeleteFolderTree((all.string() + "/").c_str(), "*.*");
    EXPECT_TRUE(fs::is_directory(all));
    EXPECT_TRUE(Names(all).empty());

    const fs::path some = MakeTree("TreeSome");
    DeleteFolderTree(some.c_str(), "*.tmp");
    // sub.tmp matched: its matching files went, its non-matching sub-folder
    // kept it from being removed.
    EXPECT_EQ(Names(some), (std::vector<std::string>{"b.txt", "sub.tmp", "sub.tmp/deeper", "sub.tmp/deeper/d.txt"}));
}

TEST_F(FileUtilsTest, CopyFolderFiles)
{
    const fs::path src = m_root / "src";
    const fs::path dst = m_root / "dst";
    Touch(src / "a.txt", "new a");
    Touch(src / "b.txt", "new b");
    Touch(src / "c.dat", "c");
    Touch(src / "sub" / "inner.txt", "inner");
    // The file already in the destination shows what the last argument does: 0 keeps "user a" and
    // still returns 1, while 1 replaces it with "new a".
    Touch(dst / "a.txt", "user a");

    EXPECT_EQ(CopyFolderFiles("*.txt", (src.string() + "/").c_str(), (dst.string() + "/").c_str(), 0), 1);
    EXPECT_EQ(ReadBytes(dst / "a.txt"), "user a");
    EXPECT_EQ(ReadBytes(dst / "b.txt"), "new b");
    EXPECT_FALSE(fs::exists(dst / "c.dat"));
    EXPECT_FALSE(fs::exists(dst / "sub"));

    EXPECT_EQ(CopyFolderFiles("*", src.c_str(), dst.c_str(), 1), 1);
    EXPECT_EQ(ReadBytes(dst / "a.txt"), "new a");
    EXPECT_EQ(ReadBytes(dst / "c.dat"), "c");

    // A missing destination is a failure, but a missing source only means that there is nothing to
    // copy and returns 1.
    EXPECT_EQ(CopyFolderFiles("*", src.c_str(), (m_root / "no-such").c_str(), 0), 0);
    EXPECT_EQ(CopyFolderFiles("*", (m_root / "no-such").c_str(), dst.c_str(), 0), 1);
}

TEST_F(FileUtilsTest, DeletionOutsideTheProgramFoldersIsRefused)
{
    const std::string sentinel = Touch(m_home / "other" / "keep.txt");
    Touch(m_root / "keep-root.txt");
    Touch(m_tmp / "keep-tmp.txt");
    // The path ends with a slash, so the first parent_path() only strips that and the second goes
    // up one level.
    const fs::path docsParent = fs::path(m_docs).parent_path().parent_path();  // <documents>
    Touch(docsParent / "keep-docs.txt");
    const fs::path link = fs::path(m_docs) / "Link";
    fs::create_symlink(m_home / "other", link);

    // The last two entries begin inside the documents folder but lead out of it. Temp/../..
    // resolves to its parent, and the link points to another folder, so comparing the start of the
    // raw text is not enough: the resolved path decides.
    const std::string refused[] = {
        "",
        "/",
        m_home.string(),
        (m_home / "other").string(),
        m_root.string(),
        m_tmp.string(),
        docsParent.string(),
        m_docs + "Temp/../..",
        link.string(),
    };
    for (const std::string& folder : refused) {
        EXPECT_FALSE(IsDeletableFolder(folder.c_str())) << folder;
        EXPECT_EQ(DeleteFolderContents(folder.c_str(), 0), 0) << folder;
        EXPECT_EQ(DeleteMatchingFiles(folder.c_str(), "*"), 0) << folder;
        EXPECT_EQ(DeleteFolder(folder.c_str()), 0) << folder;
        // These two calls are judged only by the marker files checked after the loop.
        DeleteFilesInFolder(folder.c_str(), "*");
        DeleteFolderTree(folder.c_str(), "*");
    }
    EXPECT_TRUE(fs::exists(sentinel));
    EXPECT_TRUE(fs::exists(m_root / "keep-root.txt"));
    EXPECT_TRUE(fs::exists(m_tmp / "keep-tmp.txt"));
    EXPECT_TRUE(fs::exists(docsParent / "keep-docs.txt"));
}

TEST_F(FileUtilsTest, DeletionInsideTheProgramFoldersIsAllowed)
{
    // The folder m_tmp itself is refused in the test above, but a folder below it is accepted.
    for (const CString& folder : {g_DocumentsFolder, g_SettingsFolder, g_SharedFolder,
                                  CString((m_tmp / "work").string()), g_DocumentsFolder + "Temp/"})
        EXPECT_TRUE(IsDeletableFolder(folder)) << folder.c_str();
    // The program's own root folders are never removed themselves.
    EXPECT_EQ(DeleteFolder(g_DocumentsFolder), 0);
    // IsDeletableFolder accepted this same folder in the loop, so DeleteFolder needs its own
    // refusal for the roots. Their contents may be deleted, the folders may not.
    EXPECT_TRUE(fs::is_directory(g_DocumentsFolder.str()));
}

TEST_F(FileUtilsTest, SymbolicLinksAreRemovedNotFollowed)
{
    const std::string outside = Touch(m_home / "outside" / "precious.txt");
    const fs::path folder = fs::path(m_docs) / "Links";
    fs::create_directories(folder);
    // One link leads to a folder and one to a file. Descending into the first would delete
    // precious.txt, so a link must be recognised before it is treated as a directory.
    fs::create_symlink(m_home / "outside", folder / "dirlink");
    fs::create_symlink(outside, folder / "filelink");

    EXPECT_EQ(DeleteFolder(folder.c_str()), 1);
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_TRUE(fs::exists(outside));
}

TEST(ReportFileError, ShowsFileNameAndCauseAsWarning)
{
    struct Case {
        int cause;
        const char* text;
    };
    // Causes without a text of their own fall into two groups: tooManyOpenFiles shares the general
    // error text, while none and the unknown 99 leave the second line empty. The blank after
    // "Invalid file handle" belongs to the text.
    const Case cases[] = {
        {CFileException::sharingViolation,
         "Failure on /d/part.kv1\nThis file is probably locked by another application, I cannot write it"},
        {CFileException::fileNotFound, "Failure on /d/part.kv1\nFile not found"},
        {CFileException::genericException, "Failure on /d/part.kv1\nUnhandled error"},
        {CFileException::tooManyOpenFiles, "Failure on /d/part.kv1\nUnhandled error"},
        {CFileException::invalidFile, "Failure on /d/part.kv1\nInvalid file handle "},
        {CFileException::endOfFile, "Failure on /d/part.kv1\nEnd of file reached"},
        {CFileException::none, "Failure on /d/part.kv1\n"},
        {99, "Failure on /d/part.kv1\n"},
    };
    for (const Case& c : cases) {
        // The recorder is declared before the scope that uses it, so it is destroyed after it. A
        // new one for each row keeps the message count at one.
        CRecordingReporter recorder;
        CScopedReporter scope(recorder);
        ReportFileError("/d/part.kv1", CFileException(c.cause));
        ASSERT_EQ(recorder.messages.size(), 1u);
        EXPECT_EQ(recorder.messages[0].text, c.text) << c.cause;
        EXPECT_EQ(recorder.messages[0].kind, MessageKind::Warning);
        EXPECT_EQ(g_MessageText, c.text);
    }
}

TEST(ReportFileError, PercentSignsInTheNameAreShownVerbatim)
{
    CRecordingReporter recorder;
    CScopedReporter scope(recorder);
    // The name must be passed as data and never as a printf format, where %s and %n would read or
    // write through arguments that were not given.
    ReportFileError("/d/100%s%n.kv1", CFileException(CFileException::diskFull));
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(recorder.messages[0].text, "Failure on /d/100%s%n.kv1\nDisk full");
}

} // namespace
