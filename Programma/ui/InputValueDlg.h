#pragma once

#include "ui/ContextDialog.h"
#include "ui/EditDouble.h"
#include "platform/widgets/Button.h"

// Asks the user for one number: up to three prompt lines, the number shown
// with the chosen decimals and read back on OK (no range check). Without
// cancelling allowed, Cancel is hidden and Escape does nothing.
class CInputValueDlg : public CContextDialog {
public:
    explicit CInputValueDlg(CWnd* parent = nullptr);

    CString m_strPrompt1;
    CString m_strPrompt2;
    CString m_strPrompt3;
    double m_dValue = 0;
    int m_nDecimals = 2;
    bool m_bCancelAllowed = true;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnCancel() override;

private:
    CEditDouble m_edit;
    CButton m_cancel;
};
