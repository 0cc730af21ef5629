// The airfoil pass's steps for one panel: its end sections, and the frame
// that places them in the wing.
#include "wing/model/Pannello.h"

#include "wing/model/Pannelli.h"
#include "wing/model/WingProject.h"

#include "drawing/entities/CurvePointAtX.h"

#include "core/BoundingBox.h"
#include "core/ProgramOptions.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kZero = 1e-7;

// With no points this returns -1e30, and LowestY returns 1e30, so a caller needs filled sections
// for a meaningful difference.
double HighestY(const CPointArray& points)
{
    double y = -1e30;
    for (int i = 0; i < points.GetSize(); ++i)
        y = std::max(y, points.GetAt(i)->y);
    return y;
}

double LowestY(const CPointArray& points)
{
    double y = 1e30;
    for (int i = 0; i < points.GetSize(); ++i)
        y = std::min(y, points.GetAt(i)->y);
    return y;
}

} // namespace

// Panels must be handled from the root outwards, because each one after the first takes its root
// section from the tip section of the one before. A 0 can still leave one of the two sections
// loaded, and InterpolateEndSections works from what is there.
int CPannello::ApplyAirfoils(int panelIndex)
{
    m_RootSection.ResetGeometry();
    m_TipSection.ResetGeometry();
    for (int i = 0; i < m_Centine.GetSize(); ++i) {
        m_Centine.GetAt(i)->m_Section.ResetGeometry();
        m_Centine.GetAt(i)->m_Section.SetPanel(this);
    }
    if (!m_pOwner)
        return 0;
    int root = 0;
    if (panelIndex == 0)
        root = m_RootSection.LoadAirfoil(m_ProfiloInizio, m_RootChordMM, 0.0);
    else if (const CPannello* previous = m_pOwner->GetItem(panelIndex - 1))
        root = m_RootSection.AssignFrom(previous->m_TipSection);
    if (IsWingTip())
        return 1;
    double chord = m_TipChordMM;
    double fraction = 1.0;
    const double least = g_WingOptions.m_PannelloMinimalChordMM;
    // A tip that narrows almost to a point can't carry a section, so the last rib stands in for
    // it, with its own position as the fraction. With a least chord of 20 and a tip chord of 0, a
    // last rib from (90, 40) to (90, 5) gives a chord of 35.
    if (chord < least) {
        if (m_Centine.GetSize() == 0)
            return 0;
        const CCentina& last = *m_Centine.GetAt(m_Centine.GetSize() - 1);
        chord = std::hypot(last.m_LEPoint.x - last.m_TEPoint.x, last.m_LEPoint.y - last.m_TEPoint.y);
        fraction = last.m_PosizioneDefPerc;
        // Written as a negation so that a chord that is not a number is refused as well.
        if (!(chord >= least))
            return 0;
    }
    const int tip = m_TipSection.LoadAirfoil(m_ProfiloFine, chord, fraction);
    return root && tip ? 1 : 0;
}

// Also relies on going from the root outwards, since a section filled here serves the next panel.
// With airfoils only at the root of panel 0 and the tip of panel 2, panel 0's tip is interpolated
// between those two. Panel 1 then takes that tip as its root and interpolates its own tip towards
// panel 2's.
int CPannello::InterpolateEndSections(int panelIndex)
{
    if (IsWingTip())
        return 1;
    const CPannelli* panels = m_pOwner;
    // The first root and the last ribbed tip must be loaded, so that a gap between them has a
    // section on both sides.
    if (!panels || panels->GetSize() == 0 || !panels->GetAt(0)->m_RootSection.m_Loaded)
        return 0;
    const CPannello* lastRibbed = panels->GetLastRibbedPanel();
    if (!lastRibbed || !lastRibbed->m_TipSection.m_Loaded)
        return 0;
    if (!m_RootSection.m_Loaded) {
        const CPannello* previous = panelIndex > 0 ? panels->GetItem(panelIndex - 1) : nullptr;
        if (!previous || !previous->m_TipSection.m_Loaded)
            return 0;
        m_RootSection.AssignFrom(previous->m_TipSection);
        if (!m_RootSection.m_Loaded)
            return 0;
    }
    if (m_TipSection.m_Loaded)
        return 1;
    const CRibSection* before = nullptr;
    // The panel's own root is loaded by now, so the search normally ends at its first step. Its
    // own tip is excluded, being the section sought.
    for (int k = std::min(panelIndex, panels->GetSize() - 1); k >= 0 && !before; --k) {
        const CPannello& panel = *panels->GetAt(k);
        if (panel.m_RootSection.m_Loaded)
            before = &panel.m_RootSection;
        else if (k < panelIndex && panel.m_TipSection.m_Loaded)
            before = &panel.m_TipSection;
    }
    const CRibSection* after = nullptr;
    // Going outwards, a panel's root is nearer than its tip and is tried first.
    for (int k = panelIndex + 1; k <= panels->GetLastRibbedIndex() && !after; ++k) {
        const CPannello& panel = *panels->GetAt(k);
        if (panel.m_RootSection.m_Loaded)
            after = &panel.m_RootSection;
        else if (panel.m_TipSection.m_Loaded)
            after = &panel.m_TipSection;
    }
    if (!before || !after)
        return 0;
    // A failed interpolation leaves the tip unloaded: that is a failure of
    // the step, not a success.
    return m_TipSection.InterpolateSections(*before, *after);
}

