/*
 * Builds a wing's first panels from its general settings and moves the solid-wing settings to and
 * from an ini file. Panels are appended first, then given their stations, and only then get their
 * edge curves.
 */
#include "wing/project/Progetto.h"

#include "wing/model/StoredFields.h"

#include "core/IniFile.h"
#include "core/ProgramOptions.h"

#include <algorithm>

namespace {

// A wing tip shorter than this is dropped.
constexpr double kShortestWingTipMM = 1.0;

constexpr const char* kGeneralSection = "Gen";
constexpr const char* kSolidWingHolesPrefix = "Allegg";

// The solid-wing flags of section "Gen"; a missing or damaged one is 0.
template <class Project, class Visit>
void VisitSolidWingFlags(Project& p, Visit&& v)
{
    using StoredFields::Flag;
    // Reading and writing both pass through here, so keys and defaults cannot drift apart.
    v(Flag("ALA_A_TAVOLETTA").MissingAs(0), p.m_ALA_A_TAVOLETTA);
    v(Flag("HA_CURVANE").MissingAs(0), p.m_HA_CURVANE);
}

}  // namespace

CProgetto::CProgetto(const CString& name, bool fullLoad) : m_Name(name), m_FullLoad(fullLoad)
{
    m_Pannelli.SetProject(this);
}

int CProgetto::CreateInitialPanels()
{
    if (m_Pannelli.GetSize() > 0)
        return 1;
    // Written as a negated >= so that a NaN length drops the tip too; the project's own flag is
    // cleared.
    if (m_WING_TIP && !(m_LunghezzaWingTipMM >= kShortestWingTipMM))
        m_WING_TIP = 0;
    const double tip = m_WING_TIP ? m_LunghezzaWingTipMM : 0.0;
    const int n = std::max(1, m_NumPannelli);
    // The tip comes out of the total: 1000 mm with a 100 mm tip and 3 panels gives 300 mm each.
    const double length = (m_LunghezzaMM - tip) / n;
    for (int k = 1; k <= n; ++k) {
        const double f = double(k) / n;
        // The chord left at f is root * (1 - f * f / 2). With a 250 mm root and two panels, the
        // first ends at 20.8 and 239.6 (chord 218.75), the second at 83.3 and 208.3 (chord 125).
        const double yTE = m_CordaRootMM * f * f / 3.0;
        AppendPanel(length, false, yTE, m_CordaRootMM - yTE / 2.0);
    }
    if (m_WING_TIP)
        AppendPanel(tip, true, 0.0, 0.0);
    // Must precede the straightening, which reads stations and start positions that AppendPanel
    // leaves unset.
    m_Pannelli.UpdateStations(true);
    StraightenOutlines();
    return 1;
}

void CProgetto::AppendPanel(double length, bool wingTip, double yTEFine, double yLEFine)
{
    CPannello* panel = m_Pannelli.AddNew();
    panel->m_LunghezzaMM = length;
    panel->m_IS_WINGTIP = wingTip ? 1 : 0;
    panel->m_yTEFineMM = yTEFine;
    panel->m_yLEFineMM = yLEFine;
}

void CProgetto::StraightenOutlines()
{
    for (int i = 0; i < m_Pannelli.GetSize(); ++i) {
        CPannello& panel = *m_Pannelli.GetAt(i);
        panel.m_CurvaTE.SetLine(CPoint2D(panel.m_RootStationMM, panel.m_yTEInizioMM),
                                CPoint2D(panel.m_TipStationMM, panel.m_yTEFineMM), CTLXCurve::kLine);
        // Runs tip to root, against the other edge, so both follow one sense round the panel.
        panel.m_CurvaLE.SetLine(CPoint2D(panel.m_TipStationMM, panel.m_yLEFineMM),
                                CPoint2D(panel.m_RootStationMM, panel.m_yLEInizioMM), CTLXCurve::kLine);
    }
}

void CProgetto::TakeOlderWingtipSettings(CIniFile& ini, const char*, double thicknessMM)
{
    m_ThicknessWingTipMM = thicknessMM;
    ini.WriteDouble("WingtipRibs", "ThicknessWingTipMM", thicknessMM);
}

int CProgetto::GetSectionPointCount() const
{
    return m_Pannelli.GetSectionPointCount(g_WingOptions.m_NumPuntiProfilo);
}

void CProgetto::ReadSolidWingSettings(CIniFile& ini)
{
    VisitSolidWingFlags(*this, StoredFields::Reader(ini, kGeneralSection));
    // Reset before the early return, so a project read again as not solid keeps no earlier
    // settings.
    m_MovablePartCut.ResetSettings();
    m_SolidWingHoles.Assign(CAlleggSettings{});
    m_SectionTemplates = CSectionTemplateSettings{};
    if (!m_ALA_A_TAVOLETTA)
        return;
    m_MovablePartCut.Read(ini);
    m_SolidWingHoles.Read(ini, CMovablePartCut::kSection, kSolidWingHolesPrefix);
    m_SectionTemplates.Read(ini);
}

void CProgetto::WriteSolidWingSettings(CIniFile& ini)
{
    VisitSolidWingFlags(*this, StoredFields::Writer(ini, kGeneralSection));
    // Otherwise only the flags are written.
    if (!m_ALA_A_TAVOLETTA)
        return;
    m_MovablePartCut.Write(ini);
    m_SolidWingHoles.Write(ini, CMovablePartCut::kSection, kSolidWingHolesPrefix);
    m_SectionTemplates.Write(ini);
}
