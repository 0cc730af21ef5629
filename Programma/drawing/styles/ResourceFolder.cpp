/*
 * Turns paths into record names, lists a folder's matching files and checks which names can serve
 * as file names.
 */
#include "drawing/styles/ResourceFolder.h"

#include "core/FileUtils.h"

#include <algorithm>
#include <filesystem>
#include <string_view>

CString ResourceBaseName(const char* path)
{
    std::string_view name(path ? path : "");
    const size_t slash = name.find_last_of('/');
    if (slash != std::string_view::npos)
        name.remove_prefix(slash + 1);
    // The folder is already cut off, so its dots do not count. "a.b/dash.x.lnp" gives "dash.x",
    // and a name whose only dot comes first, such as ".lnp", stays whole.
    const size_t dot = name.find_last_of('.');
    if (dot != std::string_view::npos && dot > 0)
        name = name.substr(0, dot);
    return CString(name);
}

std::vector<CString> ListResourceFiles(const char* folder, const char* pattern)
{
    std::vector<CString> names;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        // Kept apart from ec so that a failed type query does not end the loop; such an entry
        // counts as a file.
        std::error_code typeError;
        if (it->is_directory(typeError))
            continue;
        const std::string name = it->path().filename().string();
        if (FileNameMatches(name.c_str(), pattern))
            names.emplace_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool ResourceFolderExists(const char* folder)
{
    std::error_code ec;
    return folder && *folder && std::filesystem::is_directory(folder, ec);
}

bool IsPlainResourceName(const CString& name)
{
    if (name.IsEmpty() || name == "." || name == "..")
        return false;
    return std::none_of(name.str().begin(), name.str().end(), [](char c) {
        // Where char is signed, UTF-8 bytes from 0x80 up would be negative and pass for control
        // characters.
        const auto u = static_cast<unsigned char>(c);
        return c == '/' || c == '\\' || u < 0x20 || u == 0x7f;
    });
}
