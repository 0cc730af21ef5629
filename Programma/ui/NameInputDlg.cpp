#include "ui/NameInputDlg.h"

#include "ui/InputPrompts.h"
#include "ui/NameInputDlgIds.h"
#include "platform/widgets/DataExchange.h"

CNameInputDlg::CNameInputDlg(CWnd* parent) : CContextDialog(NameInputDlgIds::kTemplate, parent) {}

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
    using namespace NameInputDlgIds;
    ExchangePrompts(pDX, {kPrompt1, kPrompt2, kPrompt3}, m_strPrompt1, m_strPrompt2, m_strPrompt3);
    DDX_Control(pDX, kValue, m_edit);
    DDX_Control(pDX, kCancel, m_cancel);
}

void CNameInputDlg::OnOK()
{
    m_strName = m_edit.GetWindowText();
    CContextDialog::OnOK();
}

void CNameInputDlg::OnCancel()
{
    if (m_bCancelAllowed)
        CContextDialog::OnCancel();
}
