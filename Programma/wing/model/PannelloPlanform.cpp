// The panel's edge curves fitted to the plan's values, and its closed
// planform outline.
#include "wing/model/Pannello.h"

#include "wing/model/Pannelli.h"

#include "drawing/entities/LineArc.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

#include "core/PointArray.h"
#include "core/Tolerances.h"
#include "core/Transform2D.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int16_t kPlanformFill = 4;
constexpr double kEndTolMm = 1e-6;

bool Differs(double a, double b)
{
    return std::fabs(a - b) > kLengthTolMm;
}

// A polyline copy of a polyline or spline; false for other kinds.
bool PolylineCopy(const CTLXCurve& curve, CTLXCurve& copy)
{
    if (curve.GetKind() != CTLXCurve::kPolyline && curve.GetKind() != CTLXCurve::kSpline)
        return false;
    copy.CopyFrom(curve);
    if (copy.GetKind() == CTLXCurve::kSpline) {
        CTLXCurves unused;
        copy.Explode(unused, nullptr, -1);
    }
    return copy.GetKind() == CTLXCurve::kPolyline;
}

// No span of zero length where the polyline already ends on the point.
void AppendVertexUnlessAtEnd(CTLXCurve& polyline, double x, double y)
{
    CPoint2D end;
    if (!polyline.GetEndPointRec(1, end) || Differs(end.x, x) || Differs(end.y, y))
        polyline.AppendVertex(x, y);
}

// The curve's spans appended, a gap to its start bridged by a straight span.
void AppendSpans(CTLXCurve& polyline, const CTLXCurve& curve)
{
    CLineArcArray spans;
    curve.GetSegmentList(spans, true);
    if (spans.IsEmpty())
        return;
    const CLineArc& first = *spans.GetAt(0);
    AppendVertexUnlessAtEnd(polyline, first.m_startX, first.m_startY);
    for (int i = 0; i < spans.GetSize(); ++i)
        polyline.AppendSegment(*spans.GetAt(i));
}

// The edges cross away from their ends (a wing tip's edges meet at its
// point, which is no crossing).
bool EdgesCross(const CTLXCurve& trailing, const CTLXCurve& leading)
{
    CPointArray hits;
    trailing.Intersect(leading, hits);
    CPoint2D ends[4];
    trailing.GetEndPointRec(0, ends[0]);
    trailing.GetEndPointRec(1, ends[1]);
    leading.GetEndPointRec(0, ends[2]);
    leading.GetEndPointRec(1, ends[3]);
    for (int i = 0; i < hits.GetSize(); ++i) {
        const CPoint2D& p = *hits.GetAt(i);
        bool atEnd = false;
        for (const CPoint2D& end : ends)
            atEnd = atEnd || std::hypot(p.x - end.x, p.y - end.y) < kEndTolMm;
        if (!atEnd)
            return true;
    }
    return false;
}

} // namespace

void CPannello::ShearCurveTipEnd(CTLXCurve& curve, double d) const
{
    CTransform2D shear;
    shear.ShearY(m_RootStationMM, std::atan2(d, m_TipStationMM - m_RootStationMM));
    curve.TransformInto(shear, nullptr, nullptr, -1);
}

void CPannello::ShearCurveRootEnd(CTLXCurve& curve, double d) const
{
    CTransform2D shear;
    shear.ShearY(m_TipStationMM, std::atan2(-d, m_TipStationMM - m_RootStationMM));
    curve.TransformInto(shear, nullptr, nullptr, -1);
}

