/*
 * Gives a dialog page its caption, its modified mark and default answers to the sheet's events.
 * The page tells its sheet, when it has one, about changes and its own end.
 */
#include "platform/widgets/PropertyPage.h"

#include "platform/StringTable.h"
#include "platform/widgets/FormResource.h"
#include "platform/widgets/PropertySheet.h"

CPropertyPage::CPropertyPage(UINT templateId, UINT captionId) : CDialog(templateId), m_captionId(captionId) {}

CPropertyPage::~CPropertyPage()
{
    // Leaving the sheet here keeps it from holding a pointer to a destroyed page.
    if (m_sheet)
        m_sheet->RemovePage(*this);
}

CString CPropertyPage::GetCaption() const
{
    if (m_captionId != 0)
        return LoadResString(m_captionId);
    return IsWindow() ? GetWindowText() : FormTitle(FormKind::dialog, GetTemplateId());
}

void CPropertyPage::SetModified(bool changed)
{
    // The mark is set before the sheet updates its Apply button, so the sheet can see the new
    // state.
    m_modified = changed;
    if (m_sheet)
        m_sheet->UpdateApplyButton();
}

bool CPropertyPage::OnSetActive() { return true; }

bool CPropertyPage::OnKillActive() { return UpdateData(true); }

bool CPropertyPage::OnApply()
{
    SetModified(false);
    return true;
}

void CPropertyPage::OnReset() {}
