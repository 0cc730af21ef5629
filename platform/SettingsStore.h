#pragma once

#include "platform/CString.h"

// The program's settings in place of the registry: the INI file
// $XDG_CONFIG_HOME/GravielTeam software/<program>.ini.
class CSettingsStore {
public:
    // A null or empty program name means ExecutableName().
    explicit CSettingsStore(const char* programName = nullptr);

    int GetProfileInt(const char* section, const char* key, int def) const;
    CString GetProfileString(const char* section, const char* key, const char* def = "") const;
    bool WriteProfileInt(const char* section, const char* key, int value);
    bool WriteProfileString(const char* section, const char* key, const char* value);

    const CString& GetFilePath() const { return m_path; }

private:
    CString m_path;
};

// The program-wide settings, created on first use.
CSettingsStore& AppSettings();
