#pragma once

#include "platform/CString.h"

#include <functional>
#include <map>

// A string-to-string map read from a text file of two quoted fields per line
// ("key","value"). The program's keyboard shortcuts ("CadKeys.acc" in the
// settings folder) are loaded into g_ShortcutKeys at start-up.
class CCsvValueMap {
public:
    // Tells whether the program's command table knows a command name.
    using CommandLookup = std::function<bool(const CString& command)>;

    CCsvValueMap() = default;

    void SetPath(const char* path) { m_path = path; }
    const CString& GetPath() const { return m_path; }

    // Empties the map and reads the file; a later line with the same key wins.
    // A value longer than one character beginning with "M_" (any case) names
    // a user command and is kept only when `commandExists` knows it (never
    // without a lookup). 1 when read; 0 when the file is missing (no message)
    // or cannot be read (file-error message).
    int Load(const CommandLookup& commandExists = {});

    bool Lookup(const char* key, CString& value) const;
    int GetCount() const { return static_cast<int>(m_map.size()); }
    const std::map<CString, CString>& Map() const { return m_map; }

private:
    std::map<CString, CString> m_map;
    CString m_path;
};

extern CCsvValueMap g_ShortcutKeys;
