// A panel's outer surface: the 3D sections of its auxiliary ribs, thinned
// where neighbouring section planes would cross, and for a solid wing with
// airfoils the closed mesh lofted through them and placed in the wing.
#include "wing/model/Pannello.h"

#include "wing/model/Pannelli.h"
#include "wing/model/SectionLoft.h"
#include "wing/model/WingProject.h"

#include "core/BoundingBox.h"
#include "core/Tolerances.h"
#include "core/Transform3D.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Highest point of the curve's extents; with Bottom it tells PrepareAuxiliarySections how far a
// section reaches on the side where neighbours meet.
double Top(const CTLXCurve& curve)
{
    CBoundingBox box;
    curve.GetExtents(box);
    return box.top;
}

double Bottom(const CTLXCurve& curve)
{
    CBoundingBox box;
    curve.GetExtents(box);
    return box.bottom;
}

// The whole turn of a section's plane: its plane angle plus the vertical angle applied to the rib.
// The thinning uses only the difference between two neighbours.
double SectionTurn(const CRibSection& section)
{
    return section.m_PlaneAngle + section.m_AngleVertApplicato;
}

} // namespace

// Builds the 3D section of each auxiliary rib, then walks the neighbouring pairs and removes a rib
// where the two planes would cross. Returns 0 when a section fails, with the list left unthinned,
// else 1. The call can shorten m_CentineAux, so rib indexes and references taken before it must be
// fetched again.
int CPannello::PrepareAuxiliarySections(int firstIndex, bool washout, bool base)
{
    const IWingProject* project = GetProject();
    const double rootChord = project ? project->GetCordaRootMM() : 0.0;
    int result = 1;
    // A failed rib does not stop the loop; the others are still built and the failure is reported
    // after it.
    for (int i = 0; i < m_CentineAux.GetSize(); ++i) {
        CCentina& rib = *m_CentineAux.GetAt(i);
        const CRib3DPlacement placement{rib.m_SpessoreMM, rib.GetStationMM(false)};
        if (!rib.m_Section.BuildSurface3D(placement, rootChord, 0.0, 0.0, i == 0 && firstIndex == 0, washout, base,
                                          true))
            result = 0;
    }
    if (!result)
        return 0;
    // Sections turned against each other meet within their height when
    // they stand closer than that height times the turn's sine.
    for (int i = 0; i + 1 < m_CentineAux.GetSize();) {
        CRibSection& a = m_CentineAux.GetAt(i)->m_Section;
        CRibSection& b = m_CentineAux.GetAt(i + 1)->m_Section;
        const double d = SectionTurn(b) - SectionTurn(a);
        // Parallel planes never meet, however close the ribs stand.
        if (ExactlyEqual(d, 0.0)) {
            ++i;
            continue;
        }
        // Ribs 2 mm apart with a reach of 20 mm and a turn of 0.15 rad: 20 * sin(0.15) is 2.99,
        // more than 2, so one goes. At 3 mm apart both stay.
        const double s = m_CentineAux.GetAt(i + 1)->m_PositionMM - m_CentineAux.GetAt(i)->m_PositionMM;
        const double e = d > 0.0 ? std::max(Top(a.m_UpperCurve), Top(b.m_UpperCurve))
                                 : std::fabs(std::min(Bottom(a.m_LowerCurve), Bottom(b.m_LowerCurve)));
        if (!(s < std::fabs(e * std::sin(d)))) {
            ++i;
            continue;
        }
        if (i == m_CentineAux.GetSize() - 2) {
            m_CentineAux.RemoveAndDelete(i + 1);
            i = 1;
        } else {
            // The next rib moves into place i, so i stays and the new pair is tested on the
            // following pass.
            m_CentineAux.RemoveAndDelete(i);
        }
    }
    return 1;
}

// Halfway between the highest upper point and the lowest lower point: 12 and -4 give 4. The
// extreme start values make top fall below bottom when either list is empty, and the answer is
// then 0.
double CPannello::GetRootSectionMidHeight() const
{
    double top = -1e300, bottom = 1e300;
    for (int i = 0; i < m_RootSection.m_UpperPoints.GetSize(); ++i)
        top = std::max(top, m_RootSection.m_UpperPoints.GetAt(i)->y);
    for (int i = 0; i < m_RootSection.m_LowerPoints.GetSize(); ++i)
        bottom = std::min(bottom, m_RootSection.m_LowerPoints.GetAt(i)->y);
    return top >= bottom ? (top + bottom) / 2.0 : 0.0;
}

void CPannello::BuildOuterSurfaceSolid(int panelIndex)
{
    m_AirfoiledMesh.m_facets.RemoveAll();
    m_AirfoiledMesh.ResetCache();
    if (m_CentineAux.GetSize() < 2)
        return;
    // The thinning can delete ribs, so sections are looked up only after this call.
    PrepareAuxiliarySections(0, false, false);
    for (int i = 0; i + 1 < m_CentineAux.GetSize(); ++i) {
        const CRibSection& a = m_CentineAux.GetAt(i)->m_Section;
        const CRibSection& b = m_CentineAux.GetAt(i + 1)->m_Section;
        if (!LoftPointLists(m_AirfoiledMesh, a.m_UpperSide3D, b.m_UpperSide3D, 1) ||
            !LoftPointLists(m_AirfoiledMesh, a.m_LowerSide3D, b.m_LowerSide3D, 0))
            return;
    }
    const CRibSection& first = m_CentineAux.GetAt(0)->m_Section;
    const CRibSection& last = m_CentineAux.GetAt(m_CentineAux.GetSize() - 1)->m_Section;
    for (const auto& [section, flag] : {std::pair{&first, 0}, std::pair{&last, 1}}) {
        CSolidMesh cap;
        if (CapSectionPoints(cap, section->m_UpperSide3D, section->m_LowerSide3D, flag))
            m_AirfoiledMesh.m_facets.Append(cap.m_facets);
    }
    // Kept on the first panel and read below by the others, so panel 0 has to be built before
    // them; all panels then share one origin.
    if (panelIndex == 0)
        m_RootSectionMidHeight = GetRootSectionMidHeight();
    const CPannello* firstPanel = m_pOwner ? m_pOwner->GetItem(0) : this;
    const double c0 = firstPanel->m_RootChordMM, m0 = firstPanel->m_RootSectionMidHeight;
    const double xr = m_RootStationMM;
    const CPoint3D root(xr, 0.0, 0.0);
    CTransform3D placement;
    placement.RotateZ(std::numbers::pi / 2.0, false);
    placement.MirrorX(false);
    placement.Translate(0.0, -c0, -m0, false);
    // The stretch from plan length to true length acts along x, so it comes before the dihedral
    // tilts the panel. A zero length is not divided by.
    if (m_LunghezzaMM > 0.0)
        placement.ScaleAbout(m_TrueLengthMM / m_LunghezzaMM, 1.0, 1.0, root, false);
    placement.RotateYAbout(-m_DiedroAngoloApplicato, root, false);
    placement.Translate(0.0, 0.0, m_RootSection.m_BaseY, false);
    placement.RotateXAbout(m_WashoutAngoloInizio, CPoint3D(0.0, -c0, 0.0), false);
    m_AirfoiledMesh.Transform(placement);
}
