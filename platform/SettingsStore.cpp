/*
 * Keeps settings as keys of one INI file whose path is fixed at construction; no value is held in
 * the object, so a read goes back to the profile functions.
 */
#include "platform/SettingsStore.h"

#include "platform/ProfileFile.h"
#include "platform/UserFolders.h"

namespace {

const char* const kMakerFolder = "GravielTeam software";

}  // namespace

CSettingsStore::CSettingsStore(const char* programName)
{
    const std::string program = (programName && *programName) ? programName : ExecutableName();
    // No slash is added after ConfigHomeFolder(), so its result has to end in one.
    m_path = CString(ConfigHomeFolder() + kMakerFolder + "/" + program + ".ini");
}

int CSettingsStore::GetProfileInt(const char* section, const char* key, int def) const
{
    return static_cast<int>(GetPrivateProfileIntA(section, key, def, m_path));
}

CString CSettingsStore::GetProfileString(const char* section, const char* key, const char* def) const
{
    std::string value;
    if (ReadPrivateProfileValue(section, key, value, m_path))
        return CString(std::move(value));
    return CString(def);
}

bool CSettingsStore::WriteProfileInt(const char* section, const char* key, int value)
{
    return WriteProfileString(section, key, CString::Formatted("%d", value));
}

bool CSettingsStore::WriteProfileString(const char* section, const char* key, const char* value)
{
    // Done before the write so that a first save finds its folder; reads do not create it, and
    // integers come through here too.
    EnsureFolder(ConfigHomeFolder() + kMakerFolder);
    return WritePrivateProfileStringA(section, key, value, m_path);
}

CSettingsStore& AppSettings()
{
    static CSettingsStore store;
    return store;
}
