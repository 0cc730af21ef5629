/*
 * Keeps the list of a drawing's saved copies with its copy settings and moves both through an
 * archive. A new history takes its settings from the program INI, and Read later replaces them by
 * the stored ones. Both Read methods gather the values in locals and assign them at the end, so a
 * failure halfway leaves the object as it was. The last number given out is a counter beside the
 * entries: AddEntry raises it and UpdateLastNumber derives it anew.
 */
#include "drawing/formats/FileHistory.h"

#include "drawing/styles/StyleFileVersion.h"

#include "core/CountedString.h"
#include "core/IniFile.h"
#include "platform/Archive.h"

#include <ctime>

namespace {

const char* const kSection = "FileHistory";

int32_t Now()
{
    return static_cast<int32_t>(time(nullptr));
}

} // namespace

void CFileHistoryEntry::Write(CArchive& ar) const
{
    WriteStyleVersion(ar);
    ar << m_number << m_time;
    WriteCountedString(ar, m_path);
}

bool CFileHistoryEntry::Read(CArchive& ar)
{
    if (!ReadStyleVersion(ar))
        return false;
    int32_t number = 0;
    int32_t time = 0;
    ar >> number >> time;
    m_path = ReadCountedString(ar);
    m_number = number;
    m_time = time;
    return true;
}

CFileHistory::CFileHistory() : m_created(Now())
{
    LoadSettings();
}

void CFileHistory::LoadSettings()
{
    CIniFile ini;
    m_maxItems = ini.GetInt(kSection, "NumMaxItems", m_maxItems);
    m_folderType = ini.GetInt(kSection, "TipoCartella", m_folderType);
    m_customFolder = ini.GetString(kSection, "CartellaCustom", m_customFolder);
    m_saveType = ini.GetInt(kSection, "TipoSave", m_saveType);
    m_saveAsType = ini.GetInt(kSection, "TipoSaveAs", m_saveAsType);
    m_maxItems = kMaxItems;
}

void CFileHistory::Write(CArchive& ar) const
{
    WriteStyleVersion(ar);
    ar << m_created << m_maxItems << m_folderType << m_saveType << m_saveAsType;
    WriteCountedString(ar, m_customFolder);
    ar << static_cast<int32_t>(m_entries.GetSize());
    for (int i = 0; i < m_entries.GetSize(); ++i)
        m_entries.GetAt(i)->Write(ar);
}

bool CFileHistory::Read(CArchive& ar)
{
    if (!ReadStyleVersion(ar))
        return false;
    int32_t created = 0, maxItems = 0, folderType = 0, saveType = 0, saveAsType = 0;
    ar >> created >> maxItems >> folderType >> saveType >> saveAsType;
    const CString customFolder = ReadCountedString(ar);
    // Version text, number, time and an empty path.
    const uint32_t count = ar.ReadCount(9 + 4 + 4 + 4);
    CPtrArrayEx<CFileHistoryEntry> entries;
    for (uint32_t i = 0; i < count; ++i) {
        // The zeros are placeholders that the entry's own Read overwrites.
        auto entry = std::make_unique<CFileHistoryEntry>(0, 0);
        if (!entry->Read(ar))
            return false;
        entries.Add(std::move(entry));
    }
    m_created = created;
    m_folderType = folderType;
    m_saveType = saveType;
    m_saveAsType = saveAsType;
    m_customFolder = customFolder;
    m_entries = std::move(entries);
    // The counter is not in the stored form, so it is rebuilt from the entries just taken over;
    // otherwise the next entry would continue the old numbering.
    UpdateLastNumber();
    m_maxItems = kMaxItems;
    return true;
}

CFileHistoryEntry& CFileHistory::AddEntry()
{
    ++m_lastNumber;
    m_entries.Add(std::make_unique<CFileHistoryEntry>(m_lastNumber, Now()));
    return *m_entries.GetAt(m_entries.GetSize() - 1);
}

// The last entry in the list decides, not the highest number. With entries 1 and 2, removing the
// second leaves the counter at 2 and AddEntry gives 3; calling this in between makes it give 2.
void CFileHistory::UpdateLastNumber()
{
    m_lastNumber = m_entries.IsEmpty() ? 0 : m_entries.GetAt(m_entries.GetSize() - 1)->m_number;
}

void CFileHistory::RemoveAll()
{
    m_entries.RemoveAll();
    m_lastNumber = 0;
}
