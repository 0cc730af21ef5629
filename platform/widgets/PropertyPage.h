#pragma once

#include "platform/widgets/Dialog.h"

class CPropertySheet;

// One page of a property sheet, made from its dialog template when it is
// first shown. The caption (a string id, 0 for the template's title) names
// its tab.
class CPropertyPage : public CDialog {
public:
    explicit CPropertyPage(UINT templateId, UINT captionId = 0);
    // Leaves its sheet, which a derived sheet holding its pages outlives.
    ~CPropertyPage() override;

    CString GetCaption() const;
    CPropertySheet* GetParentSheet() const { return m_sheet; }
    // Marks the page changed (the sheet's Apply button follows it).
    void SetModified(bool changed = true);
    bool IsModified() const { return m_modified; }

    // The page is about to be shown.
    virtual bool OnSetActive();
    // The page is left (or the sheet closes with OK): false keeps it.
    virtual bool OnKillActive();
    // OK or Apply: the page's values take effect.
    virtual bool OnApply();
    // Cancel.
    virtual void OnReset();

private:
    friend class CPropertySheet;
    UINT m_captionId;
    CPropertySheet* m_sheet = nullptr;
    bool m_modified = false;
};
