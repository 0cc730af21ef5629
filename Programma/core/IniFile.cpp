/*
 * Reads and writes INI settings in one of two modes. In direct mode each get and write goes
 * straight to the profile functions, and Load and Save do nothing but return 1. In memory mode
 * Load parses the file into m_store, gets and writes work on that store, and changes reach the
 * disk only through Save. Names are trimmed of blanks before a lookup, and SelectSection remembers
 * the section last used in m_current.
 */
#include "core/IniFile.h"

#include "core/SettingsFolder.h"
#include "platform/FileException.h"
#include "platform/File.h"
#include "platform/ProfileFile.h"
#include "platform/Reporter.h"
#include "platform/SafeFileWriter.h"

#include <climits>
#include <clocale>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace {

const char* const kNameBlanks = " \t";
// The size the direct-mode string read hands to the profile function.
constexpr unsigned kDirectBufferSize = 999;
// Far beyond any settings or project file the program writes.
constexpr uint64_t kMaxFileBytes = 512u << 20;

CString TrimmedName(const char* name)
{
    CString trimmed(name);
    trimmed.Trim(kNameBlanks);
    return trimmed;
}

const char* OrEmpty(const char* text)
{
    return text ? text : "";
}

bool IsCSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string_view SkipSpaces(const char* text)
{
    std::string_view s(OrEmpty(text));
    size_t i = 0;
    while (i < s.size() && IsCSpace(s[i]))
        ++i;
    return s.substr(i);
}

// Unlike the function of the same name in the file helpers, this one shows no message; the caller
// sees only false.
bool ReadWholeFile(const CString& path, std::string& bytes)
{
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::typeBinary))
        return false;
    try {
        if (file.GetLength() > kMaxFileBytes)
            return false;
        bytes.resize(file.GetLength());
        bytes.resize(file.Read(bytes.data(), static_cast<unsigned>(bytes.size())));
    } catch (const CFileException&) {
        return false;
    }
    return true;
}

// The section name of a section line: the text between the opening bracket
// and the last closing bracket.
bool ParseSectionLine(std::string_view line, std::string_view& name)
{
    if (line.empty() || line.front() != '[')
        return false;
    // The last visible character must be the bracket: "[A[1]]  " gives "A[1]", while "[A] x" is no
    // section line. A lone "[" is refused by the test for position 0, and "[]" gives an empty
    // name.
    const size_t last = line.find_last_not_of(" \t\r\n");
    if (last == std::string_view::npos || last == 0 || line[last] != ']')
        return false;
    name = line.substr(1, last - 1);
    return true;
}

} // namespace

