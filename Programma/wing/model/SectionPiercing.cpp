// Piercing the ribs' sections with a plane, shared by the tilted and the
// angled ribs.
#include "wing/model/SectionPiercing.h"

#include "wing/model/Centina.h"
#include "wing/model/Centine.h"

#include "drawing/entities/TLXCurve.h"

#include "core/Point3DArray.h"
#include "core/ProgramOptions.h"

#include <cmath>

namespace {

constexpr double kZero = 1e-7;
// A hit this far beyond its segment still counts.
constexpr double kSegmentSlack = 0.001;

// A section point (chord position, height) of the rib in the plan frame.
CPoint3D InPlan(const CCentina& rib, const CPoint2D& p)
{
    // Chord positions run towards smaller y: with m_LEPoint.y at 200, a point at chord position 50
    // lands at y 150.
    return CPoint3D(rib.m_LEPoint.x, rib.m_LEPoint.y - p.x, p.y);
}

} // namespace

bool CSectionPiercing::Intersect(const CPoint3D& p0, const CPoint3D& p1, bool lowerBound, bool upperBound,
                                 CPoint3D& out) const
{
    const CPoint3D d(p1.x - p0.x, p1.y - p0.y, p1.z - p0.z);
    const CPoint3D& n = m_Normal;
    const double e = n.x * d.x + n.y * d.y + n.z * d.z;
    // A segment parallel to the plane has no single hit, and the division below would blow up.
    if (std::fabs(e) < kZero)
        return false;
    const CPoint3D& o = m_Point;
    // t is the fraction of the way from p0 to p1. For a plane at x = 30 with normal (1, 0, 0) and
    // a segment from x = 10 to x = 50, e is 40 and t is 20 / 40 = 0.5.
    const double t = -(n.x * (p0.x - o.x) + n.y * (p0.y - o.y) + n.z * (p0.z - o.z)) / e;
    // The slack is a share of the segment, not a length: on a 400 mm segment it allows 0.4 mm.
    if (!std::isfinite(t) || (lowerBound && t < -kSegmentSlack) || (upperBound && t > 1.0 + kSegmentSlack))
        return false;
    out = CPoint3D(p0.x + t * d.x, p0.y + t * d.y, p0.z + t * d.z);
    return true;
}

void CSectionPiercing::PierceRibs(const CCentine& ribs, int lo, int hi, int count, CPoint3DArray& hits,
                                  bool skipShortPairs) const
{
    // Section points form the outer loop, so hits come out in section order with at most one per
    // point, the order in which RegionThroughHits joins them.
    for (int k = 0; k < count; ++k) {
        for (int j = lo; j < hi; ++j) {
            const CCentina& a = *ribs.GetAt(j);
            const CCentina& b = *ribs.GetAt(j + 1);
            if (k >= a.m_Section.m_ElementPoints1.GetSize() || k >= b.m_Section.m_ElementPoints1.GetSize()) {
                if (skipShortPairs)
                    continue;
                break;
            }
            CPoint3D hit;
            // Only inner ends are bounded. With hi = lo + 1 the single pair is unbounded both
            // ways, so its line can be hit far outside the two ribs.
            if (Intersect(InPlan(a, *a.m_Section.m_ElementPoints1.GetAt(k)),
                          InPlan(b, *b.m_Section.m_ElementPoints1.GetAt(k)), j != lo, j + 1 != hi, hit)) {
                hits.Add(hit);
                break;
            }
        }
    }
}

int RegionThroughHits(const CPoint3DArray& hits, const std::function<CPoint2D(const CPoint3D&)>& toPlane,
                      bool rebuildSpans, CTLXCurve& region)
{
    CTLXCurve polyline(-1);
    for (int i = 0; i < hits.GetSize(); ++i) {
        const CPoint2D p = toPlane(*hits.GetAt(i));
        if (i == 0)
            polyline.BeginPolyline(p.x, p.y);
        else
            polyline.AppendVertex(p.x, p.y);
    }
    polyline.RemoveLoops();
    CPoint2D start;
    // The start is read after RemoveLoops, so the closing vertex matches the polyline that
    // remains.
    if (polyline.GetKind() != CTLXCurve::kPolyline || !polyline.GetEndPointRec(0, start))
        return 0;
    polyline.AppendVertex(start.x, start.y);
    polyline.UpdateGeometryBox();
    if (rebuildSpans)
        polyline.RebuildSpans(g_WingOptions.m_TollMM);
    return region.MakeRegionFrom(polyline, true, false, 0.0) && region.GetKind() == CTLXCurve::kRegion ? 1 : 0;
}
