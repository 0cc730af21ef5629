/*
 * Asks for one number in an edit control and writes it back to m_dValue only on OK, so a cancelled
 * dialog leaves the caller's value as it was.
 */
#include "app/controls/InputValueDlg.h"

#include "app/controls/InputPrompts.h"
#include "platform/widgets/DataExchange.h"

CInputValueDlg::CInputValueDlg(CWnd* parent) : CContextDialog(219, parent) {}

bool CInputValueDlg::OnInitDialog()
{
    CContextDialog::OnInitDialog();
    CenterWindow();
    m_edit.SetValue(m_dValue, m_nDecimals);
    if (!m_bCancelAllowed)
        m_cancel.ShowWindow(SW_HIDE);
    return true;
}

void CInputValueDlg::DoDataExchange(CDataExchange* pDX)
{
    ExchangePrompts(pDX, m_strPrompt1, m_strPrompt2, m_strPrompt3);
    DDX_Control(pDX, kInputField, m_edit);
    DDX_Control(pDX, IDCANCEL, m_cancel);
}

void CInputValueDlg::OnOK()
{
    m_dValue = m_edit.GetValue();
    CContextDialog::OnOK();
}

void CInputValueDlg::OnCancel()
{
    // Esc arrives here as well as the button, so hiding the button alone would not keep the dialog
    // open.
    if (m_bCancelAllowed)
        CContextDialog::OnCancel();
}
