#pragma once

#include "platform/CString.h"

#include <vector>

class QMenu;
class CSettingsStore;
using UINT = unsigned int;

// The most recently used files, newest first, kept in a profile section
// ("Recent File List" unless named) as "File1" ... and shown in menus in
// place of the item with the first recent-file command id.
class CRecentFileList {
public:
    CRecentFileList(UINT firstCommandId, int size, const char* section = "Recent File List");

    void Add(const char* path);
    void Remove(int index);
    int GetSize() const { return int(m_files.size()); }
    const CString& operator[](int index) const { return m_files[size_t(index)]; }

    void ReadList(const CSettingsStore& store);
    void WriteList(CSettingsStore& store) const;
    // Shows the files in the menus' recent-file items.
    void UpdateMenu(QMenu& menu) const;

private:
    UINT m_firstId;
    int m_maxSize;
    CString m_section;
    std::vector<CString> m_files;
};
