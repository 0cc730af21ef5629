#pragma once

#include "platform/widgets/Wnd.h"

#include <vector>

class CPropertyPage;
class QTabWidget;

// Ids of the sheet's own buttons.
enum : UINT { ID_APPLY_NOW = 0x3021 };

// A modal dialog of tabbed pages with OK, Cancel, Apply and Help. Leaving a
// page asks it (OnKillActive) first; OK applies every page that was shown,
// Cancel resets them. The caller keeps the pages.
class CPropertySheet : public CWnd {
public:
    explicit CPropertySheet(UINT captionId, CWnd* parent = nullptr, UINT selectPage = 0);
    ~CPropertySheet() override;

    // While the sheet is shown too: the page gets its tab at the end.
    void AddPage(CPropertyPage& page);
    // The page leaves the sheet, its tab and its form too; the caller keeps it.
    void RemovePage(int index);
    int GetPageCount() const { return int(m_pages.size()); }
    CPropertyPage* GetPage(int index) const;
    int GetActiveIndex() const;
    bool SetActivePage(int index);

    // IDOK or IDCANCEL.
    int DoModal();
    void UpdateApplyButton();

protected:
    virtual bool OnInitDialog();

private:
    friend class CPropertyPage;
    void RemovePage(const CPropertyPage& page);
    // Leaves the page shown before (which may refuse) for the page of the index.
    bool ShowPage(int index, int from);
    static void AddTab(QTabWidget& tabs, const CPropertyPage& page);
    bool ApplyAll();
    void OnOK();
    void OnCancel();

    UINT m_captionId;
    CWnd* m_parent;
    UINT m_firstPage;
    std::vector<CPropertyPage*> m_pages;
    CWnd m_pageHost;
    int m_result = IDCANCEL;
};
