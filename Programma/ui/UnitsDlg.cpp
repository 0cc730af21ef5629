/*
 * Lets the user choose millimetres or inches through a radio group, working on its own copy of the
 * units.
 */
#include "ui/UnitsDlg.h"

#include "ui/UnitsDlgIds.h"
#include "platform/widgets/DataExchange.h"

CUnitsDlg::CUnitsDlg(const CDialUnitaMisura& units, CWnd* parent)
    : CContextDialog(UnitsDlgIds::kTemplate, parent), m_units(units)
{
}

bool CUnitsDlg::OnInitDialog()
{
    // Set before the base call so that the radio buttons start from the current unit.
    m_code = m_units.IsInches();
    CContextDialog::OnInitDialog();
    CenterWindow(GetParentWindow());
    return true;
}

void CUnitsDlg::DoDataExchange(CDataExchange* pDX) { DDX_Radio(pDX, UnitsDlgIds::kMm, m_code); }

void CUnitsDlg::OnOK()
{
    if (!UpdateData(true))
        return;
    // Any code but inches becomes millimetres, including the -1 of a group with nothing ticked.
    m_units.SetUnitCode(m_code == CDialUnitaMisura::unitInches ? CDialUnitaMisura::unitInches
                                                                : CDialUnitaMisura::unitMillimetres);
    m_units.SaveSetting();
    EndDialog(IDOK);
}
