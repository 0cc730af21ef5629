/*
 * Builds file names, lists folders, and copies, deletes and reads files. The public deletion
 * functions first pass their folder to IsDeletableFolder, which compares normalised absolute paths
 * with the program's root folders and the temporary folder. The recursive helpers in the unnamed
 * namespace make no such test, so a new caller has to make it first. Folder loops run over the
 * finished list from ListFolder, so entries can be removed while looping. Folder operations report
 * through results, ReadTextFileLines throws, and ReadWholeFile shows a message.
 */
#include "core/FileUtils.h"

#include "core/Globals.h"
#include "platform/File.h"
#include "platform/FileException.h"
#include "platform/Reporter.h"
#include "platform/StoredPath.h"
#include "platform/StringTable.h"
#include "platform/UserFolders.h"
#include "platform/Wildcard.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Deeper folder trees are not deleted: a bound on the recursion.
constexpr int kMaxFolderDepth = 256;

struct PathParts {
    CString folder;  // up to and including the last '/'
    CString name;
    CString ext;     // from the last '.' of the file name
};

// The dot is searched only behind the last '/', so a dot in a folder name does not count:
// "a/b.c/part" has the folder "a/b.c/", the name "part" and no extension. Without a '/' the search
// gives -1, which makes the folder empty and the file name the whole path. A name such as ".cfg"
// is all extension.
PathParts SplitPath(const CString& path)
{
    PathParts parts;
    const int slash = path.ReverseFind('/');
    parts.folder = path.Left(slash + 1);
    const CString file = path.Mid(slash + 1);
    const int dot = file.ReverseFind('.');
    parts.name = dot < 0 ? file : file.Left(dot);
    parts.ext = dot < 0 ? CString() : file.Mid(dot);
    return parts;
}

bool PathExists(const CString& path)
{
    // The link itself is looked at, not its target, so a link that points nowhere still occupies
    // its name.
    std::error_code ec;
    return fs::exists(fs::symlink_status(path.str(), ec));
}

struct Entry {
    std::string name;
    bool isFolder;  // a real folder, not a link to one
};

// The entries of a folder; none when it cannot be listed.
std::vector<Entry> ListFolder(const std::string& folder)
{
    std::vector<Entry> entries;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::error_code typeEc;
        const bool isFolder = it->is_directory(typeEc) && !it->is_symlink(typeEc);
        entries.push_back({it->path().filename().string(), isFolder});
    }
    return entries;
}

bool RemoveEntry(const std::string& path)
{
    std::error_code ec;
    // Removing an entry that has vanished in the meantime gives false without an error code, and
    // so counts as a failure.
    return fs::remove(path, ec) && !ec;
}

std::string Normalised(const std::string& path)
{
    std::error_code ec;
    // Links in the existing part of the path are resolved, so a link inside a program folder that
    // leads elsewhere is judged by its target. The trailing '/' is dropped below so that equal
    // folders compare equal as text.
    fs::path p = fs::weakly_canonical(fs::absolute(path, ec), ec);
    if (ec)
        return {};
    std::string s = p.lexically_normal().string();
    while (s.size() > 1 && s.back() == '/')
        s.pop_back();
    return s;
}

bool IsBelowOrSame(const std::string& path, const std::string& root, bool strictly)
{
    if (root.empty() || path.size() < root.size() || path.compare(0, root.size(), root) != 0)
        return false;
    if (path.size() == root.size())
        return !strictly;
    // A common beginning is not enough. With the root "/a/b" the path "/a/bc" has 'c' at position
    // 4 and is refused, while "/a/b/c" has '/' there and passes. The root "/" already ends in the
    // separator, so the next character is not looked at.
    return root == "/" || path[root.size()] == '/';
}

