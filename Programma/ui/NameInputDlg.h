#pragma once

#include "ui/ContextDialog.h"
#include "platform/widgets/Button.h"

// Asks the user for a name: up to three prompt lines and the starting text,
// read back on OK. Without cancelling allowed, Cancel is hidden and Escape
// does nothing.
class CNameInputDlg : public CContextDialog {
public:
    explicit CNameInputDlg(CWnd* parent = nullptr);

    CString m_strPrompt1;
    CString m_strPrompt2;
    CString m_strPrompt3;
    CString m_strName;
    bool m_bCancelAllowed = true;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnCancel() override;

private:
    CWnd m_edit;
    CButton m_cancel;
};