void CPannello::FitOutlinesToEnds()
{
    const double xr = m_RootStationMM;
    const double xt = m_TipStationMM;
    // One edge: its root end onto (xr, rootY), its tip end onto xt and tipY.
    auto fit = [&](CTLXCurve& curve, int rootEnd, double rootY, double tipY) {
        CPoint2D root, tip;
        if (!curve.GetEndPointRec(rootEnd, root))
            return;
        if (Differs(root.x, xr) || Differs(root.y, rootY))
            curve.MoveBy(xr - root.x, rootY - root.y);
        if (!curve.GetEndPointRec(rootEnd, root) || !curve.GetEndPointRec(1 - rootEnd, tip))
            return;
        if (Differs(tip.x, xt) && Differs(tip.x, root.x))
            curve.ScaleXY(CPoint2D(xr, 0.0), m_LunghezzaMM / (tip.x - root.x), 1.0, nullptr, nullptr, -1);
        if (!curve.GetEndPointRec(1 - rootEnd, tip))
            return;
        if (Differs(tip.y, tipY))
            ShearCurveTipEnd(curve, tipY - tip.y);
    };
    // The leading edge runs from the tip to the root, the trailing edge
    // from the root to the tip.
    fit(m_CurvaLE, 1, m_yLEInizioMM, m_yLEFineMM);
    fit(m_CurvaTE, 0, m_yTEInizioMM, m_yTEFineMM);
}

void CPannello::BuildPlanformOutline()
{
    m_PlanformOutline.Clear(false, false);
    FitOutlinesToEnds();
    CTLXCurve outline(-1);
    if (!PolylineCopy(m_CurvaTE, outline))
        return;
    CTLXCurve leading(-1);
    AppendVertexUnlessAtEnd(outline, m_TipStationMM, m_yLEFineMM);
    if (!PolylineCopy(m_CurvaLE, leading))
        return;
    AppendSpans(outline, leading);
    outline.AppendVertex(m_RootStationMM, m_yTEInizioMM);
    // The simple-closed check lets one crossing through, so edges that
    // cross each other are refused here.
    if (EdgesCross(m_CurvaTE, leading) || !m_PlanformOutline.MakeRegionFrom(outline, true, false, 0.0) ||
        m_PlanformOutline.GetKind() != CTLXCurve::kRegion) {
        m_PlanformOutline.Clear(false, false);
        m_PlanformAreaMMQ = 0.0;
        return;
    }
    m_PlanformOutline.SetFillColor(kPlanformFill);
    m_PlanformAreaMMQ = m_PlanformOutline.GetArea();
}

void CPannello::SetStraightOutlines()
{
    m_CurvaTE.Clear(false, false);
    m_CurvaLE.Clear(false, false);
    if (IsWingTip()) {
        BuildWingtipOutlines();
    } else {
        m_CurvaTE.BeginPolyline(m_RootStationMM, m_yTEInizioMM);
        m_CurvaTE.AppendVertex(m_TipStationMM, m_yTEFineMM);
        m_CurvaLE.BeginPolyline(m_TipStationMM, m_yLEFineMM);
        m_CurvaLE.AppendVertex(m_RootStationMM, m_yLEInizioMM);
    }
    BuildPlanformOutline();
}

void CPannello::BuildWingtipOutlines()
{
    const CPannelli* panels = GetOwner();
    if (!IsWingTip() || !panels || panels->GetSize() < 2)
        return;
    const CPannello& previous = *panels->GetAt(panels->GetSize() - 2);
    double trailing = 0.0, leading = 0.0;
    if (!previous.m_CurvaTE.GetEndTangentAngle(1, trailing) || !previous.m_CurvaLE.GetEndTangentAngle(0, leading))
        return;
    const double xr = m_RootStationMM, xt = m_TipStationMM;
    const double length = m_LunghezzaMM;
    const double chord = m_RootChordMM;
    // The tip ends in a point three quarters of the root chord behind the
    // trailing edge, reached heading straight across the chord.
    const double point = m_yTEInizioMM + 0.75 * chord;
    m_yTEFineMM = m_yLEFineMM = point;
    CPointArray fit;
    fit.AddXY(xr, m_yTEInizioMM);
    fit.AddXY(xt, point);
    m_CurvaTE.SetSplineFit(&fit, length * std::cos(trailing), length * std::sin(trailing), 0.0,
                           std::min(chord, 2.0 * length));
    fit.RemoveAll();
    fit.AddXY(xt, point);
    fit.AddXY(xr, m_yLEInizioMM);
    m_CurvaLE.SetSplineFit(&fit, 0.0, std::min(1.5 * length, 0.5 * chord), length * std::cos(leading),
                           length * std::sin(leading));
}
