// Refitting a dense chain of straight spans as lines and circular arcs: the
// chain is sampled into points and the longest arc within the tolerance is
// taken from each point on.

#include "drawing/entities/TLXCurve.h"

#include "drawing/entities/CircleConstructions.h"
#include "drawing/entities/CurveFlatten.h"
#include "drawing/entities/GkCurvePtr.h"
#include "drawing/entities/LineArc.h"
#include "drawing/entities/RegionData.h"

#include "core/NumericHelpers.h"
#include "core/Tolerances.h"
#include "geomlib/gk_bulge.h"
#include "geomlib/gk_curve.h"
#include "geomlib/gk_pline.h"
#include "geomlib/gk_record.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

constexpr double kLargestArcRadiusMm = 6000.0;
constexpr int kFewestSpans = 5;

double Distance(const CPoint2D& a, const CPoint2D& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

double Manhattan(const CPoint2D& a, const CPoint2D& b)
{
    return std::fabs(a.x - b.x) + std::fabs(a.y - b.y);
}

class PointSampler
{
public:
    PointSampler(double tolerance, int expected) : m_tolerance(tolerance)
    {
        m_points.reserve(static_cast<size_t>(std::max(expected, 0)));
    }

    void Add(const GK_POINT& p)
    {
        const CPoint2D point(p.x, p.y);
        if (!m_points.empty() && IsShorterThan(m_points.back().x - point.x,
                                               m_points.back().y - point.y, kLengthTolMm))
            return;
        m_points.push_back(point);
    }

    // False when an arc span does not flatten into straight spans.
    bool AddArcSpan(const CLineArc& span)
    {
        CTLXCurve arc(-1);
        arc.SetArcRecordFromSegment(span);
        GkCurvePtr flat(FlattenCurveToPolyline(arc.GetGeometry(1), 0.5 * m_tolerance));
        if (!flat)
            return true;
        const int32_t spans = gk_pline_vertex_count(flat.get()) - 1;
        for (int32_t i = 0; i < spans; ++i) {
            bool isArc = false;
            GK_POINT end{};
            if (!gk_pline_get_span(flat.get(), i, &isArc, nullptr, &end, nullptr, nullptr,
                                   nullptr, nullptr) ||
                isArc)
                return false;
            Add(end);
        }
        return true;
    }

    std::vector<CPoint2D>& Points() { return m_points; }

private:
    double m_tolerance;
    std::vector<CPoint2D> m_points;
};

// Sample points of a polyline record: its vertices, its arcs as chords;
// false when straightOnly and the record has an arc.
bool SamplePolyline(CTLXCurve& entity, GK_CURVE* record, double tolerance, bool straightOnly,
                    std::vector<CPoint2D>& out)
{
    const int spans = entity.GetSegmentCount(record);
    PointSampler sampler(tolerance, spans + 1);
    GK_POINT start{};
    if (!gk_curve_start_point(record, &start))
        return false;
    sampler.Add(start);
    // Straight spans are read from the record; only arcs need a segment.
    const auto* pline = static_cast<const GK_PLINE*>(record->data);
    for (int i = 0; i < spans; ++i) {
        const GK_ARC* span = gk_pline_span(pline, i);
        if (!span)
            return false;
        if (gk_arc_is_straight(span)) {
            sampler.Add(GK_POINT{span->x1, span->y1});
            continue;
        }
        // An arc whose circle cannot be read does not stop the refit.
        if (straightOnly &&
            gk_pline_get_span(record, i, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr))
            return false;
        CLineArc arc;
        if (!entity.GetSegment(arc, i, false, record) || !sampler.AddArcSpan(arc))
            return false;
    }
    out = std::move(sampler.Points());
    return true;
}

class ArcFitter
{
public:
    ArcFitter(const std::vector<CPoint2D>& points, double tolerance)
        : m_p(points), m_t(tolerance)
    {
    }

    // The last k for which P[i..k] still lies on one circle; -1 for none.
    int LongestArcFrom(int i) const
    {
        const int n = static_cast<int>(m_p.size());
        int last = -1;
        for (int k = i + 2; k < n; ++k) {
            if (!Passes(i, k))
                break;
            last = k;
        }
        return last;
    }

    void Fit(CTLXCurve& result) const
    {
        const int n = static_cast<int>(m_p.size());
        result.BeginPolyline(m_p[0].x, m_p[0].y);
        int i = 0;
        while (i < n) {
            if (i >= n - 2) {
                result.AppendVertex(m_p[i].x, m_p[i].y);
                ++i;
                continue;
            }
            const int s = LongestArcFrom(i);
            if (s < 0) {
                result.AppendVertex(m_p[i + 1].x, m_p[i + 1].y);
                ++i;
                continue;
            }
            AppendArc(result, i, s);
            i = s;
        }
    }

private:
    // Whether q lies farther than the tolerance off the circle. Most points
    // lie well inside the band, which their squared distance tells without
    // the distance itself: the margin is far above the rounding of either
    // form, so the answer is the one the distance gives.
    bool OffCircle(const CPoint2D& q, const CPoint2D& c, double r) const
    {
        constexpr double kMargin = 1e-12;
        const double dx = q.x - c.x;
        const double dy = q.y - c.y;
        const double squared = dx * dx + dy * dy;
        const double outer = r + m_t;
        const double inner = r - m_t;
        if (inner >= m_t && squared <= outer * outer * (1.0 - kMargin) &&
            squared >= inner * inner * (1.0 + kMargin))
            return false;
        return std::fabs(Distance(q, c) - r) > m_t;
    }

    bool Passes(int i, int k) const
    {
        const int m = (i + k) / 2;
        CPoint2D c;
        if (!CircleCentreFromThreePoints(m_p[i], m_p[m], m_p[k], c))
            return false;
        const double r = Distance(m_p[i], c);
        if (r > kLargestArcRadiusMm)
            return false;
        // The first point is at r from the centre by construction.
        for (int j = i; j <= k; ++j) {
            if (j > i && OffCircle(m_p[j], c, r))
                return false;
            if (j < k) {
                const CPoint2D mid((m_p[j].x + m_p[j + 1].x) / 2.0,
                                   (m_p[j].y + m_p[j + 1].y) / 2.0);
                if (OffCircle(mid, c, r))
                    return false;
            }
        }
        // The last three points still move forward.
        const double span = Distance(m_p[k], m_p[k - 2]);
        return span - Distance(m_p[k - 1], m_p[k - 2]) >= kLengthTolMm &&
               span - Distance(m_p[k - 1], m_p[k]) >= kLengthTolMm;
    }

    void AppendArc(CTLXCurve& result, int i, int s) const
    {
        const int mid = (i + s) / 2;
        const CPoint2D& start = m_p[i];
        const CPoint2D& middle = m_p[mid];
        const CPoint2D& end = m_p[s];
        if (Manhattan(start, middle) < 2.0 * m_t || Manhattan(end, middle) < 2.0 * m_t) {
            for (int j = i + 1; j <= s; ++j)
                result.AppendVertex(m_p[j].x, m_p[j].y);
            return;
        }
        const bool open = std::fabs(start.x - end.x) >= m_t || std::fabs(start.y - end.y) >= m_t;
        if (open) {
            CPoint2D c;
            const bool shortFlat =
                Distance(start, middle) + Distance(middle, end) < 1.0 &&
                CircleCentreFromThreePoints(start, middle, end, c) && Distance(start, c) > 10.0;
            if (shortFlat)
                result.AppendVertex(end.x, end.y);
            else
                result.AppendArc3P(start, middle, end);
            return;
        }
        if (std::fabs(middle.x - start.x) <= kLengthTolMm &&
            std::fabs(middle.y - start.y) <= kLengthTolMm)
            return;
        const int q1 = i + static_cast<int>((s - i) * 0.25);
        const int q3 = i + static_cast<int>((s - i) * 0.75);
        result.AppendArc3P(start, m_p[q1], middle);
        result.AppendArc3P(middle, m_p[q3], end);
    }

    const std::vector<CPoint2D>& m_p;
    double m_t;
};

double BoxDrift(const GK_BOX& fitted, const GK_BOX& before)
{
    return std::fabs((fitted.xmax - fitted.xmin) - (before.xmax - before.xmin)) +
           std::fabs((fitted.ymax - fitted.ymin) - (before.ymax - before.ymin));
}

// The record's content replaced by the other's, in place.
void TakeRecordContent(GK_CURVE* record, GK_CURVE* fresh)
{
    std::swap(record->tag, fresh->tag);
    std::swap(record->data, fresh->data);
    std::swap(record->box, fresh->box);
    std::swap(record->start, fresh->start);
    std::swap(record->end, fresh->end);
}

} // namespace

