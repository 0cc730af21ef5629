/*
 * Converts paths between backslashes and slashes and resolves a stored path against a base folder.
 * ResolveStoredPath converts, joins a relative path to the base and folds the dots before the
 * optional confinement test. The test compares the text of paths and follows no symbolic links.
 */
#include "platform/StoredPath.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

fs::path Normalised(const std::string& path)
{
    std::error_code ec;
    fs::path p = fs::absolute(fs::path(path), ec);
    if (ec)
        p = fs::path(path);
    // A trailing slash would leave an empty last component, which IsInsideFolder would compare
    // with a real name.
    p = p.lexically_normal();
    // "a/b/" and "a/b" are the same folder.
    if (!p.has_filename() && p.has_relative_path())
        p = p.parent_path();
    return p;
}

}  // namespace

std::string StoredPathToNative(std::string_view stored)
{
    std::string out(stored);
    // "C:\data\a.txt" becomes "/data/a.txt", but "C:a.txt" becomes the relative "a.txt".
    if (out.size() >= 2 && out[1] == ':' && std::isalpha(static_cast<unsigned char>(out[0])))
        out.erase(0, 2);
    std::replace(out.begin(), out.end(), '\\', '/');
    return out;
}

std::string NativePathToStored(std::string_view native)
{
    std::string out(native);
    std::replace(out.begin(), out.end(), '/', '\\');
    return out;
}

std::optional<std::string> ResolveStoredPath(std::string_view stored, const std::string& baseFolder,
                                             bool confineToBase)
{
    const std::string native = StoredPathToNative(stored);
    if (native.empty())
        return std::nullopt;
    const std::string joined = native.front() == '/' ? native : JoinPath(baseFolder, native);
    // With base "/game/data", "..\x.txt" becomes "/game/x.txt", which confinement refuses.
    std::string result = fs::path(joined).lexically_normal().string();
    if (confineToBase && (baseFolder.empty() || !IsInsideFolder(result, baseFolder)))
        return std::nullopt;
    return result;
}

bool IsInsideFolder(const std::string& path, const std::string& folder)
{
    if (path.empty() || folder.empty())
        return false;
    const fs::path p = Normalised(path);
    const fs::path f = Normalised(folder);
    auto pi = p.begin();
    // Whole components are compared, so "/a/bc" is not inside "/a/b"; a folder is inside itself.
    for (auto fi = f.begin(); fi != f.end(); ++fi, ++pi) {
        if (pi == p.end() || *pi != *fi)
            return false;
    }
    return true;
}

std::string JoinPath(std::string_view folder, std::string_view name)
{
    while (!name.empty() && name.front() == '/')
        name.remove_prefix(1);
    if (folder.empty())
        return std::string(name);
    while (folder.size() > 1 && folder.back() == '/')
        folder.remove_suffix(1);
    std::string out(folder);
    if (out.back() != '/')
        out += '/';
    out += name;
    return out;
}
