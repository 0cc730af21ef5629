// The sections of the structural elements an angled rib crosses, projected
// into its plane.
#include "wing/model/CentinaAngled.h"

#include "wing/model/Centina.h"
#include "wing/model/Pannello.h"
#include "wing/model/RibSection.h"

#include "drawing/entities/LineArc.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

#include "core/Point3DArray.h"
#include "core/PointArray.h"
#include "core/ProgramOptions.h"

#include <cmath>

namespace {

constexpr double kZero = 1e-7;

} // namespace

// Circles, and outlines with an arc, more than eight spans or none, go through AppendDivision. A
// short outline of straight spans gives its own corners instead, which keeps them exact.
void CCentinaAngled::SampleCurve(CTLXCurve& curve, CPointArray& points)
{
    // With the option at 100, a circle is divided with 10 and an outline with 50. Integer division
    // drops the remainder.
    const int n = g_WingOptions.m_NumPuntiInterpAngled;
    if (curve.GetKind() == CTLXCurve::kCircle) {
        AppendDivision(curve, n / 10, points);
        return;
    }
    CTLXCurve outline(-1);
    if (curve.GetKind() == CTLXCurve::kRegion)
        curve.CopyAsPolyline(outline);
    else
        outline.CopyFrom(curve);
    CLineArcArray spans;
    const int count = outline.GetSegmentList(spans, false);
    bool arcs = false;
    for (int i = 0; i < spans.GetSize() && !arcs; ++i)
        arcs = spans.GetAt(i)->IsArc();
    if (arcs || count > 8 || count == 0) {
        AppendDivision(outline, n / 2, points);
        return;
    }
    CPoint2D start;
    // Only the first start is added, since each span's end is the next one's start: four spans
    // give five points.
    if (outline.GetEndPointRec(0, start))
        points.Add(start);
    for (int i = 0; i < spans.GetSize(); ++i)
        points.AddXY(spans.GetAt(i)->m_endX, spans.GetAt(i)->m_endY);
}

void CCentinaAngled::SampleCurvePair(CTLXCurve& first, CTLXCurve& second, CPointArray& points)
{
    const int n = g_WingOptions.m_NumPuntiInterpAngled;
    AppendDivision(first, n / 2, points);
    AppendDivision(second, n / 10, points);
}

int CCentinaAngled::ProjectElementSections(const CTLXCurves& sections, bool asCrossing)
{
    CPannello* panel = OwnerPanel();
    if (!panel || m_FirstRibIndex < 0 || m_LastRibIndex >= panel->m_Centine.GetSize() ||
        m_FirstRibIndex == m_LastRibIndex)
        return 0;
    SetupPlane();
    CCentine& ribs = panel->m_Centine;
    int count = 0;
    for (int k = m_FirstRibIndex; k <= m_LastRibIndex; ++k) {
        CCentina& rib = *ribs.GetAt(k);
        CRibSection& section = rib.m_Section;
        // The list is emptied even for a rib with no piece, so points of an earlier element cannot
        // stay on it.
        section.m_ElementPoints1.RemoveAll();
        const CTLXCurve* piece = sections.FindByOwner(panel->GetId(), rib.GetId());
        if (!piece)
            continue;
        CTLXCurve copy(-1);
        copy.CopyFrom(*piece);
        // The piece turns about its own rib's reference point by the difference of the washouts:
        // 0.05 on the rib and 0.02 here give 0.03.
        const double turn = section.m_WashoutAngolo - m_WashoutAngle;
        if (std::fabs(turn) > kZero)
            copy.Rotate(section.m_RefPoint, turn);
        SampleCurve(copy, section.m_ElementPoints1);
        count = section.m_ElementPoints1.GetSize();
    }
    CPoint3DArray hits;
    PierceRibs(count, hits);
    for (int k = m_FirstRibIndex; k <= m_LastRibIndex; ++k)
        ribs.GetAt(k)->m_Section.m_ElementPoints1.RemoveAll();
    CTLXCurve region(-1);
    // Fewer than three hits enclose no area. The method still returns 1 then, so its result does
    // not tell whether a region was added.
    if (hits.GetSize() > 2 && ProfileToOutline(hits, region)) {
        m_CutPieces.AddCopy(region, nullptr, CTLXCurves::kKeepLayer);
        if (asCrossing)
            m_Crossings.AddCopy(region, nullptr, CTLXCurves::kKeepLayer);
    }
    return 1;
}
