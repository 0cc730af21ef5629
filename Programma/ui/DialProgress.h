#pragma once

#include "platform/widgets/ProgressOwner.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Dialog.h"
#include "platform/widgets/ProgressCtrl.h"

#include <memory>

// A progress window with a bar, a percentage and a Cancel button, for a long
// operation on the user-interface thread (the drawings' DXF import). While
// it exists its owner refuses input. Each new position lets waiting events
// through, so the program stays responsive; Cancel only raises a flag the
// operation reads.
class CDialProgress : public CDialog {
public:
    // Caption string id 0 means "Loading in progress...".
    explicit CDialProgress(UINT captionId = 0, bool cancelEnabled = false);
    ~CDialProgress() override;

    // Shows the window over the top-level window of the parent (or the main
    // window); false (the owner given back) when it cannot be made.
    bool Create(CWnd* parent = nullptr);
    bool DestroyWindow() override;
    // The range of positions; the bar goes back to 0.
    void SetRange(int low, int high);
    // A new position from the operation: lets waiting events through, moves
    // the bar and shows the percentage. An empty range shows 0 %.
    void SetPosition(int position);
    bool IsCancelled() const { return m_cancelled != 0; }
    CString GetPercentText() const;
    int GetBarPosition() const { return m_bar.GetPos(); }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnCancel() override;

private:
    UINT m_captionId;
    int m_low = 0;
    int m_high = 100;
    int m_step = 10;
    int m_cancelled = 0;
    bool m_cancelEnabled;
    std::unique_ptr<CProgressOwner> m_owner;
    CButton m_cancel;
    CProgressCtrl m_bar;
    CWnd m_percent;
};
