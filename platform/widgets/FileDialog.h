#pragma once

#include "platform/CString.h"

#include <vector>

class CWnd;

// The file open or save dialog. The filter is the program's form
// "Description|pattern|Description|pattern||"; an initial name holding '*'
// only chooses nothing. A save dialog adds the default extension to a name
// typed without one and asks before replacing a file (unless told not to).
class CFileDialog {
public:
    CFileDialog(bool openFileDialog, const char* defaultExtension = nullptr, const char* fileName = nullptr,
                const char* filter = nullptr, CWnd* parent = nullptr);

    // IDOK or IDCANCEL.
    int DoModal();
    CString GetPathName() const { return m_path; }
    // The name with its extension, without the folder.
    CString GetFileName() const;
    // Without the dot.
    CString GetFileExt() const;
    CString GetFolderPath() const;
    void SetInitialFolder(const char* folder) { m_folder = folder; }
    // A save dialog that picks an existing file does not ask to replace it.
    void SetConfirmOverwrite(bool confirm) { m_confirmOverwrite = confirm; }
    // An open dialog that takes several existing files, as many as chosen.
    void SetMultipleSelection(bool multiple) { m_multiple = multiple; }
    // The filter shown first and, after DoModal, the one chosen; 1 is the
    // first filter, 0 none.
    void SetFilterIndex(int index) { m_filterIndex = index; }
    int GetFilterIndex() const { return m_filterIndex; }
    // A name typed without an extension takes the chosen filter's first
    // "*.ext" pattern instead of the default extension.
    void SetExtensionFromFilter(bool follow) { m_extensionFromFilter = follow; }
    // Every chosen file in the order given; GetPathName is the first.
    const std::vector<CString>& GetPathNames() const { return m_paths; }

private:
    bool m_open;
    CString m_defaultExtension;
    CString m_fileName;
    CString m_filter;
    CString m_folder;
    CWnd* m_parent;
    bool m_confirmOverwrite = true;
    bool m_multiple = false;
    int m_filterIndex = 0;
    bool m_extensionFromFilter = false;
    CString m_path;
    std::vector<CString> m_paths;
};

// "Description|pattern|...||" as a Qt name filter list ("Description (pattern);;...").
CString FileFilterToQt(const char* filter);
