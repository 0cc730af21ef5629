#pragma once

#include "platform/CString.h"

#include <map>
#include <memory>
#include <string>

// One key of an in-memory INI section.
struct CIniKey {
    CString m_name;   // trimmed, spelling of the first insertion
    CString m_value;  // exactly as given
};

// One section of the in-memory store: keys ordered case-insensitively.
class CIniSection {
public:
    explicit CIniSection(const CString& name) : m_name(name) {}

    const CString& GetName() const { return m_name; }
    // Null when missing; the name is trimmed of blanks and tabs first.
    CIniKey* FindKey(const char* name);
    // Finds the key or inserts it with the trimmed name and an empty value.
    CIniKey& FindOrAddKey(const char* name);

    using KeyMap = std::map<std::string, CIniKey, CStringLessNoCase>;
    const KeyMap& Keys() const { return m_keys; }

private:
    CString m_name;
    KeyMap m_keys;
};

// The sections of the in-memory store, ordered case-insensitively by name
// (ASCII letters folded, then unsigned bytes).
class CIniSectionMap {
public:
    // Null when missing; the name is trimmed of blanks and tabs first.
    CIniSection* Find(const char* name);
    // Finds the section or inserts an empty one with the trimmed name.
    CIniSection& FindOrAdd(const char* name);
    void RemoveAll() { m_sections.clear(); }
    bool IsEmpty() const { return m_sections.empty(); }

    using SectionMap = std::map<std::string, std::unique_ptr<CIniSection>, CStringLessNoCase>;
    const SectionMap& Sections() const { return m_sections; }

private:
    SectionMap m_sections;
};

// Typed access to an INI file, either straight through the profile functions
// (direct mode) or through an in-memory store that Load fills and Save writes
// back whole (in-memory mode). Numbers are read and written independently of
// the process locale. Texts are 8-bit bytes, passed through unchanged.
class CIniFile {
public:
    // A null file name means the program INI (ProgramIniPath()); any other
    // name is used as it stands. A nonzero inMemory picks the in-memory mode.
    explicit CIniFile(const char* fileName = nullptr, int inMemory = 0);
    CIniFile(const CIniFile&) = delete;
    CIniFile& operator=(const CIniFile&) = delete;

    // Direct mode: 1, nothing done. In-memory mode: replaces the store by the
    // file's contents; 0 (store unchanged) when the file cannot be opened.
    // Lines holding a NUL byte are skipped, with one message for the file.
    int Load();
    // Direct mode: 1, nothing done. In-memory mode: writes the store, sections
    // and keys in case-insensitive order, CR LF line ends; 0 when the file
    // cannot be written (the old file is then left as it was).
    int Save();

    // Makes the named section current, creating it when missing and `create`
    // is set; 1 when a section is current afterwards. In-memory mode only.
    int SelectSection(const char* section, int create);

    int GetInt(const char* section, const char* key, int def);
    CString GetString(const char* section, const char* key, const char* def);
    double GetDouble(const char* section, const char* key, double def);

    // Nonzero on success.
    int WriteString(const char* section, const char* key, const char* value);
    int WriteInt(const char* section, const char* key, int value);          // "%i"
    int WriteDouble(const char* section, const char* key, double value);    // "%.8lf"

    const CString& GetPath() const { return m_path; }
    bool IsInMemory() const { return m_inMemory != 0; }
    const CIniSectionMap& Store() const { return m_store; }

private:
    CIniKey* FindKey(const char* section, const char* key);

    CIniSectionMap m_store;
    CString m_path;
    int m_inMemory = 0;
    CIniSection* m_current = nullptr;
};

// Text-to-number conversions of the C library's atoi and atof, always in the
// "C" locale: leading white space skipped, conversion stops at the first
// character that does not fit, 0 when nothing converts. Out-of-range integers
// saturate.
int IniTextToInt(const char* text);
double IniTextToDouble(const char* text);
