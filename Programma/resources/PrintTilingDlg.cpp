/*
 * Moves the tiling settings between the settings file, the dialog's controls and the program's
 * global copy. The constructor loads them, OnInitDialog shows them, and OnOK alone writes back, so
 * closing the dialog another way leaves file and global as they were.
 */
#include "resources/PrintTilingDlg.h"

#include "resources/PrintTilingDlgIds.h"

#include "core/DialUnitaMisura.h"
#include "core/Globals.h"
#include "platform/widgets/DataExchange.h"

#include <cmath>

namespace {

constexpr int kDecimals = 3;

// An overlap the tiling cannot use keeps the value shown before.
double OverlapOr(double entered, double previous)
{
    // Zero is accepted. With 10 shown before, an entry of -2, NaN or infinity gives 10 again.
    return std::isfinite(entered) && entered >= 0.0 ? entered : previous;
}

}  // namespace

CPrintTilingDlg::CPrintTilingDlg(CWnd* parent) : CContextDialog(PrintTilingDlgIds::kTemplate, parent)
{
    m_settings.Load();
}

bool CPrintTilingDlg::OnInitDialog()
{
    // Set before the base call, since MFC's OnInitDialog runs the first data exchange. That
    // exchange also attaches the two overlap edits, so their SetValue calls come after it.
    m_fanfold = m_settings.m_FoglioContinuo != 0 ? 1 : 0;
    CContextDialog::OnInitDialog();
    CenterWindow(GetParentWindow());
    const CString symbol = g_UnitsOfMeasure ? g_UnitsOfMeasure->GetLengthUnitSymbol() : CString("mm");
    for (UINT id : {PrintTilingDlgIds::kHorizontalUnit, PrintTilingDlgIds::kVerticalUnit})
        if (CWnd* label = GetDlgItem(id))
            label->SetWindowText(symbol);
    m_overlapX.SetValue(m_settings.m_SovrappX, kDecimals, false);
    m_overlapY.SetValue(m_settings.m_SovrappY, kDecimals, false);
    return true;
}

void CPrintTilingDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Check(pDX, PrintTilingDlgIds::kFanfold, m_fanfold);
    DDX_Control(pDX, PrintTilingDlgIds::kHorizontal, m_overlapX);
    DDX_Control(pDX, PrintTilingDlgIds::kVertical, m_overlapY);
}

void CPrintTilingDlg::OnOK()
{
    if (!UpdateData(true))
        return;
    // A check box can also report 2, the indeterminate state, which counts as off here.
    m_settings.m_FoglioContinuo = m_fanfold == 1 ? 1 : 0;
    m_settings.m_SovrappX = OverlapOr(m_overlapX.GetValue(false), m_settings.m_SovrappX);
    m_settings.m_SovrappY = OverlapOr(m_overlapY.GetValue(false), m_settings.m_SovrappY);
    m_settings.Save();
    g_TilingSettings = m_settings;
    EndDialog(IDOK);
}