std::vector<std::string> ProgramRoots()
{
    std::vector<std::string> roots;
    // The globals may still be empty or set to other places, so the standard folders are composed
    // here as well. Duplicates do not matter to the comparisons. A root of "/" is left out because
    // every absolute path would lie below it.
    for (const CString& folder : {g_DocumentsFolder, g_SettingsFolder, g_SharedFolder,
                                  CString(DocumentsFolder() + kProgramFolderName),
                                  CString(DataHomeFolder() + kProgramFolderName),
                                  CString(DataHomeFolder() + kSharedFolderName)}) {
        if (!folder.IsEmpty()) {
            std::string root = Normalised(folder.str());
            if (!root.empty() && root != "/")
                roots.push_back(root);
        }
    }
    return roots;
}

bool IsProgramRoot(const std::string& normalised)
{
    for (const std::string& root : ProgramRoots())
        if (normalised == root)
            return true;
    return false;
}

int DeleteContents(const std::string& folder, bool keepSubFolders, int depth);

// The folder goes only if it is empty by then. An error at that step is dropped, so the result
// speaks of the contents alone.
int DeleteTree(const std::string& folder, int depth)
{
    const int result = DeleteContents(folder, false, depth);
    std::error_code ec;
    fs::remove(folder, ec);
    return result;
}

int DeleteContents(const std::string& folder, bool keepSubFolders, int depth)
{
    // Too deep a tree counts as a failure, and the 0 travels up and ends the loops of all callers.
    // Depth 256 is still processed, 257 is not.
    if (depth > kMaxFolderDepth)
        return 0;
    int result = 1;
    for (const Entry& e : ListFolder(folder)) {
        if (!result)
            break;
        const std::string full = JoinPath(folder, e.name);
        if (!e.isFolder)
            result = RemoveEntry(full) ? 1 : 0;
        else if (!keepSubFolders)
            result = DeleteTree(full, depth + 1);
    }
    return result;
}

void DeleteMatchingTree(const std::string& folder, const char* pattern, int depth)
{
    if (depth > kMaxFolderDepth)
        return;
    for (const Entry& e : ListFolder(folder)) {
        // The pattern decides about sub-folders too: with "*.bak" a folder "old" is not entered,
        // even if it holds matching files.
        if (!FileNameMatches(e.name.c_str(), pattern))
            continue;
        const std::string full = JoinPath(folder, e.name);
        if (e.isFolder) {
            DeleteMatchingTree(full, pattern, depth + 1);
            std::error_code ec;
            // This succeeds only on an emptied folder; one that still holds entries not matching
            // the pattern stays.
            fs::remove(full, ec);
        } else {
            RemoveEntry(full);
        }
    }
}

// A cause without a text gives 0, on which ReportFileError leaves the cause out of its message.
unsigned CauseTextId(int cause)
{
    switch (cause) {
    case CFileException::genericException: return 62457;
    case CFileException::fileNotFound: return 61458;
    case CFileException::badPath: return 61459;
    case CFileException::tooManyOpenFiles: return 62458;
    case CFileException::accessDenied: return 61461;
    case CFileException::invalidFile: return 61462;
    case CFileException::removeCurrentDir: return 61463;
    case CFileException::directoryFull: return 61464;
    case CFileException::badSeek: return 61465;
    case CFileException::hardIO: return 61466;
    case CFileException::sharingViolation: return 61467;
    case CFileException::lockViolation: return 61468;
    case CFileException::diskFull: return 61469;
    case CFileException::endOfFile: return 61470;
    default: return 0;
    }
}

} // namespace

CString MakeUniqueFileName(const char* path)
{
    CString result(path);
    for (int tries = 0; PathExists(result); ++tries) {
        if (tries >= kMaxUniqueNameTries)
            return CString();
        const PathParts parts = SplitPath(result);
        const int underscore = parts.name.ReverseFind('_');
        // Only one or two characters after the last '_' can be a counter, and they must give a
        // number above 0. "part_9" becomes "part_10" and "part_07" becomes "part_8", but "part_0"
        // and "part_ab" get a new counter: "part_0_1", "part_ab_1". Since "part_99" leads to
        // "part_100", the next candidate after that is "part_100_1".
        if (underscore >= 0 && parts.name.GetLength() - underscore - 1 <= 2) {
            const int number = std::atoi(parts.name.Mid(underscore + 1));
            if (number > 0) {
                result.Format("%s%s_%i%s", parts.folder.c_str(), parts.name.Left(underscore).c_str(), number + 1,
                              parts.ext.c_str());
                continue;
            }
        }
        result = parts.folder + parts.name + "_1" + parts.ext;
    }
    return result;
}

