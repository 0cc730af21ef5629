/*
 * Places a rib along its panel and makes copies of its outlines turned by the washout.
 * ComputeShape turns the rib's fraction into a station, moves the section inward where ribs meet
 * at a joint or at the wing's ends, and then hands over to ComputePlanformGeometry.
 * BuildWashoutViews reads outlines already stored in the section, so those must be up to date
 * before it is called.
 */
#include "wing/model/Centina.h"

#include "wing/model/Centine.h"
#include "wing/model/Pannelli.h"
#include "wing/model/Pannello.h"
#include "wing/model/WingProject.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kZero = 1e-7;
// Ribs tilt at most 60 degrees out of the vertical.
constexpr double kMaxVerticalAngle = 1.0471975511965976;

bool AtRootEnd(const CCentina& rib)
{
    return rib.m_PosizioneDefPerc < kZero;
}

bool AtTipEnd(const CCentina& rib)
{
    return std::fabs(rib.m_PosizioneDefPerc - 1.0) < kZero;
}

} // namespace

int CCentina::ComputeShape(int panelIndex)
{
    ClearPhantom();
    CPannello* panel = GetPanel();
    const IWingProject* project = GetProject();
    if (!panel || !project || !panel->GetOwner() || panel->m_LunghezzaMM < kZero)
        return 0;
    const double length = panel->m_LunghezzaMM;
    // The nominal position stays as computed here, and only the section station is shifted below.
    // At the tip of a 500 panel a 3 mm rib keeps 500, while its section goes to 498.5.
    m_PositionMM = m_SectionStationMM = length * m_PosizioneDefPerc;
    m_Section.m_AngleVertDialog = std::clamp(m_Section.m_AngleVertDialog, -kMaxVerticalAngle, kMaxVerticalAngle);

    // Ribs meeting at a joint stand side by side, half their thickness
    // into their own panels.
    if (m_Section.GetPanel() && !project->IsAlaATavoletta()) {
        const CPannelli& panels = *panel->GetOwner();
        const double half = m_SpessoreMM / 2.0;
        const int lastRibbed = panels.GetLastRibbedIndex();
        if (AtRootEnd(*this)) {
            const CPannello* previous = panels.GetItem(panelIndex - 1);
            const CCentina* previousLast = previous ? previous->m_Centine.GetItem(previous->m_Centine.GetSize() - 1) : nullptr;
            // Without a neighbour's rib at the joint nothing has to make room, so the section
            // stays on the joint. The first panel's root rib moves in regardless.
            if (panelIndex == 0 || (previousLast && AtTipEnd(*previousLast)))
                m_SectionStationMM += half;
        }
        if (panelIndex < lastRibbed && AtTipEnd(*this)) {
            const CPannello* next = panels.GetItem(panelIndex + 1);
            const CCentina* nextFirst = next ? next->m_Centine.GetItem(0) : nullptr;
            if (nextFirst && AtRootEnd(*nextFirst))
                m_SectionStationMM -= half;
        }
        // This catches ribs near the tip as well as on it: with length 500 and thickness 3, a
        // section at 499 is pulled back to 498.5.
        if (panelIndex == lastRibbed && length - m_SectionStationMM < half)
            m_SectionStationMM = length - half;
    }
    return ComputePlanformGeometry();
}

int CCentina::BuildWashoutViews()
{
    m_Section.m_WashoutOutline.CopyFrom(m_Section.m_Outline);
    m_Section.m_WashoutSheetingOutline.CopyFrom(m_Section.m_SheetingCutOutline);
    const double angle = m_Section.m_WashoutAngolo;
    if (std::fabs(angle) > kZero) {
        m_Section.m_WashoutOutline.Rotate(m_Section.m_RefPoint, angle);
        m_Section.m_WashoutSheetingOutline.Rotate(m_Section.m_RefPoint, angle);
    }
    return 1;
}
