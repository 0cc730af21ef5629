// A solid wing's plates: each panel's developed outline with its joint-spar
// slots, the movable part split off along the hinge, the joined pieces and
// the lightening holes through both half-wings.
#include "wing/model/Pannello.h"

#include "wing/model/AlleggSettings.h"
#include "wing/model/Centina.h"
#include "wing/model/Centine.h"
#include "wing/model/MovablePartCut.h"
#include "wing/model/Pannelli.h"
#include "wing/model/SectionTemplateSettings.h"
#include "wing/model/WingProject.h"

#include "core/BoundingBox.h"

#include <cmath>
#include <exception>
#include <vector>

namespace {

// Serves as the zero for angles and for millimetres alike.
constexpr double kZero = 1e-7;
constexpr int16_t kPlateFill = 4;
constexpr int kPlateFillValue = 50;
constexpr int16_t kJointSparColor = 5;
// Stations closer than this to a panel end are that end.
constexpr double kEndStationSlackMM = 0.1;

// Adds the outline to the list as a filled region. The region is made in place as the last entry,
// and that entry is taken out again when no region results, so the list never keeps a failed one.
// The outline itself is only copied.
void AddRegion(CTLXCurves& list, const CTLXCurve& outline, int16_t color)
{
    CTLXCurve source(-1);
    source.CopyFrom(outline);
    CTLXCurve& region = *list.AddNew();
    if (!region.MakeRegionFrom(source, true, false, 0.0) || region.GetKind() != CTLXCurve::kRegion) {
        list.RemoveAt(list.GetCount() - 1);
        return;
    }
    region.SetFillColor(color);
}

// The points are given open, in order round the shape; the first is repeated at the end to close
// it. At least one point is required, since the first is read unconditionally.
void AddPolygon(CTLXCurves& list, std::initializer_list<CPoint2D> points, int16_t color)
{
    CTLXCurve outline(-1);
    bool first = true;
    for (const CPoint2D& p : points) {
        if (first)
            outline.BeginPolyline(p.x, p.y);
        else
            outline.AppendVertex(p.x, p.y);
        first = false;
    }
    outline.AppendVertex(points.begin()->x, points.begin()->y);
    AddRegion(list, outline, color);
}

// Mirrors in the line x = 0, the middle of the wing: a plate from 5 to 55 gets a twin from -55 to
// -5. The mirrored set is complete before anything is added, so both arguments may be the same
// list, as CutSolidWingHoles passes them.
void AppendMirrored(const CTLXCurves& from, CTLXCurves& to)
{
    CTLXCurves mirrored;
    mirrored.CopyAllFrom(from);
    mirrored.MirrorAll(CPoint2D(0.0, 0.0), CPoint2D(0.0, 1.0));
    for (int i = 0; i < mirrored.GetCount(); ++i)
        to.AddCopy(*mirrored.GetItem(i), nullptr, CTLXCurves::kKeepLayer);
}

// False when the union fails; the pieces are then as they were, the same
// material.
bool Unite(CTLXCurves& list)
{
    try {
        CTLXCurves united(list);
        if (!united.UnionOfList(list))
            return false;
        list.SwapEntities(united);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// The template stations along a panel of the length, a step apart (the
// distance setting along the dihedral) by the placement; the ends added
// when asked. No stepped stations for a step that would give more than a
// panel can hold.
std::vector<double> TemplateStations(const CSectionTemplateSettings& tt, double length, double dihedral)
{
    std::vector<double> at;
    const double step = std::cos(dihedral) * tt.m_TTDistanceMM;
    // This test also guards the conversion to int below, since it bounds the quotient and refuses
    // a zero or negative step.
    if (step > 0.0 && length >= 0.0 && length / step < CCentine::kMaxLoftRibs) {
        // For a length of 100 and a step of 30, n is 3. From the root the stations are 0, 30, 60,
        // 90; from the tip 10, 40, 70, 100; centred 5, 35, 65, 95.
        const int n = static_cast<int>(std::floor(length / step));
        switch (tt.m_TTTipoPosizionalmento) {
        case CSectionTemplateSettings::kFromRoot:
            for (int k = 0; k <= n; ++k)
                at.push_back(k * step);
            break;
        case CSectionTemplateSettings::kFromTip:
            for (int k = n; k >= 0; --k)
                at.push_back(length - k * step);
            break;
        case CSectionTemplateSettings::kCentred:
            for (int k = 0; k <= n; ++k)
                at.push_back((length - n * step) / 2.0 + k * step);
            break;
        default: {
            // Here the step is adjusted to divide the length evenly: 100 / 30 rounds to 3, plus
            // one makes 4 stations, at 0, 25, 50 and 75. The far end is not among them; it comes
            // only from the tip setting below.
            const int m = static_cast<int>(std::floor(length / step + 0.5)) + 1;
            for (int k = 0; k < m; ++k)
                at.push_back(k * (length / m));
            break;
        }
        }
    }
    // An end is added only when no station already lies within the slack of it, so that two
    // templates do not fall on the same spot.
    if (tt.m_TT_APPLY_ROOT && (at.empty() || at.front() > kEndStationSlackMM))
        at.insert(at.begin(), 0.0);
    if (tt.m_TT_APPLY_TIP && (at.empty() || at.back() < length - kEndStationSlackMM))
        at.push_back(length);
    return at;
}

} // namespace

// Whether the plate can run on unbent over the panel's root joint. The first panel meets its own
// mirror image there, so it needs zero dihedral and no gap between the half-wings; a later panel
// needs the same dihedral as the one before it. Without a previous panel to compare with, the
// answer is no.
bool CPannello::IsFlatJoint(int panelIndex) const
{
    if (panelIndex == 0) {
        const IWingProject* project = GetProject();
        const double g = project ? project->GetDistanzaFraSemialiMM() : 0.0;
        return std::fabs(m_DiedroAngoloApplicato) < kZero && std::fabs(g) < kZero;
    }
    const CPannello* previous = m_pOwner ? m_pOwner->GetItem(panelIndex - 1) : nullptr;
    return previous && std::fabs(m_DiedroAngoloApplicato - previous->m_DiedroAngoloApplicato) < kZero;
}

// Starts the panel's plates afresh: places the developed outline, decides whether the joint can be
// joined, and for an unjoined joint adds each spar's plan rectangle to the project's shared list
// and its front view to this panel. The lists are emptied before the checks, so a wing that is no
// longer solid keeps no old plates.
void CPannello::BuildSolidWingOutlines(int panelIndex)
{
    m_PlateOutlines.RemoveAll();
    m_PlateDisplay.RemoveAll();
    m_PlateDisplayOneSide.RemoveAll();
    m_JointSparFronts.RemoveAll();
    IWingProject* project = GetProject();
    if (!project || !project->IsAlaATavoletta())
        return;
    const double g = project->GetDistanzaFraSemialiMM();
    if (panelIndex == 0 && g > kZero)
        m_JOIN_TAVOLETTA = 0;
    if (m_SolidWingPlanform.GetKind() != CTLXCurve::kNone) {
        m_PlateOutlines.AddCopy(m_SolidWingPlanform, nullptr, CTLXCurves::kKeepLayer);
        // Each half-wing moves out by half the gap; the mirrored half then leaves the full gap in
        // the middle.
        m_PlateOutlines.GetItem(0)->MoveBy(g / 2.0, 0.0);
    }
    if (!IsFlatJoint(panelIndex))
        m_JOIN_TAVOLETTA = 0;
    // A joined panel is one plate with its neighbour, so it gets no joint spars.
    if (m_JOIN_TAVOLETTA)
        return;
    const double plate = project->GetWingtipThicknessMM();
    CTLXCurves* plans = project->GetJointSparPlans();
    const CPannello* previous = panelIndex > 0 && m_pOwner ? m_pOwner->GetItem(panelIndex - 1) : nullptr;
    // The front views bend with the joint: each half follows its side.
    const double left = previous ? previous->m_DiedroAngoloApplicato : -m_DiedroAngoloApplicato;
    const double right = m_DiedroAngoloApplicato;
    for (const CPoint3D& spar : m_SparsTavoletta) {
        const double length = spar.x, width = spar.y;
        // The spar's z is a fraction of the root chord counted from the leading edge: 0.25 on a
        // chord of 200 puts the spar's middle 150 above the trailing edge.
        const double y0 = (1.0 - spar.z) * m_RootChordMM + m_yTEInizioMM;
        const double x0 = panelIndex == 0 ? 0.0 : g / 2.0 + m_TrueRootSpanMM - length / 2.0;
        // At the centre only the half on this side is drawn, starting from the middle of the wing:
        // a length of 100 and a gap of 10 give 55, of which 50 lie in the plate. At other joints
        // the whole spar is drawn, centred on the joint.
        const double planLength = panelIndex == 0 ? (g + length) / 2.0 : length;
        if (plans) {
            CTLXCurve rectangle(-1);
            if (rectangle.SetChamferedRectangle(CPoint2D(x0, y0 - width / 2.0), planLength, width, 0.0, 0.0))
                AddRegion(*plans, rectangle, kJointSparColor);
        }
        const double xc = panelIndex == 0 ? 0.0 : x0 + length / 2.0;
        const double half = panelIndex == 0 ? (g + length) / 2.0 : length / 2.0;
        // l and r point outwards along the two sides, ln and rn are perpendicular to them. With
        // flat sides l is (-1, 0) and ln is (0, -1), so subtracting plate * ln moves up by the
        // plate's thickness, just as adding plate * rn does on the right.
        const CPoint2D l(-std::cos(left), -std::sin(left)), r(std::cos(right), std::sin(right));
        const CPoint2D ln(std::sin(left), -std::cos(left)), rn(-std::sin(right), std::cos(right));
        AddPolygon(m_JointSparFronts,
                   {CPoint2D(xc + half * l.x, half * l.y), CPoint2D(xc, 0.0), CPoint2D(xc + half * r.x, half * r.y),
                    CPoint2D(xc + half * r.x + plate * rn.x, half * r.y + plate * rn.y), CPoint2D(xc, plate),
                    CPoint2D(xc + half * l.x - plate * ln.x, half * l.y - plate * ln.y)},
                   kJointSparColor);
    }
}

// Cuts the plan rectangles of all joints out of this panel's plates, not just its own: a spar
// centred on a joint reaches into both neighbours. The outlines of all panels must therefore be
// built before the first slot is cut. Having nothing to cut counts as success; on failure the
// plates stay uncut.
int CPannello::CutJointSparSlots()
{
    IWingProject* project = GetProject();
    CTLXCurves* plans = project ? project->GetJointSparPlans() : nullptr;
    if (!plans || plans->GetCount() == 0 || m_PlateOutlines.GetCount() == 0)
        return 1;
    try {
        CTLXCurves slotted(m_PlateOutlines);
        if (!slotted.DifferenceOfList(m_PlateOutlines, *plans))
            return 0;
        slotted.SetRegionFillAll(kPlateFill, kPlateFillValue);
        m_PlateOutlines.SwapEntities(slotted);
    } catch (const std::exception&) {
        return 0;
    }
    return 1;
}

// The movable regions are built once, at panel 0, from the extents of the plates of all panels,
// and the later calls apply them panel by panel. So panel 0 has to come first, and only when the
// outlines of all panels exist.
int CPannello::ApplyMovablePartCut(int panelIndex)
{
    IWingProject* project = GetProject();
    CMovablePartCut* cut = project ? project->GetMovablePartCut() : nullptr;
    if (!cut || !cut->m_APPLY_HINGE_CUT)
        return 1;
    if (panelIndex == 0) {
        if (!m_pOwner)
            return 0;
        CBoundingBox plates;
        bool any = false;
        for (int i = 0; i < m_pOwner->GetSize(); ++i) {
            const CTLXCurves& list = m_pOwner->GetAt(i)->m_PlateOutlines;
            if (list.GetCount() == 0)
                continue;
            const CBoundingBox box = list.MeasureExtents();
            // The first box is taken as it is, so the starting value of plates does not enter the
            // union.
            if (any)
                plates.Union(plates, box);
            else
                plates = box;
            any = true;
        }
        if (!cut->BuildMovableRegions(plates, project->GetDistanzaFraSemialiMM()))
            return 0;
    }
    return cut->ApplyTo(m_PlateOutlines, panelIndex, m_pOwner ? m_pOwner->GetSize() : 1);
}

// Must run in ascending panel order, because JoinPlates adds a joined panel to a view that an
// earlier call has filled.
int CPannello::JoinSolidWingPanels(int panelIndex)
{
    if (!IsFlatJoint(panelIndex))
        m_JOIN_TAVOLETTA = 0;
    try {
        return JoinPlates(panelIndex);
    } catch (const std::exception&) {
        // No half-joined views: this panel shows none.
        m_PlateDisplay.RemoveEntities();
        m_PlateDisplayOneSide.RemoveEntities();
        return 0;
    }
}

// An unjoined panel, or the first, gets views of its own; a joined one is merged into an earlier
// panel. Returns 0 when a union fails, but the pieces are still shown, separate instead of united.
int CPannello::JoinPlates(int panelIndex)
{
    // Every view is made apart and put in place once all are whole.
    CTLXCurves display(m_PlateDisplay), oneSide(m_PlateDisplayOneSide);
    display.CopyAllFrom(m_PlateOutlines);
    oneSide.CopyAllFrom(m_PlateOutlines);
    oneSide.SetRegionFillAll(kPlateFill, kPlateFillValue);
    if (!m_JOIN_TAVOLETTA || panelIndex == 0) {
        AppendMirrored(m_PlateOutlines, display);
        // Only a joined first panel unites here, which makes one plate out of the two halves
        // across the middle.
        const bool united = !m_JOIN_TAVOLETTA || Unite(display);
        display.SetRegionFillAll(kPlateFill, kPlateFillValue);
        m_PlateDisplay.SwapEntities(display);
        m_PlateDisplayOneSide.SwapEntities(oneSide);
        return united ? 1 : 0;
    }
    CPannello* earlier = nullptr;
    // Panels already merged have empty views and are passed over: with B and C both joined, C
    // finds B empty and goes on to A, which holds them both.
    for (int k = panelIndex - 1; k >= 0 && !earlier && m_pOwner; --k) {
        if (m_pOwner->GetAt(k)->m_PlateDisplay.GetCount() > 0)
            earlier = m_pOwner->GetAt(k);
    }
    if (!earlier) {
        m_PlateDisplay.SwapEntities(display);
        m_PlateDisplayOneSide.SwapEntities(oneSide);
        return 1;
    }
    // The joined panel's parts go to the earlier panel's views; its own
    // stay empty.
    CTLXCurves both(earlier->m_PlateDisplay), bothSides(earlier->m_PlateDisplayOneSide);
    both.CopyAllFrom(earlier->m_PlateDisplay);
    bothSides.CopyAllFrom(earlier->m_PlateDisplayOneSide);
    for (int i = 0; i < display.GetCount(); ++i)
        both.AddCopy(*display.GetItem(i), nullptr, CTLXCurves::kKeepLayer);
    AppendMirrored(m_PlateOutlines, both);
    bool united = Unite(both);
    for (int i = 0; i < oneSide.GetCount(); ++i)
        bothSides.AddCopy(*oneSide.GetItem(i), nullptr, CTLXCurves::kKeepLayer);
    // The union stands first so that it runs even when the one before failed; the other way round,
    // the && would skip it.
    united = Unite(bothSides) && united;
    both.SetRegionFillAll(kPlateFill, kPlateFillValue);
    bothSides.SetRegionFillAll(kPlateFill, kPlateFillValue);
    display.RemoveAll();
    oneSide.RemoveAll();
    earlier->m_PlateDisplay.SwapEntities(both);
    earlier->m_PlateDisplayOneSide.SwapEntities(bothSides);
    // Empty lists go in here, and they are the mark by which the search above passes over this
    // panel.
    m_PlateDisplay.SwapEntities(display);
    m_PlateDisplayOneSide.SwapEntities(oneSide);
    return united ? 1 : 0;
}

// Works on the finished views, so it follows JoinSolidWingPanels. A panel merged into another has
// no view left and returns 1 at once; its plates are holed with the panel that holds them. On
// failure the plates stay unholed.
int CPannello::CutSolidWingHoles()
{
    IWingProject* project = GetProject();
    CAlleggSettings* settings = project ? project->GetSolidWingHoles() : nullptr;
    if (!settings || settings->m_Shapes.GetSize() == 0 || m_PlateDisplay.GetCount() == 0)
        return 1;
    CAlleggShapeList& shapes = settings->m_Shapes;
    int done = 1;
    try {
        CTLXCurves plates;
        plates.CopyAllFrom(m_PlateDisplay);
        CTLXCurves holes;
        shapes.CollectHoles(plates, holes);
        if (holes.GetCount() > 0) {
            // The shapes are drawn on one half-wing and cut through both;
            // the holed plates are made apart and put in place whole.
            AppendMirrored(holes, holes);
            CTLXCurves pieces(m_PlateDisplay);
            done = pieces.AddListDifference(m_PlateDisplay, holes) ? 1 : 0;
            pieces.SetRegionFillAll(kPlateFill, kPlateFillValue);
            if (done)
                m_PlateDisplay.SwapEntities(pieces);
        }
    } catch (const std::exception&) {
        done = 0;
    }
    // The copy the shapes clipped to went with this pass.
    for (int i = 0; i < shapes.GetSize(); ++i)
        shapes.GetAt(i)->m_ClipOutlines = nullptr;
    return done;
}

// Makes temporary ribs at the template stations and lets ComputeRibSection shape them like
// auxiliary ribs, which needs the panel's root and tip sections. The ribs take this panel as owner
// but stay out of its own lists, and they are gone when the method ends.
void CPannello::BuildSectionTemplates(int panelIndex)
{
    m_SectionTemplates.RemoveAll();
    const IWingProject* project = GetProject();
    const CSectionTemplateSettings* settings = project ? project->GetSectionTemplateSettings() : nullptr;
    if (!settings || !project->IsAlaATavoletta() || !project->UsesAirfoils() || IsWingTip())
        return;
    CCentine ribs;
    ribs.SetOwner(this);
    for (double station : TemplateStations(*settings, m_LunghezzaMM, m_DiedroAngoloApplicato))
        ribs.InsertAuxiliaryRib(station);
    for (int k = 0; k < ribs.GetSize(); ++k) {
        CCentina& rib = *ribs.GetAt(k);
        // A rib whose section fails gives no template, but k still counts it, so the others keep
        // the number of their place.
        if (ComputeRibSection(rib, true))
            rib.m_Section.BuildSectionTemplates(*settings, panelIndex, k, m_SectionTemplates);
    }
}
