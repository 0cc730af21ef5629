/*
 * Runs a dialog for one number. The number bypasses the data exchange: OnInitDialog writes it to
 * the edit control and OnOK reads it back, so a cancelled dialog leaves m_dValue unchanged.
 */
#include "ui/InputValueDlg.h"

#include "ui/InputPrompts.h"
#include "ui/InputValueDlgIds.h"
#include "platform/widgets/DataExchange.h"

CInputValueDlg::CInputValueDlg(CWnd* parent) : CContextDialog(InputValueDlgIds::kTemplate, parent) {}

bool CInputValueDlg::OnInitDialog()
{
    // Comes first, because the lines below use controls that the exchange attaches.
    CContextDialog::OnInitDialog();
    CenterWindow();
    m_edit.SetValue(m_dValue, m_nDecimals);
    if (!m_bCancelAllowed)
        m_cancel.ShowWindow(SW_HIDE);
    return true;
}

void CInputValueDlg::DoDataExchange(CDataExchange* pDX)
{
    using namespace InputValueDlgIds;
    ExchangePrompts(pDX, {kPrompt1, kPrompt2, kPrompt3}, m_strPrompt1, m_strPrompt2, m_strPrompt3);
    DDX_Control(pDX, kValue, m_edit);
    DDX_Control(pDX, kCancel, m_cancel);
}

void CInputValueDlg::OnOK()
{
    m_dValue = m_edit.GetValue();
    CContextDialog::OnOK();
}

void CInputValueDlg::OnCancel()
{
    if (m_bCancelAllowed)
        CContextDialog::OnCancel();
}