void CTLXCurve::RebuildSpans(double tolerance, GK_CURVE* record, bool force)
{
    if (!record && m_kind == kRegion) {
        if (m_geometry)
            RebuildSpans(tolerance, m_geometry.get(), force);
        if (auto* region = GetKindDataAs<CRegionData>())
            for (int i = 0; i < region->GetBoundaryCount(); ++i)
                if (CTLXCurve* boundary = region->GetBoundary(i))
                    boundary->RebuildSpans(tolerance, nullptr, force);
        return;
    }
    GK_CURVE* target = QueryRecord(record);
    if (!target || target->tag != GK_TAG_PLINE || !(tolerance > 0.0) ||
        !std::isfinite(tolerance))
        return;
    if (GetSegmentCount(target) < kFewestSpans)
        return;
    const GK_BOX before = target->box;
    if (before.xmax - before.xmin < 10.0 * tolerance || before.ymax - before.ymin < 10.0 * tolerance)
        return;

    // Unless forced, a polyline with an arc is left as it is.
    std::vector<CPoint2D> points;
    if (!SamplePolyline(*this, target, tolerance, !force, points) || points.size() < 2)
        return;
    CTLXCurve fitted(-1);
    ArcFitter(points, tolerance).Fit(fitted);
    GK_CURVE* result = fitted.GetGeometry(1);
    if (!result || BoxDrift(result->box, before) > 4.0 * tolerance)
        return;
    TakeRecordContent(target, result);
    if (target == m_geometry.get())
        FreeApproximation();
    InvalidateCaches();
    SetGeometryChanged(true);
}

int CTLXCurve::ReapproximatePolyline(CTLXCurve& source, double tolerance)
{
    const GK_CURVE* record = source.GetGeometry(0);
    if (!record || record->tag != GK_TAG_PLINE)
        return 0;
    const double fit = tolerance < 0.0 ? 10.0 * source.GetRelativeTolerance() : tolerance;
    // A copy first: the source may be this entity.
    GkCurvePtr copy(gk_curve_copy(record));
    if (!copy)
        return 0;
    Clear(false, false);
    SetGeometry(copy.release(), false, kPolyline);
    RebuildSpans(fit);
    return 1;
}
