/*
 * Runs a row of toggle buttons from one table that ties each button to its picture, command, tip
 * and switch in the view. A click goes out as a command, and the button's state is then read back
 * from the view, which alone holds the switches. A timer, running from OnInitDialog to OnDestroy,
 * picks up changes made elsewhere.
 */
#include "cad/ui/SnapSettingsDlg.h"

#include "cad/ViewCad.h"
#include "cad/ui/CadWindowCommands.h"
#include "platform/widgets/DataExchange.h"
#include "ui/SnapSettingsDlgIds.h"

namespace {

using namespace SnapSettingsDlgIds;

struct BarButton {
    UINT id;
    UINT bitmap;
    UINT command;
    const char* toolTip;
    // A pointer to member lets Switch read any of the modes with one expression, whatever the
    // button.
    bool CViewCad::*flag;
};

constexpr COLORREF kBitmapKey = RgbColor(255, 0, 255);

// A row's position is the index into m_buttons and m_toolTips too, so rows and kButtons must
// change together.
constexpr std::array<BarButton, CSnapSettingsDlg::kButtons> kBar = {{
    {kSnap, 416, ID_CAD_GRID_SNAP, "Grid Snap", &CViewCad::gridSnap},
    {kGrid, 353, ID_CAD_SHOW_GRID, "Shows/hides Raster background", &CViewCad::gridVisible},
    {kOrtho, 417, ID_CAD_ORTHO_SNAP, "Ortho Snap", &CViewCad::orthoSnap},
    {kPolar, 418, ID_CAD_POLAR_SNAP, "Polar Snap", &CViewCad::polarSnap},
    {kOsnap, 420, ID_CAD_OBJECT_SNAP, "Enables Object snap", &CViewCad::objectSnapOn},
    {kSmart, 423, ID_CAD_SMART_POLAR_SNAP, "Smart Polar Snap!", &CViewCad::smartPolarSnap},
}};

}  // namespace

CSnapSettingsDlg::CSnapSettingsDlg(CViewCad& view, CWnd& commands)
    : CDialog(kTemplate), m_view(view), m_commands(commands)
{
    // The index is captured by value, as the handler runs long after the loop has ended.
    for (std::size_t button = 0; button < kButtons; ++button)
        BindCommand(kBar[button].id, "CSnapSettingsDlg::OnToggle", [this, button] { OnButton(button); });
}

bool CSnapSettingsDlg::Switch(std::size_t button) const { return m_view.*kBar[button].flag; }

bool CSnapSettingsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (std::size_t button = 0; button < kButtons; ++button) {
        CGradientButton& control = m_buttons[button];
        control.SetBitmap(kBar[button].bitmap, kBitmapKey);
        control.SetButtonStyle(CGradientButton::kCheckStyle);
        control.SetLayout(CGradientButton::kCaptionLeft);
        if (m_toolTips[button].Create(control) && m_toolTips[button].AddTool(kBar[button].toolTip))
            m_toolTips[button].Activate(true);
    }
    UpdateButtons();
    SetTimer(kFollowTimer, kFollowMilliseconds);
    return true;
}

void CSnapSettingsDlg::DoDataExchange(CDataExchange* pDX)
{
    for (std::size_t button = 0; button < kButtons; ++button)
        DDX_Control(pDX, kBar[button].id, m_buttons[button]);
}

void CSnapSettingsDlg::OnDestroy()
{
    KillTimer(kFollowTimer);
    CDialog::OnDestroy();
}

void CSnapSettingsDlg::OnButton(std::size_t button)
{
    m_commands.OnCmdMsg(kBar[button].command);
    // One command may move several switches, so all the buttons are read again, not just the
    // clicked one.
    UpdateButtons();
    m_commands.SetFocus();
}

void CSnapSettingsDlg::UpdateButtons()
{
    // A call before the window exists, or after it has gone, does nothing.
    if (!IsWindow())
        return;
    for (std::size_t button = 0; button < kButtons; ++button) {
        const bool on = Switch(button);
        m_buttons[button].SetCheck(on);
        m_buttons[button].SetTextColor(on ? kOnColor : kOffColor);
        m_buttons[button].Invalidate();
    }
}

void CSnapSettingsDlg::OnTimer(UINT id)
{
    if (id == kFollowTimer)
        FollowSwitches();
    else
        CDialog::OnTimer(id);
}

void CSnapSettingsDlg::FollowSwitches()
{
    for (std::size_t button = 0; button < kButtons; ++button) {
        // Only a button that differs from its switch is touched, so a tick with nothing changed
        // repaints nothing.
        if (m_buttons[button].GetCheck() == Switch(button))
            continue;
        m_buttons[button].SetCheck(Switch(button));
        m_buttons[button].Invalidate();
    }
}