// Reads as far as the digits go: "12abc" gives 12, and a text without a leading number gives 0,
// not the caller's default.
int IniTextToInt(const char* text)
{
    std::string_view s = SkipSpaces(text);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    long long value = 0;
    for (char c : s) {
        if (c < '0' || c > '9')
            break;
        value = value * 10 + (c - '0');
        // Stopping here keeps the long long from overflowing on long digit strings. The limit is
        // one above INT_MAX because "-2147483648" is still a valid int; the same digits without
        // the sign are clamped to INT_MAX below.
        if (value > static_cast<long long>(INT_MAX) + 1)
            break;
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

double IniTextToDouble(const char* text)
{
    // The fixed locale makes '.' the decimal separator whatever locale the program runs in. It is
    // created once and kept until the program ends.
    static const locale_t cLocale = newlocale(LC_NUMERIC_MASK, "C", locale_t(nullptr));
    return strtod_l(OrEmpty(text), nullptr, cLocale);
}

CIniKey* CIniSection::FindKey(const char* name)
{
    const auto it = m_keys.find(TrimmedName(name).str());
    return it == m_keys.end() ? nullptr : &it->second;
}

CIniKey& CIniSection::FindOrAddKey(const char* name)
{
    const CString trimmed = TrimmedName(name);
    auto it = m_keys.find(trimmed.str());
    // A key that is already there keeps the spelling under which it was first added.
    if (it == m_keys.end())
        it = m_keys.emplace(trimmed.str(), CIniKey{trimmed, CString()}).first;
    return it->second;
}

CIniSection* CIniSectionMap::Find(const char* name)
{
    const auto it = m_sections.find(TrimmedName(name).str());
    return it == m_sections.end() ? nullptr : it->second.get();
}

CIniSection& CIniSectionMap::FindOrAdd(const char* name)
{
    const CString trimmed = TrimmedName(name);
    auto it = m_sections.find(trimmed.str());
    // Each section is allocated on its own, so its address holds while others are added. m_current
    // and the parser's `receiving` pointer rely on that.
    if (it == m_sections.end())
        it = m_sections.emplace(trimmed.str(), std::make_unique<CIniSection>(trimmed)).first;
    return *it->second;
}

// Nothing is read yet: in memory mode the gets return their defaults until Load has run or a value
// was written.
CIniFile::CIniFile(const char* fileName, int inMemory)
    : m_path(fileName ? CString(fileName) : ProgramIniPath()), m_inMemory(inMemory)
{
}

int CIniFile::Load()
{
    if (!m_inMemory)
        return 1;
    std::string bytes;
    if (!ReadWholeFile(m_path, bytes))
        return 0;

    // The old contents go only after the file was read, so a failed read leaves the store as it
    // was. m_current points into the store and must be reset with it.
    m_store.RemoveAll();
    m_current = nullptr;
    CIniSection* receiving = nullptr;
    int refused = 0;
    std::string_view rest(bytes);
    while (!rest.empty()) {
        const size_t lf = rest.find('\n');
        std::string_view line = rest.substr(0, lf);
        rest.remove_prefix(lf == std::string_view::npos ? rest.size() : lf + 1);

        // Blanks are stripped at the front but only CR and LF at the end, so a value keeps its
        // outer blanks: "  Key = 5 " is stored under "Key" with the value " 5 ".
        const size_t first = line.find_first_not_of(" \t");
        line.remove_prefix(first == std::string_view::npos ? line.size() : first);
        const size_t last = line.find_last_not_of("\r\n");
        line = line.substr(0, last == std::string_view::npos ? 0 : last + 1);
        if (line.empty())
            continue;
        // A NUL byte would cut a name here and not in the file. The keys
        // under a refused section line belong to no section.
        std::string_view name;
        if (line.find('\0') != std::string_view::npos) {
            if (ParseSectionLine(line, name))
                receiving = nullptr;
            ++refused;
            continue;
        }
        if (ParseSectionLine(line, name)) {
            // A section name that appears again continues the earlier section, and a repeated key
            // there takes the later value.
            receiving = &m_store.FindOrAdd(std::string(name).c_str());
            continue;
        }
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos || eq == 0 || !receiving)
            continue;  // comments, other lines and keys before any section
        CIniKey& key = receiving->FindOrAddKey(std::string(line.substr(0, eq)).c_str());
        key.m_value = line.substr(eq + 1);
    }
    if (refused > 0)
        AfxMessageBox(CString::Formatted("%d line(s) of the file '%s' hold a NUL byte and were skipped.", refused,
                                         m_path.c_str()),
                      MessageKind::Warning);
    return 1;
}

int CIniFile::Save()
{
    if (!m_inMemory)
        return 1;
    std::string text;
    // The file is rebuilt from the store alone, so lines that Load skipped, such as those without
    // '=', are not written back.
    for (const auto& [sortKey, section] : m_store.Sections()) {
        text += '[';
        text += section->GetName().str();
        text += "]\r\n";
        for (const auto& [keySortKey, key] : section->Keys()) {
            text += key.m_name.str();
            text += '=';
            text += key.m_value.str();
            text += "\r\n";
        }
    }
    try {
        CSafeFileWriter writer;
        if (!writer.Open(m_path))
            return 0;
        if (!text.empty())
            writer.Write(text.data(), static_cast<unsigned>(text.size()));
        writer.Commit();
    } catch (const CFileException&) {
        return 0;
    }
    return 1;
}

int CIniFile::SelectSection(const char* section, int create)
{
    section = OrEmpty(section);
    // A shortcut for repeated access to one section. It needs the exact stored spelling; any other
    // goes through the lookup, and a failed lookup leaves m_current null.
    if (m_current && m_current->GetName() == section)
        return 1;
    m_current = m_store.Find(section);
    if (!m_current && create)
        m_current = &m_store.FindOrAdd(section);
    return m_current ? 1 : 0;
}

CIniKey* CIniFile::FindKey(const char* section, const char* key)
{
    // Reading passes 0 for `create`, so asking for an unknown section does not add it to the file
    // at the next Save.
    if (!SelectSection(section, 0))
        return nullptr;
    return m_current->FindKey(OrEmpty(key));
}

int CIniFile::GetInt(const char* section, const char* key, int def)
{
    if (!m_inMemory)
        return static_cast<int>(GetPrivateProfileIntA(section, key, def, m_path));
    const CIniKey* found = FindKey(section, key);
    return found ? IniTextToInt(found->m_value) : def;
}

CString CIniFile::GetString(const char* section, const char* key, const char* def)
{
    if (!m_inMemory) {
        // Direct mode cannot return more than fits this buffer; memory mode returns the whole
        // value.
        std::vector<char> buffer(kDirectBufferSize, '\0');
        GetPrivateProfileStringA(section, key, OrEmpty(def), buffer.data(), kDirectBufferSize, m_path);
        return CString(buffer.data());
    }
    const CIniKey* found = FindKey(section, key);
    return found ? found->m_value : CString(def);
}

double CIniFile::GetDouble(const char* section, const char* key, double def)
{
    if (!m_inMemory) {
        // The default travels as text with eight decimals: for a missing key 1e-9 comes back as 0
        // in direct mode but unchanged in memory mode.
        const CString defText = CString::Formatted("%.8lf", def);
        return IniTextToDouble(GetString(section, key, defText));
    }
    const CIniKey* found = FindKey(section, key);
    return found ? IniTextToDouble(found->m_value) : def;
}

int CIniFile::WriteString(const char* section, const char* key, const char* value)
{
    if (!m_inMemory)
        return WritePrivateProfileStringA(section, key, value, m_path) ? 1 : 0;
    if (!SelectSection(section, 1))
        return 0;
    m_current->FindOrAddKey(OrEmpty(key)).m_value = value;
    return 1;
}

int CIniFile::WriteInt(const char* section, const char* key, int value)
{
    return WriteString(section, key, CString::Formatted("%i", value));
}

int CIniFile::WriteDouble(const char* section, const char* key, double value)
{
    // Eight decimals are kept, so 0.123456789 is stored as 0.12345679.
    return WriteString(section, key, CString::Formatted("%.8lf", value));
}
