/*
 * Copies one panel list into another, either whole or one group of settings at a time. CopyFrom
 * empties the target and rebuilds it, passing each new panel with its source to CopySnapshot. The
 * narrower copies keep the target's panels and pair them with the source's by index, so each first
 * asks MatchCount whether the lists line up and does nothing when they don't.
 */
#include "wing/model/Pannelli.h"

namespace {

// The stored planform, airfoils and rib placement; the dihedral and
// solid-wing settings, derived geometry and sections are left out.
void CopySnapshot(CPannello& to, const CPannello& from)
{
    to.m_Id = from.m_Id;
    to.m_LunghezzaMM = from.m_LunghezzaMM;
    to.m_IS_WINGTIP = from.m_IS_WINGTIP;
    to.m_yTEFineMM = from.m_yTEFineMM;
    to.m_yLEFineMM = from.m_yLEFineMM;
    to.m_CurvaTE.CopyFrom(from.m_CurvaTE);
    to.m_CurvaLE.CopyFrom(from.m_CurvaLE);
    to.m_ProfiloInizio = from.m_ProfiloInizio;
    to.m_ProfiloFine = from.m_ProfiloFine;
    to.m_SpessoreInizioTE = from.m_SpessoreInizioTE;
    to.m_SpessoreFineTE = from.m_SpessoreFineTE;
    to.m_PanelThicknessTransition = from.m_PanelThicknessTransition;
    to.m_DiedroTipo = from.m_DiedroTipo;
    // The applied angle and elevation go across, while m_DiedroAngolo and m_DiedroElevazioneMM
    // keep the target's own values.
    to.m_DiedroAngoloApplicato = from.m_DiedroAngoloApplicato;
    to.m_DiedroElevazioneApplicataMM = from.m_DiedroElevazioneApplicataMM;
    to.m_WashoutTipoInizio = from.m_WashoutTipoInizio;
    to.m_WashoutAngoloInizio = from.m_WashoutAngoloInizio;
    to.m_WashoutTipoFine = from.m_WashoutTipoFine;
    to.m_WashoutAngoloFine = from.m_WashoutAngoloFine;
    to.m_WashoutTransition = from.m_WashoutTransition;
    // The tab settings but the three that only the tab page itself sets.
    const int32_t halfRibs = to.m_BT_APPLICA_AD_HALF_RIBS;
    const int32_t angledRibs = to.m_BT_APPLICA_A_VERT_ANGLED_RIBS;
    const int32_t ignoreWashout = to.m_BT_IGNORE_WASHOUT_IF_POSSIBLE;
    // This call overwrites the three flags as well, so they are saved before it and put back after
    // it.
    to.CopyBuildingTabSettings(from);
    to.m_BT_APPLICA_AD_HALF_RIBS = halfRibs;
    to.m_BT_APPLICA_A_VERT_ANGLED_RIBS = angledRibs;
    to.m_BT_IGNORE_WASHOUT_IF_POSSIBLE = ignoreWashout;
    to.m_Centine.CopyPlacementFrom(from.m_Centine);
    to.m_CentineAngled.CopyFrom(from.m_CentineAngled);
}

} // namespace

void CPannelli::CopyFrom(const CPannelli& other)
{
    // RemoveAll below would empty the source too if both were the same list.
    if (&other == this)
        return;
    RemoveAll();
    m_pProject = other.m_pProject;
    for (int i = 0; i < other.GetSize(); ++i)
        CopySnapshot(*AddNew(), *other.GetAt(i));
}

// An empty list first gets as many new panels as the other has, so settings can be copied into it.
// A list that already has panels is never resized: 3 against 4 gives false and changes nothing.
// The list itself as source also gives false.
bool CPannelli::MatchCount(const CPannelli& other)
{
    if (GetSize() == 0) {
        for (int i = 0; i < other.GetSize(); ++i)
            AddNew();
    }
    return GetSize() == other.GetSize() && &other != this;
}

void CPannelli::CopyRibPlacementFrom(const CPannelli& other)
{
    if (!MatchCount(other))
        return;
    for (int i = 0; i < GetSize(); ++i)
        GetAt(i)->m_Centine.CopyPlacementFrom(other.GetAt(i)->m_Centine);
}

void CPannelli::CopyAngledRibsFrom(const CPannelli& other)
{
    if (!MatchCount(other))
        return;
    for (int i = 0; i < GetSize(); ++i)
        GetAt(i)->m_CentineAngled.CopyFrom(other.GetAt(i)->m_CentineAngled);
}

void CPannelli::CopyRibHoleSettingsFrom(const CPannelli& other)
{
    if (!MatchCount(other))
        return;
    for (int i = 0; i < GetSize(); ++i)
        GetAt(i)->m_Centine.CopyHoleSettingsFrom(other.GetAt(i)->m_Centine);
}

void CPannelli::CopyAngledRibHoleSettingsFrom(const CPannelli& other)
{
    if (!MatchCount(other))
        return;
    for (int i = 0; i < GetSize(); ++i)
        GetAt(i)->m_CentineAngled.CopyHoleSettingsFrom(other.GetAt(i)->m_CentineAngled);
}

// Unlike the snapshot, this takes the panel's tab settings whole, including the three flags
// CopySnapshot holds back, and then the ribs' own tab data.
void CPannelli::CopyBuildingTabsFrom(const CPannelli& other)
{
    if (!MatchCount(other))
        return;
    m_BT_APPLIED_TO_ALL_PANELS = other.m_BT_APPLIED_TO_ALL_PANELS;
    for (int i = 0; i < GetSize(); ++i) {
        GetAt(i)->CopyBuildingTabSettings(*other.GetAt(i));
        GetAt(i)->m_Centine.CopyBuildingTabsFrom(other.GetAt(i)->m_Centine);
    }
}
