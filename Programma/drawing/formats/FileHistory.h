#pragma once

#include "core/PtrArray.h"
#include "platform/CString.h"

#include <cstdint>

class CArchive;

// One saved copy of a drawing. Stored form: version text "v1.00", int32
// number, int32 time, path text.
class CFileHistoryEntry
{
public:
    CFileHistoryEntry(int32_t number, int32_t time) : m_number(number), m_time(time) {}
    virtual ~CFileHistoryEntry() = default;

    void Write(CArchive& ar) const;
    // False after the newer-version message; CArchiveException on damage.
    bool Read(CArchive& ar);

    int32_t m_number;
    int32_t m_time;   // seconds since 1970
    CString m_path;
};

// The saved copies of a CAD drawing with the copy settings in force when it
// was created (section "FileHistory" of the program INI). Travels inside the
// drawing file unchanged; only the maximum count is interpreted, and it is
// always 2. Stored form: version text "v1.00"; int32 created, maximum items,
// folder type, save type, save-as type; custom folder text; int32 count;
// the entries.
class CFileHistory
{
public:
    static constexpr int32_t kMaxItems = 2;

    // The created time is now; the settings come from the program INI.
    CFileHistory();
    virtual ~CFileHistory() = default;
    CFileHistory(const CFileHistory&) = delete;
    CFileHistory& operator=(const CFileHistory&) = delete;

    void LoadSettings();
    void Write(CArchive& ar) const;
    // Replaces the history by the stored one; false after the newer-version
    // message, CArchiveException on damage, the history unchanged either way.
    bool Read(CArchive& ar);

    // A new entry numbered after the last one, stamped now, with no path.
    CFileHistoryEntry& AddEntry();
    void UpdateLastNumber();
    void RemoveAt(int index) { m_entries.RemoveAndDelete(index); }
    void RemoveAll();
    int GetCount() const { return m_entries.GetSize(); }
    CFileHistoryEntry* GetAt(int index) const { return m_entries.GetItem(index); }
    int32_t GetLastNumber() const { return m_lastNumber; }

    int32_t m_created;
    int32_t m_maxItems = kMaxItems;
    int32_t m_folderType = 1;
    CString m_customFolder;
    int32_t m_saveType = 0;
    int32_t m_saveAsType = 1;

private:
    CPtrArrayEx<CFileHistoryEntry> m_entries;
    int32_t m_lastNumber = 0;
};
