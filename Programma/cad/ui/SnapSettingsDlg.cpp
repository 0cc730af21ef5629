#include "cad/ui/SnapSettingsDlg.h"

#include "cad/ViewCad.h"
#include "platform/widgets/DataExchange.h"
#include "ui/SnapSettingsDlgIds.h"

namespace {

using namespace SnapSettingsDlgIds;

// In the order of the buttons.
constexpr std::array<UINT, 6> kIds = {kSnap, kGrid, kOrtho, kPolar, kOsnap, kSmart};

}  // namespace

CSnapSettingsDlg::CSnapSettingsDlg(CViewCad& view) : CDialog(kTemplate), m_view(view)
{
    for (std::size_t button = 0; button < kIds.size(); ++button)
        BindCommand(kIds[button], "CSnapSettingsDlg::OnToggle", [this, button] {
            Switch(button) = !Switch(button);
            UpdateButtons();
        });
}

bool& CSnapSettingsDlg::Switch(std::size_t button) const
{
    bool* switches[] = {&m_view.gridSnap,  &m_view.gridVisible,  &m_view.orthoSnap,
                        &m_view.polarSnap, &m_view.objectSnapOn, &m_view.smartPolarSnap};
    return *switches[button];
}

bool CSnapSettingsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    UpdateButtons();
    return true;
}

void CSnapSettingsDlg::DoDataExchange(CDataExchange* pDX)
{
    for (std::size_t button = 0; button < kIds.size(); ++button)
        DDX_Control(pDX, kIds[button], m_buttons[button]);
}

void CSnapSettingsDlg::UpdateButtons()
{
    if (!IsWindow())
        return;
    for (std::size_t button = 0; button < kIds.size(); ++button)
        m_buttons[button].SetCheck(Switch(button) ? 1 : 0);
}
