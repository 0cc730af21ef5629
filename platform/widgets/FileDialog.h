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
    CString m_path;
    std::vector<CString> m_paths;
};

// "Description|pattern|...||" as a Qt name filter list ("Description (pattern);;...").
CString FileFilterToQt(const char* filter);
