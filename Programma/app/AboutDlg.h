#pragma once

#include "platform/widgets/Dialog.h"

// The About box: the program's title and version, and the forum as a link
// (blue, with the hand cursor) that opens in the browser.
class CAboutDlg : public CDialog {
public:
    static constexpr UINT kTemplate = 100;
    static constexpr UINT kVersion = 1750;
    static constexpr UINT kForumLink = 1752;

    explicit CAboutDlg(CWnd* parent = nullptr);

protected:
    bool OnInitDialog() override;

private:
    void OnForumLink();
};
