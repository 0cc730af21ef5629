/*
 * Shows one airfoil's texts and outline. The constructor loads the airfoil and Describe turns it
 * into strings, which DoDataExchange hands to the controls; OnPaint draws from the same loaded
 * copy, so the database is needed only during construction.
 */
#include "airfoils/ui/DialAirfoilInfo.h"

#include "airfoils/ui/AirfoilOutline.h"
#include "airfoils/ui/DialAirfoilInfoIds.h"

#include "ui/WindowHelpers.h"

#include "platform/widgets/DataExchange.h"
#include "platform/widgets/PaintDC.h"

namespace {

constexpr int kInset = 10;

}  // namespace

CDialAirfoilInfo::CDialAirfoilInfo(const CString& name, IDatabase& database, CWnd* parent)
    : CDialog(DialAirfoilInfoIds::kTemplate, parent)
{
    // Loading here lets a caller ask IsLoaded before DoModal. On failure the texts stay empty and
    // OnPaint leaves the frame white.
    m_loaded = m_airfoil.LoadByName(name, false, database) == 1;
    if (m_loaded)
        Describe();
}

void CDialAirfoilInfo::Describe()
{
    const CProfilo& a = m_airfoil;
    m_name = a.m_name;
    m_note = a.m_note;
    // The values are already percentages and %% prints the sign: 12 and 30 give "Max thickness
    // 12.00% at 30.0% of the chord".
    m_lines[0] = CString::Formatted("Max thickness %.2f%% at %.1f%% of the chord", a.m_maxThickness, a.m_maxThicknessPos);
    m_lines[1] = CString::Formatted("Max camber %.2f%% at %.1f%% of the chord", a.m_maxCamber, a.m_maxCamberPos);
    m_lines[2] = CString::Formatted("Leading edge radius %.4lf%%", a.EstimateLERadius());
    m_lines[3] = CString::Formatted("Trailing edge thickness %.4lf%%", a.GetTEThickness());
    m_lines[4] = CString::Formatted("%i coordinates on the upper surface", a.m_upper.GetSize());
    m_lines[5] = CString::Formatted("%i coordinates on the lower surface", a.m_lower.GetSize());
}

bool CDialAirfoilInfo::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetStaticsNoWrap(*this);
    CenterWindow();
    return true;
}

void CDialAirfoilInfo::DoDataExchange(CDataExchange* pDX)
{
    using namespace DialAirfoilInfoIds;
    // The order must match the indices Describe fills, since control i shows m_lines[i].
    const UINT lineIds[] = {kThicknessLine, kCamberLine, kRadiusLine, kTrailingEdgeLine, kUpperCountLine,
                            kLowerCountLine};
    for (int i = 0; i < 6; ++i)
        DDX_Text(pDX, lineIds[i], m_lines[i]);
    DDX_Text(pDX, kName, m_name);
    DDX_Text(pDX, kNote, m_note);
}

void CDialAirfoilInfo::OnPaint()
{
    CPaintDC dc(this);
    const CRect frame = ChildRectInClient(*this, DialAirfoilInfoIds::kDrawing);
    dc.FillSolidRect(frame, RgbColor(255, 255, 255));
    if (m_loaded)
        DrawAirfoilOutline(dc, m_airfoil, frame, kInset);
}
