/*
 * Reads the program's web and mail addresses from the "Links" section of the settings, with a
 * built-in default for each. Web addresses and the support mail are checked after reading, and a
 * value that fails is replaced by its default.
 */
#include "app/ProgramLinks.h"

#include "core/IniFile.h"
#include "platform/DesktopOpener.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace {

const char* const kSection = "Links";

// The default serves twice: for a missing key and for a value that is not a web address.
CString WebSetting(CIniFile& ini, const char* key, const char* def)
{
    const CString value = ini.GetString(kSection, key, def);
    return IsWebAddress(value.str()) ? value : CString(def);
}

// Mail addresses: letters, digits and the few marks addresses use.
bool IsMailList(const CString& text)
{
    return !text.IsEmpty() && std::all_of(text.str().begin(), text.str().end(), [](char c) {
        // isalnum is undefined for negative values, which a plain char can hold for bytes above
        // 127.
        const auto u = static_cast<unsigned char>(c);
        return std::isalnum(u) || std::string_view("@.-_+;").find(c) != std::string_view::npos;
    });
}

}  // namespace

CProgramLinks CProgramLinks::Load()
{
    CIniFile ini;
    CProgramLinks links;
    links.siteName = ini.GetString(kSection, "SiteName", "www.velmora.example");
    links.siteAddress = WebSetting(ini, "SiteAddress", "https://www.velmora.example/");
    links.forumAddress = WebSetting(ini, "ForumAddress", "https://forum.velmora.example/");
    links.manualAddress = WebSetting(ini, "ManualAddress", "https://www.velmora.example/help_velmora");
    links.translatedManualAddress =
        WebSetting(ini, "TranslatedManualAddress", "https://www-velmora-example.translate.goog/help_velmora");
    const CString mail = ini.GetString(kSection, "SupportMail", "support@velmora.example");
    // A single character outside the set, such as a space or a comma, rejects the whole list and
    // not just one address.
    links.supportMail = IsMailList(mail) ? mail : CString("support@velmora.example");
    return links;
}
