/*
 * Turns a panel's ribs into finished sections by blending its root and tip sections at each rib's
 * station. ComputeRibShapes computes the main ribs first and then copies them into the auxiliary
 * list, where only the added ribs still need computing. For each rib, ComputeRibSection measures
 * the chord, has ComputeRibPlacement set position and washout from it, and then builds the curves
 * and the outline. The root and tip sections must therefore be ready beforehand.
 */
#include "wing/model/Pannello.h"

#include "wing/model/Pannelli.h"
#include "wing/model/ProgressSteps.h"
#include "wing/model/WingProject.h"
#include "wing/model/WingStrings.h"

#include "drawing/entities/CurvePointAtX.h"

#include "core/NumericHelpers.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kZero = 1e-7;

} // namespace

// The station is measured in the plan, not from the panel's root. A negative chord asks for it to
// be measured between the edge curves, with the mean of the end chords as fallback.
double CPannello::GetWashoutAt(double stationMM, double chordMM)
{
    const double along = stationMM - m_RootStationMM;
    if (m_WashoutTransition == 0)
        return LinearInterpolate(m_LunghezzaMM, along, m_WashoutAngoloInizio, m_WashoutAngoloFine);
    if (m_WashoutTransition != 1)
        return 0.0;
    // The drop of the trailing edge, not the angle, runs linearly.
    if (chordMM < 0.0) {
        CPoint2D le, te;
        if (GetCurvePointAtX(stationMM, m_CurvaLE, le) && GetCurvePointAtX(stationMM, m_CurvaTE, te))
            chordMM = std::hypot(le.x - te.x, le.y - te.y);
        else
            chordMM = (m_RootSection.m_ChordMM + m_TipSection.m_ChordMM) / 2.0;
    }
    const double k = 1.0 - GetWashoutApplicationPerc();
    if (std::fabs(k * chordMM) < kZero)
        return 0.0;
    // Root chord 200 without washout, tip chord 100 at 3 degrees: halfway the drop is k * 2.62,
    // and over a chord of 150 that gives 1.0 degree, where a linear angle would give 1.5.
    const double d0 = k * std::sin(m_RootSection.m_WashoutAngolo) * m_RootSection.m_ChordMM;
    const double d1 = k * std::sin(m_TipSection.m_WashoutAngolo) * m_TipSection.m_ChordMM;
    // A drop beyond the chord (a tip far shorter than the root) turns the
    // section upright rather than giving no number.
    return std::asin(std::clamp(LinearInterpolate(m_LunghezzaMM, along, d0, d1) / (k * chordMM), -1.0, 1.0));
}

void CPannello::PrepareAuxiliaryRibs(double spacingFactor, bool odd)
{
    m_CentineAux.CopyFrom(m_Centine);
    m_CentineAux.BuildAuxiliaryRibs(spacingFactor, odd);
    for (int i = 0; i < m_CentineAux.GetSize(); ++i)
        m_CentineAux.GetAt(i)->m_Section.m_TiltedSet = 0;
}

// Stops at the first rib that fails and returns its result. A wing tip has no rib sections to
// compute and counts as done.
int CPannello::ComputeRibShapes(int panelIndex, bool showProgress)
{
    if (IsWingTip())
        return 1;
    if (!m_pOwner)
        return 0;
    const CString text = CString::Formatted(LoadWingString(IDS_PANEL_COMPUTING_RIB_SHAPES).c_str(), 'A' + panelIndex);
    ProgressSteps progress(showProgress, m_Centine.GetSize() + m_CentineAux.GetSize(), text);
    int result = 1;
    for (int i = 0; i < m_Centine.GetSize() && result == 1; ++i) {
        result = ComputeRibSection(*m_Centine.GetAt(i), false);
        progress.Step();
    }
    // Copied only now, so that the main ribs arrive with their sections already computed.
    PrepareAuxiliaryRibs(0.025, false);
    for (int i = 0; i < m_CentineAux.GetSize() && result == 1; ++i) {
        result = ComputeRibSection(*m_CentineAux.GetAt(i), true);
        progress.Step();
    }
    return result;
}

int CPannello::ComputeRibSection(CCentina& rib, bool auxiliary)
{
    // A main rib copied into the auxiliary list already has its section.
    if (auxiliary && !rib.m_IsAuxiliary)
        return 1;
    CRibSection& section = rib.m_Section;
    section.ResetGeometry();
    section.m_PositionFraction = rib.m_PosizioneDefPerc;
    section.m_StationMM = rib.m_SectionStationMM;
    section.m_ChordMM = std::hypot(rib.m_LEPoint.x - rib.m_TEPoint.x, rib.m_LEPoint.y - rib.m_TEPoint.y);
    if (!section.m_HALF_RIB)
        section.m_RibLengthMM = section.m_ChordMM;
    section.m_AngleVertApplicato = section.m_APPLY_ANGLE_VERT ? section.m_AngleVertDialog : 0.0;
    // Needs the chord set above, for the reference point and for the washout.
    ComputeRibPlacement(rib);
    section.InterpolateSections(m_RootSection, m_TipSection);
    const IWingProject* project = GetProject();
    if (project && project->GetTEThicknessType() == 1 && !section.SetTrailingEdgeThickness(section.m_TEThicknessMM))
        return 0;
    if (!section.BuildSurfaceCurves() || !section.BuildOutline())
        return 0;
    section.m_Plain.m_AirfoilOutline.CopyFrom(section.m_Outline);
    if (section.m_HALF_RIB) {
        // In this mode the half rib ends 5% of the chord behind the thickest point: chord 200 with
        // the maximum at 60 gives 70 mm. In other modes the length is not set here.
        if (section.m_ModoHalfRib == 0)
            section.m_RibLengthMM = 0.05 * section.m_ChordMM + section.m_MaxThicknessX;
        section.CutHalfRib(section.m_Plain.m_AirfoilOutline);
    }
    return 1;
}

int CPannello::ComputeRibPlacement(CCentina& rib)
{
    CRibSection& section = rib.m_Section;
    const double s = rib.m_SectionStationMM;
    section.m_TEThicknessMM = LinearInterpolate(m_LunghezzaMM, s, m_RootSection.m_TEThicknessMM, m_TipSection.m_TEThicknessMM);
    section.m_RefPoint = CPoint2D{GetWashoutApplicationPerc() * section.m_ChordMM, 0.0};
    CPoint2D le;
    // Rib stations count from the panel's root, while the edge curves lie in plan coordinates,
    // hence the added root station.
    if (!GetCurvePointAtX(s + m_RootStationMM, m_CurvaLE, le))
        return 0;
    section.m_LEPlanformY = le.y;
    section.m_BaseY = LinearInterpolate(m_LunghezzaMM, s, m_RootSection.m_BaseY, m_TipSection.m_BaseY);
    section.m_PlaneAngle = m_RootSection.m_PlaneAngle;
    section.m_WashoutAngolo = GetWashoutAt(s + m_RootStationMM, section.m_ChordMM);
    return 1;
}
