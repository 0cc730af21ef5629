#pragma once

#include "platform/widgets/ProgressOwner.h"
#include "platform/widgets/Dialog.h"
#include "platform/widgets/ProgressCtrl.h"
#include "platform/widgets/WaitCursor.h"
#include "platform/widgets/WinApp.h"

#include <memory>

// A small progress window (a status text and a bar, no buttons) shown at
// once and for as long as the object lives, while a long operation runs on
// the user-interface thread. The main window refuses input meanwhile. From
// the first SetProgress on, the program shows one wait cursor, which goes
// with the window.
class CProgressDlg : public CDialog {
public:
    // A text id of 0 keeps the template's status text.
    explicit CProgressDlg(UINT textId, CWnd* parent = nullptr);
    explicit CProgressDlg(const CString& text, CWnd* parent = nullptr);
    ~CProgressDlg() override;

    // Shows position / total as a percentage, repaints the text and gives
    // the program its idle time.
    void SetProgress(int position, int total);
    int GetPercent() const { return m_bar.GetPos(); }

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void Show(const CString* text, CWnd* parent);

    CProgressOwner m_owner;
    CWnd m_text;
    CProgressCtrl m_bar;
    std::unique_ptr<CWaitCursor> m_wait;
};