int CPannello::ComputeWingtipFrame(int panelIndex)
{
    const CPannello* previous = panelIndex > 0 && m_pOwner ? m_pOwner->GetItem(panelIndex - 1) : nullptr;
    m_InvCosDiedro = 1.0;
    m_TrueLengthMM = m_LunghezzaMM;
    m_TrueRootSpanMM = previous ? previous->m_TrueTipSpanMM : m_RootStationMM;
    m_TrueTipSpanMM = m_TipStationMM;
    m_DiedroElevazioneApplicataMM = m_DiedroElevazioneMM;
    if (m_DiedroTipo == 0) {
        m_DiedroElevazioneApplicataMM = m_DiedroElevazioneMM = std::tan(m_DiedroAngoloApplicato) * m_LunghezzaMM;
    } else if (m_DiedroTipo == 1) {
        m_DiedroAngoloApplicato = m_DiedroAngolo = std::atan2(m_DiedroElevazioneApplicataMM, m_LunghezzaMM);
    }
    m_InvCosDiedro = 1.0 / std::cos(m_DiedroAngoloApplicato);
    m_TrueLengthMM = m_InvCosDiedro * m_LunghezzaMM;
    m_TrueTipSpanMM = m_TrueRootSpanMM + m_TrueLengthMM;
    // The tip continues the joint, so its root section takes over the washout axis, base height
    // and washout of the section it meets.
    if (previous) {
        m_RootSection.m_RefPoint = previous->m_TipSection.m_RefPoint;
        m_RootSection.m_BaseY = previous->m_TipSection.m_BaseY;
        m_RootSection.m_WashoutAngolo = previous->m_TipSection.m_WashoutAngolo;
    }
    BuildSolidWingPlanform(panelIndex);
    return 1;
}

// Keeps angle and elevation in step: the one chosen by m_DiedroTipo is the input and the other is
// derived from it. An angle of 0.1 rad over 200 mm gives an elevation of 20.07 mm.
void CPannello::ApplyDihedralSetting()
{
    const double length = m_LunghezzaMM;
    if (m_DiedroApplicatoA == 0) {
        m_DiedroAngoloApplicato = m_DiedroAngolo;
        m_DiedroElevazioneApplicataMM = m_DiedroElevazioneMM;
        if (m_DiedroTipo == 0)
            m_DiedroElevazioneApplicataMM = m_DiedroElevazioneMM = std::tan(m_DiedroAngoloApplicato) * length;
        else if (m_DiedroTipo == 1)
            m_DiedroAngoloApplicato = m_DiedroAngolo = std::atan2(m_DiedroElevazioneApplicataMM, length);
        return;
    }
    if (m_DiedroApplicatoA != 1 && m_DiedroApplicatoA != 2)
        return;
    // Measured against the line through the sections' highest (lowest)
    // points.
    const bool highest = m_DiedroApplicatoA == 1;
    // h is how far the reference line itself rises from root to tip, and it must come off the
    // setting to leave the rise of the reference plane. With a length of 100, h = 5 and a set
    // elevation of 15, the applied elevation is 10, the applied angle 0.0997 and the set angle
    // 0.0997 + 0.0500 = 0.1496.
    const double h = highest ? HighestY(m_TipSection.m_UpperPoints) - HighestY(m_RootSection.m_UpperPoints)
                             : LowestY(m_TipSection.m_LowerPoints) - LowestY(m_RootSection.m_LowerPoints);
    const double reference = std::atan2(h, length);
    if (m_DiedroTipo == 0) {
        m_DiedroAngoloApplicato = m_DiedroAngolo - reference;
        m_DiedroElevazioneApplicataMM = std::tan(m_DiedroAngoloApplicato) * length;
        m_DiedroElevazioneMM = m_DiedroElevazioneApplicataMM + h;
    } else if (m_DiedroTipo == 1) {
        m_DiedroElevazioneApplicataMM = m_DiedroElevazioneMM - h;
        m_DiedroAngoloApplicato = std::atan2(m_DiedroElevazioneApplicataMM, length);
        m_DiedroAngolo = m_DiedroAngoloApplicato + reference;
    }
}

