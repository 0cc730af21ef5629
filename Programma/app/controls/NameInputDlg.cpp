/*
 * Asks for one line of text, starting from m_strName and replacing it only on OK; the prompts and
 * control ids are the shared ones.
 */
#include "app/controls/NameInputDlg.h"

#include "app/controls/InputPrompts.h"
#include "platform/widgets/DataExchange.h"

CNameInputDlg::CNameInputDlg(CWnd* parent) : CContextDialog(598, parent) {}

bool CNameInputDlg::OnInitDialog()
{
    CContextDialog::OnInitDialog();
    CenterWindow();
    m_edit.SetWindowText(m_strName);
    if (!m_bCancelAllowed)
        m_cancel.ShowWindow(SW_HIDE);
    return true;
}

void CNameInputDlg::DoDataExchange(CDataExchange* pDX)
{
    ExchangePrompts(pDX, m_strPrompt1, m_strPrompt2, m_strPrompt3);
    DDX_Control(pDX, kInputField, m_edit);
    DDX_Control(pDX, IDCANCEL, m_cancel);
}

void CNameInputDlg::OnOK()
{
    // Taken over as typed: an empty name or one with blanks is accepted, so the caller has to
    // check it.
    m_strName = m_edit.GetWindowText();
    CContextDialog::OnOK();
}

void CNameInputDlg::OnCancel()
{
    if (m_bCancelAllowed)
        CContextDialog::OnCancel();
}
