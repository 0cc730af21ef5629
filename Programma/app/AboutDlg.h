#pragma once

#include "platform/widgets/Dialog.h"

// The About box: the program's title and version, and the forum as a link
// (blue, with the hand cursor) that opens in the browser.
class CAboutDlg : public CDialog {
public:
    explicit CAboutDlg(CWnd* parent = nullptr);

protected:
    bool OnInitDialog() override;

private:
    void OnForumLink();
};
