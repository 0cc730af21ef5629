#pragma once

#include "platform/widgets/Dialog.h"

// Asks for the user-interface language; the code is the index chosen in the
// list (0 Italian ... 5 Portuguese), English to begin with.
class CLanguageDlg : public CDialog {
public:
    explicit CLanguageDlg(CWnd* parent = nullptr);

    int m_code = 1;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