// Needs the end sections' chords, stations and points, and the finished frame of the previous
// panel, whose tip base height, washout and developed span start this one. A return of 0 can leave
// the frame partly updated.
int CPannello::ComputeFrame(int panelIndex)
{
    if (IsWingTip())
        return ComputeWingtipFrame(panelIndex);
    if (!m_pOwner)
        return 0;
    const CPannello* previous = panelIndex > 0 ? m_pOwner->GetItem(panelIndex - 1) : nullptr;
    m_RootSection.m_TEThicknessMM = m_SpessoreInizioTE;
    m_TipSection.m_TEThicknessMM = m_SpessoreFineTE;
    for (CRibSection* section : {&m_RootSection, &m_TipSection}) {
        section->m_RefPoint = CPoint2D(GetWashoutApplicationPerc() * section->m_ChordMM, 0.0);
        CPoint2D le;
        // The section's station counts from the panel's root, while the edge curve lies at wing
        // stations, hence the sum.
        if (!GetCurvePointAtX(m_RootStationMM + section->m_StationMM, m_CurvaLE, le))
            return 0;
        section->m_LEPlanformY = le.y;
    }
    m_RootSection.m_BaseY = previous ? previous->m_TipSection.m_BaseY : 0.0;
    // Type 1 continues the previous panel's tip washout, so it fails on the first panel; other
    // types use the panel's own angle.
    if (m_WashoutTipoInizio == 1) {
        if (!previous)
            return 0;
        m_RootSection.m_WashoutAngolo = previous->m_TipSection.m_WashoutAngolo;
    } else {
        m_RootSection.m_WashoutAngolo = m_WashoutAngoloInizio;
    }
    if (m_WashoutTipoFine == 1) {
        double angle = 0.0;
        if (!m_pOwner->InterpolateTipWashout(panelIndex, angle))
            return 0;
        m_TipSection.m_WashoutAngolo = angle;
    } else {
        m_TipSection.m_WashoutAngolo = m_WashoutAngoloFine;
    }
    if (m_DiedroTipo == 2)
        m_DiedroTipo = 0;
    // Must come before the lines below, which all build on the applied angle and elevation.
    ApplyDihedralSetting();
    m_RootSection.m_PlaneAngle = m_DiedroAngoloApplicato;
    m_TipSection.m_BaseY = m_RootSection.m_BaseY + m_DiedroElevazioneApplicataMM;
    m_TipSection.m_PlaneAngle = m_DiedroAngoloApplicato;
    m_InvCosDiedro = 1.0 / std::cos(m_DiedroAngoloApplicato);
    m_TrueLengthMM = m_InvCosDiedro * m_LunghezzaMM;
    m_TrueRootSpanMM = previous ? previous->m_TrueTipSpanMM : 0.0;
    m_TrueTipSpanMM = m_TrueRootSpanMM + m_TrueLengthMM;
    // Last, because it reads the developed length and spans set just above.
    BuildSolidWingPlanform(panelIndex);
    return 1;
}

void CPannello::BuildSolidWingPlanform(int panelIndex)
{
    m_SolidWingPlanform.CopyFrom(m_PlanformOutline);
    const IWingProject* project = GetProject();
    if (!project || !project->IsAlaATavoletta() || !m_pOwner)
        return;
    const CPannelli& panels = *m_pOwner;
    const double g = project->GetDistanzaFraSemialiMM();
    const double t = project->GetWingtipThicknessMM();
    double rootBevel = 0.0;
    // Each plate takes half the angle between the two at a joint: 0.1 rad beside 0.3 rad gives 0.1
    // each. At the centre the mirrored half lies at the opposite angle, so half the difference is
    // the full dihedral, and it counts only when no gap separates the halves.
    if (panelIndex > 0)
        rootBevel = (m_DiedroAngoloApplicato - panels.GetAt(panelIndex - 1)->m_DiedroAngoloApplicato) / 2.0;
    else if (g <= kZero)
        rootBevel = m_DiedroAngoloApplicato;
    const double tipBevel = panelIndex < panels.GetSize() - 1
                                ? (panels.GetAt(panelIndex + 1)->m_DiedroAngoloApplicato - m_DiedroAngoloApplicato) / 2.0
                                : 0.0;
    // The extra length a bevel needs over half the thickness: 0.1 rad on a 6 mm plate gives 0.0998
    // * 3 = 0.3 mm.
    const double rootAllowance = std::fabs(std::sin(rootBevel)) * t / 2.0;
    const double tipAllowance = std::fabs(std::sin(tipBevel)) * t / 2.0;
    // Both factors below divide by this length; without it the plain planform outline stays.
    if (!(m_TrueLengthMM > kZero))
        return;
    // Stretching about the root station turns the plan length into the developed length plus the
    // tip allowance, while the root stays in place for the move that follows.
    const double k1 = (tipAllowance / m_TrueLengthMM + 1.0) * m_InvCosDiedro;
    if (std::fabs(k1 - 1.0) > kZero)
        m_SolidWingPlanform.ScaleXY(CPoint2D(m_RootStationMM, 0.0), k1, 1.0, nullptr, nullptr, -1);
    m_SolidWingPlanform.MoveBy(m_TrueRootSpanMM - m_RootStationMM, 0.0);
    // Now the tip is the fixed point and the root end grows inwards. A joined panel gets 0.1 mm
    // more, so that it overlaps its neighbour: a length of 200 and an allowance of 0.5 give 0.6 /
    // 200 + 1 = 1.003.
    const double k2 = (rootAllowance + (m_JOIN_TAVOLETTA ? 0.1 : 0.0)) / m_TrueLengthMM + 1.0;
    if (std::fabs(k2 - 1.0) > kZero)
        m_SolidWingPlanform.ScaleXY(CPoint2D(m_TrueTipSpanMM, 0.0), k2, 1.0, nullptr, nullptr, -1);
}