void MakeValidFileName(CString& name)
{
    for (const char forbidden : {'*', ' ', ':', '\\', '|', '.', '"', '<', '>', '/', '?'})
        name.Replace(forbidden, '-');
    // Only a name that came in empty gets here, since replacing keeps the length: "?" becomes "-".
    if (name.IsEmpty())
        name = "Unnamed";
}

void MakeAbsolutePath(const char* relative, CString& result, const char* referenceFile)
{
    const CString rel(relative);
    // The folder part ends with '/' or is empty, so the two texts join directly: "../b.dxf"
    // against "/p/q/a.dxf" gives "/p/q/../b.dxf" and finally "/p/b.dxf".
    const std::string joined = !rel.IsEmpty() && rel.GetAt(0) == '/'
                                   ? rel.str()
                                   : SplitPath(CString(referenceFile)).folder.str() + rel.str();
    std::error_code ec;
    const fs::path absolute = fs::absolute(joined, ec);
    if (ec) {
        result = rel;
        return;
    }
    // This works on the text alone, so the file need not exist and links are not resolved.
    std::string normal = absolute.lexically_normal().string();
    while (normal.size() > 1 && normal.back() == '/')
        normal.pop_back();
    result = normal;
}

int GetFileModifiedTime(const char* path, int64_t& time)
{
    CFileStatus st;
    // On failure `time` keeps the caller's value.
    if (!path || !CFile::GetStatus(path, st))
        return 0;
    time = st.m_mtime;
    return 1;
}

int GetRasterType(const char* path)
{
    static const struct {
        const char* ext;
        int code;
    } kTypes[] = {{".bmp", 1}, {".gif", 2}, {".jpg", 3}, {".png", 4}, {".tif", 6}, {".tga", 7}, {".pcx", 8}};
    const CString ext = SplitPath(CString(path)).ext;
    for (const auto& t : kTypes)
        if (ext.CompareNoCase(t.ext) == 0)
            return t.code;
    return 0;
}

bool FileNameMatches(const char* name, const char* pattern)
{
    const CString p(pattern);
    // As a shell wildcard "*.*" would demand a dot and miss names without an extension.
    if (p == "*" || p == "*.*")
        return true;
    return WildcardMatches(name, p.c_str());
}

bool IsDeletableFolder(const char* folder)
{
    if (!folder || !*folder)
        return false;
    const std::string path = Normalised(folder);
    if (path.empty() || path == "/")
        return false;
    // The arguments are swapped on purpose compared with the tests below: the question is whether
    // home lies in the folder. For the home "/home/u" both "/home/u" and "/home" are refused.
    if (IsBelowOrSame(Normalised(HomeFolder()), path, false))
        return false;  // the home folder or one holding it
    for (const std::string& root : ProgramRoots())
        if (IsBelowOrSame(path, root, false))
            return true;
    std::error_code ec;
    const std::string temp = Normalised(fs::temp_directory_path(ec).string());
    return !ec && temp != "/" && IsBelowOrSame(path, temp, true);
}

int DeleteMatchingFiles(const char* folder, const char* pattern)
{
    if (!IsDeletableFolder(folder))
        return 0;
    int result = 1;
    for (const Entry& e : ListFolder(folder)) {
        if (!result)
            break;
        if (!e.isFolder && FileNameMatches(e.name.c_str(), pattern))
            result = RemoveEntry(JoinPath(folder, e.name)) ? 1 : 0;
    }
    return result;
}

int DeleteFolderContents(const char* folder, int keepSubFolders)
{
    if (!IsDeletableFolder(folder))
        return 0;
    return DeleteContents(folder, keepSubFolders != 0, 0);
}

