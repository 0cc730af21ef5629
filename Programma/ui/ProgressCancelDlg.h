#pragma once

#include "platform/widgets/ProgressOwner.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Dialog.h"
#include "platform/widgets/ProgressCtrl.h"

// The progress window of an operation that can be stopped: "Working...", a
// status text, a bar and a STOP button that sets the caller's cancel flag
// (Enter does the same). It is shown at once and lives as long as the
// object; the main window refuses input meanwhile. The operation's loop
// calls SetProgress and PumpPendingMessages between steps and checks
// GetCancelFlag before each.
class CProgressCancelDlg : public CDialog {
public:
    // Caption and text ids of 0 keep the template's. Without a cancel flag
    // the button is disabled and hidden.
    CProgressCancelDlg(int* cancelFlag, CWnd* parent = nullptr, UINT captionId = 0, UINT textId = 0);
    // Without a cancel flag the button is disabled but stays in view.
    CProgressCancelDlg(int* cancelFlag, const CString& caption, const CString& text, CWnd* parent = nullptr);
    ~CProgressCancelDlg() override;

    // The caller's cancel flag (0 without one).
    int GetCancelFlag() const { return m_cancelFlag ? *m_cancelFlag : 0; }
    void SetProgress(int position, int total);
    int GetPercent() const { return m_bar.GetPos(); }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    void Show(CWnd* parent, const CString* caption, const CString* text, bool hideButton);

    int* m_cancelFlag;
    CProgressOwner m_owner;
    CWnd m_text;
    CProgressCtrl m_bar;
    CButton m_stop;
};
