#pragma once

#include "platform/widgets/Button.h"
#include "platform/widgets/Dialog.h"

#include <array>

class CViewCad;

// The snap pane of the CAD frame's status bar: check buttons SNAP, GRID,
// ORTHO, POLAR, OSNAP and SMART, each toggling its switch of the view.
class CSnapSettingsDlg : public CDialog {
public:
    explicit CSnapSettingsDlg(CViewCad& view);

    // The check buttons from the view's switches.
    void UpdateButtons();

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    bool& Switch(std::size_t button) const;

    CViewCad& m_view;
    std::array<CButton, 6> m_buttons;
};