int DeleteFolder(const char* folder)
{
    // IsDeletableFolder accepts a program root itself, because its contents may be cleared;
    // removing the root needs this second test.
    if (!IsDeletableFolder(folder) || IsProgramRoot(Normalised(folder)))
        return 0;
    return DeleteTree(folder, 0);
}

int CopyFolderFiles(const char* pattern, const char* source, const char* target, int overwrite)
{
    const std::string from(source ? source : "");
    const std::string to(target ? target : "");
    int result = 1;
    for (const Entry& e : ListFolder(from)) {
        if (!result)
            break;
        const std::string src = JoinPath(from, e.name);
        std::error_code ec;
        // The file-type test follows links, so a link to a regular file is copied as a file, while
        // a link to nothing is skipped.
        if (e.isFolder || !fs::is_regular_file(src, ec) || !FileNameMatches(e.name.c_str(), pattern))
            continue;
        const std::string dst = JoinPath(to, e.name);
        if (!overwrite && PathExists(dst))
            continue;
        // Overwriting can be allowed in general here, as existing targets were already skipped
        // when the caller wants them kept.
        fs::copy_file(src, dst, fs::copy_options::overwrite_existing, ec);
        result = ec ? 0 : 1;
    }
    return result;
}

void DeleteFilesInFolder(const char* folder, const char* pattern)
{
    if (!IsDeletableFolder(folder))
        return;
    for (const Entry& e : ListFolder(folder))
        if (!e.isFolder && FileNameMatches(e.name.c_str(), pattern))
            RemoveEntry(JoinPath(folder, e.name));
}

void DeleteFolderTree(const char* folder, const char* pattern)
{
    if (!IsDeletableFolder(folder))
        return;
    DeleteMatchingTree(folder, pattern, 0);
}

std::vector<CString> ReadTextFileLines(const char* path)
{
    CFileException error;
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::typeBinary, &error))
        throw error;
    if (file.GetLength() > kMaxTextFileBytes)
        throw CFileException(CFileException::invalidFile, 0, path);
    std::string bytes(file.GetLength(), '\0');
    // The read may deliver fewer bytes than the length promised; the zero-filled rest is cut off.
    bytes.resize(file.Read(bytes.data(), static_cast<unsigned>(bytes.size())));

    std::vector<CString> lines;
    std::string_view rest(bytes);
    while (!rest.empty()) {
        const size_t lf = rest.find('\n');
        // Without a further LF the rest of the text is the line. "a\r\n\nb" gives "a", "" and "b",
        // while "a\n" gives just "a", because nothing remains after the last LF.
        std::string_view line = rest.substr(0, lf);
        rest.remove_prefix(lf == std::string_view::npos ? rest.size() : lf + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.emplace_back(line);
    }
    return lines;
}

void ReportFileError(const char* fileName, const CFileException& e)
{
    g_MessageText = LoadResString(61456);
    const int at = g_MessageText.Find("%s");
    // The name is spliced in rather than formatted, so a '%' in a file name stays plain text. The
    // finished message remains in the shared g_MessageText, replacing what was there.
    if (at >= 0)
        g_MessageText = g_MessageText.Left(at) + CString(fileName) + g_MessageText.Mid(at + 2);
    if (const unsigned causeId = CauseTextId(e.m_cause))
        g_MessageText += LoadResString(causeId);
    AfxMessageBox(g_MessageText, MessageKind::Warning);
}

bool ReadWholeFile(const char* path, uint64_t maxBytes, std::string& bytes, bool& tooLarge)
{
    // Cleared first, so that after a false result the flag tells an oversized file from a read
    // failure that was already reported.
    tooLarge = false;
    CFile file;
    CFileException error;
    if (!file.Open(path, CFile::modeRead | CFile::typeBinary, &error)) {
        ReportFileError(path, error);
        return false;
    }
    try {
        const uint64_t length = file.GetLength();
        if (length > maxBytes) {
            tooLarge = true;
            return false;
        }
        bytes.resize(static_cast<size_t>(length));
        bytes.resize(file.Read(bytes.data(), static_cast<unsigned>(length)));
    } catch (const CFileException& e) {
        ReportFileError(path, e);
        return false;
    }
    return true;
}
