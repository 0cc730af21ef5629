#pragma once

#include "ui/GradientButton.h"

#include "platform/widgets/Dialog.h"
#include "platform/widgets/ToolTipCtrl.h"

#include <array>
#include <cstddef>

class CViewCad;

// The snap toggle bar of the CAD frame's status bar: SNAP, GRID, ORTHO,
// POLAR, OSNAP and SMART, pressed with blue text while the view's switch is
// on. A click runs the view's own command for the mode, so the view's rules
// between the modes hold, and gives the keyboard back to the view; the bar
// follows switches changed anywhere else.
class CSnapSettingsDlg : public CDialog {
public:
    // commands: the window that runs the view's commands.
    CSnapSettingsDlg(CViewCad& view, CWnd& commands);

    // Every button's state and text colour from the view's switches.
    void UpdateButtons();

    static constexpr std::size_t kButtons = 6;
    static constexpr COLORREF kOnColor = RgbColor(0, 0, 255);
    static constexpr COLORREF kOffColor = RgbColor(0, 0, 0);
    static constexpr UINT kFollowTimer = 1;
    static constexpr UINT kFollowMilliseconds = 100;

    const CGradientButton& GetButton(std::size_t button) const { return m_buttons[button]; }
    CString GetToolTip(std::size_t button) const { return m_toolTips[button].GetTipText(); }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnTimer(UINT id) override;
    void OnDestroy() override;

private:
    bool Switch(std::size_t button) const;
    void OnButton(std::size_t button);
    // The pressed states alone, as the switches are.
    void FollowSwitches();

    CViewCad& m_view;
    CWnd& m_commands;
    std::array<CGradientButton, kButtons> m_buttons;
    std::array<CToolTipCtrl, kButtons> m_toolTips;
};
