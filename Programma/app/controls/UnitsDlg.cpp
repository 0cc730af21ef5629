/*
 * Lets the user pick the measuring unit: the current setting becomes a radio index, and OK turns
 * that index back into a unit code and saves it.
 */
#include "app/controls/UnitsDlg.h"

#include "core/DialUnitaMisura.h"
#include "platform/widgets/DataExchange.h"

namespace {

constexpr UINT kTemplate = 185;
constexpr UINT kMillimetres = 1298;

}  // namespace

CUnitsDlg::CUnitsDlg(CDialUnitaMisura& units, CWnd* parent) : CContextDialog(kTemplate, parent), m_units(units) {}

bool CUnitsDlg::OnInitDialog()
{
    // Set before the base call, whose data exchange checks the radio button from m_code.
    m_code = m_units.IsInches();
    CContextDialog::OnInitDialog();
    CenterWindow(GetParentWindow());
    return true;
}

void CUnitsDlg::DoDataExchange(CDataExchange* pDX) { DDX_Radio(pDX, kMillimetres, m_code); }

void CUnitsDlg::OnOK()
{
    if (!UpdateData(true))
        return;
    // Any index but the inches one, even -1 for no button checked, gives millimetres.
    m_units.SetUnitCode(m_code == CDialUnitaMisura::unitInches ? CDialUnitaMisura::unitInches
                                                                : CDialUnitaMisura::unitMillimetres);
    m_units.SaveSetting();
    EndDialog(IDOK);
}
