/*
 * Composes the settings paths anew at each call, so a later change of g_SettingsFolder takes
 * effect at once.
 */
#include "core/SettingsFolder.h"

#include "platform/UserFolders.h"

CString g_SettingsFolder;

CString SettingsFolder()
{
    if (!g_SettingsFolder.IsEmpty())
        return g_SettingsFolder;
    return CString(DataHomeFolder()) + kProgramFolderName;
}

CString ProgramIniPath()
{
    return SettingsFolder() + CString(ExecutableName()) + ".INI";
}
