/*
 * Checks that a target is a plain web address or an existing local file before xdg-open gets it as
 * one argument, so no process starts for other text.
 */
#include "platform/DesktopOpener.h"

#include "platform/CString.h"
#include "platform/ProcessLauncher.h"

#include <algorithm>
#include <string_view>
#include <sys/stat.h>

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    return CompareNoCaseAscii(text.substr(0, prefix.size()), prefix) == 0;
}

bool IsRegularFile(const std::string& path)
{
    struct stat st {};
    return !path.empty() && path.front() == '/' && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

bool IsWebAddress(const std::string& address)
{
    const size_t schemeEnd = StartsWithNoCase(address, "https://") ? 8 : StartsWithNoCase(address, "http://") ? 7 : 0;
    if (schemeEnd == 0 || address.size() == schemeEnd)
        return false;
    return std::none_of(address.begin(), address.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u <= ' ' || u == 0x7F;
    });
}

bool OpenWithDesktop(const std::string& target)
{
    if (!IsWebAddress(target) && !IsRegularFile(target))
        return false;
    return SpawnDetached("xdg-open", {target});
}
