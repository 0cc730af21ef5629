/*
 * Splits the plates of a wing panel along a hinge cut into a fixed and a moving part with a gap
 * between them. BuildMovableRegions lays the cut as a path across a box larger than the plates,
 * closes it round the box's lower side into a region, and keeps that region shrunk and grown by
 * half the cut's width. ApplyTo then takes the grown region away from the plates and adds back
 * what lies in the shrunk one. The build must therefore come before ApplyTo, and again after a
 * change of the settings or the plates' extent.
 */
#include "wing/model/MovablePartCut.h"

#include "wing/model/StoredFields.h"

#include "drawing/entities/TLXCurves.h"

#include "core/Point2D.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// A line whose cosine is below this counts as vertical and has no single crossing with another
// vertical.
constexpr double kZero = 1e-7;
// The exits leave the limits at their angle plus three quarters of a turn.
constexpr double kExitTurn = 4.71238898038469;
constexpr double kBoxGrowthPercent = 10.0;
constexpr int16_t kPlateFill = 4;
constexpr int kPlateFillValue = 50;
// Crossings closer than this are one (a path through a box corner).
constexpr double kSamePoint = 1e-9;

CPoint2D Along(const CPoint2D& p, double angle, double length)
{
    return CPoint2D(p.x + length * std::cos(angle), p.y + length * std::sin(angle));
}

// Where the line through p at the angle meets the vertical at x, within
// reach of p.
bool CrossVertical(const CPoint2D& p, double angle, double reach, double x, CPoint2D& out)
{
    const double c = std::cos(angle);
    if (std::fabs(c) < kZero)
        return false;
    // The signed distance along the line from p, negative when x lies behind it.
    const double s = (x - p.x) / c;
    // Written as a negated test so that a distance that is not a number is refused as well.
    if (!(std::fabs(s) <= reach))
        return false;
    out = Along(p, angle, s);
    return true;
}

// One point where the cut path meets the box, placed both along the path and round the box, so
// that the outline can follow either from it.
struct Crossing
{
    double pathAt;       // segment index + fraction along it
    double perimeterAt;  // from the box's top left corner, counter-clockwise
    CPoint2D point;
};

// The box's corners counter-clockwise from its top left, and where along
// that walk a point on its sides lies.
struct BoxWalk
{
    // For a box 30 wide and 10 high the corners start at 0, 10, 40 and 50 of a perimeter of 80.
    CBoundingBox box;
    CPoint2D corners[4];
    double starts[4];
    double perimeter;

    explicit BoxWalk(const CBoundingBox& b) : box(b)
    {
        corners[0] = CPoint2D(b.left, b.top);
        corners[1] = CPoint2D(b.left, b.bottom);
        corners[2] = CPoint2D(b.right, b.bottom);
        corners[3] = CPoint2D(b.right, b.top);
        const double h = b.Height(), w = b.Width();
        starts[0] = 0.0;
        starts[1] = h;
        starts[2] = h + w;
        starts[3] = 2.0 * h + w;
        perimeter = 2.0 * (h + w);
    }

    // The point must lie on the side given, which runs from the corner of the same number to the
    // next.
    double At(int side, const CPoint2D& p) const
    {
        const CPoint2D& a = corners[side];
        return starts[side] + std::hypot(p.x - a.x, p.y - a.y);
    }
};

std::vector<Crossing> CrossBox(const std::vector<CPoint2D>& path, const BoxWalk& walk)
{
    std::vector<Crossing> crossings;
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        const double length = std::hypot(path[i + 1].x - path[i].x, path[i + 1].y - path[i].y);
        for (int side = 0; side < 4; ++side) {
            CPoint2D hit;
            if (!IntersectSegmentRecords(path[i], path[i + 1], walk.corners[side], walk.corners[(side + 1) % 4], hit,
                                         false, true))
                continue;
            // A path through a corner meets two sides in one point; counted twice, it would spoil
            // the test for exactly two crossings.
            const bool seen = std::any_of(crossings.begin(), crossings.end(), [&](const Crossing& c) {
                return std::hypot(c.point.x - hit.x, c.point.y - hit.y) < kSamePoint;
            });
            if (seen)
                continue;
            // A crossing 40% along the second segment gets 1.4. A segment of no length gives
            // fraction 0 instead of dividing by zero.
            const double along = length > 0.0 ? std::hypot(hit.x - path[i].x, hit.y - path[i].y) / length : 0.0;
            crossings.push_back({static_cast<double>(i) + along, walk.At(side, hit), hit});
        }
    }
    return crossings;
}

// The stored keys in their order; a cut width must be positive.
template <class Settings, class Visit>
void VisitStoredFields(Settings& s, Visit&& v)
{
    using namespace StoredFields;
    using StoredValues::kMaxLengthMM;
    v(Flag("APPLY_HINGE_CUT"), s.m_APPLY_HINGE_CUT);
    v(Flag("APPLY_HINGE_CUT_LIMIT_ROOT"), s.m_APPLY_HINGE_CUT_LIMIT_ROOT);
    v(Flag("APPLY_HINGE_CUT_LIMIT_TIP"), s.m_APPLY_HINGE_CUT_LIMIT_TIP);
    v(Flag("APPLY_HINGE_CUT_FIRST_PANEL"), s.m_APPLY_HINGE_CUT_FIRST_PANEL);
    v(Flag("APPLY_HINGE_CUT_LAST_PANEL"), s.m_APPLY_HINGE_CUT_LAST_PANEL);
    v(RealIn("HingeCutChordPosMM", -kMaxLengthMM, kMaxLengthMM), s.m_HingeCutChordPosMM);
    v(Angle("HingeCutAngle"), s.m_HingeCutAngle);
    v(Positive("HingeCutThicknessMM", kMaxLengthMM), s.m_HingeCutThicknessMM);
    v(RealIn("HingeCutLimitRootMM", -kMaxLengthMM, kMaxLengthMM), s.m_HingeCutLimitRootMM);
    v(Angle("HingeCutAngleRoot"), s.m_HingeCutAngleRoot);
    v(RealIn("HingeCutLimitTipMM", -kMaxLengthMM, kMaxLengthMM), s.m_HingeCutLimitTipMM);
    v(Angle("HingeCutAngleTip"), s.m_HingeCutAngleTip);
}

} // namespace

void CMovablePartCut::Read(CIniFile& ini)
{
    VisitStoredFields(*this, StoredFields::Reader(ini, kSection));
}

void CMovablePartCut::Write(CIniFile& ini) const
{
    VisitStoredFields(*this, StoredFields::Writer(ini, kSection));
}

int CMovablePartCut::BuildMovableRegions(const CBoundingBox& plates, double halfWingGapMM)
{
    // Cleared first, so that a build that fails leaves no regions of an earlier one for ApplyTo to
    // cut with.
    m_Shrunk.Clear(false, false);
    m_Grown.Clear(false, false);
    CBoundingBox box = plates;
    // The enlarged box puts the region's outer sides beyond the plates, leaving the cut path as
    // the edge that divides them.
    box.InflatePercent(kBoxGrowthPercent);
    // Width plus height is never less than the box's diagonal, so a line of this length from a
    // point inside reaches out of the box.
    const double v = box.Width() + box.Height();
    // Each half wing gives up half the gap, and the limits are measured from this same x.
    const double x0 = halfWingGapMM / 2.0;
    const CPoint2D p(x0, m_HingeCutChordPosMM);
    const double a = m_HingeCutAngle;
    // The negated comparisons also turn away values that are not numbers.
    if (!(v > 0.0) || !std::isfinite(v) || !(m_HingeCutThicknessMM > 0.0))
        return 0;

    std::vector<CPoint2D> path;
    CPoint2D limit;
    if (m_APPLY_HINGE_CUT_LIMIT_ROOT) {
        if (!CrossVertical(p, a, v, x0 + m_HingeCutLimitRootMM, limit))
            return 0;
        // The path runs from root to tip, so the root's exit comes before its limit point, and the
        // tip's after. At a limit angle of 0 the exit points straight down, towards the trailing
        // edge.
        path.push_back(Along(limit, m_HingeCutAngleRoot + kExitTurn, v));
        path.push_back(limit);
    } else {
        // Without a root limit the cut simply runs on backwards out of the box.
        path.push_back(Along(p, a, -v));
    }
    if (m_APPLY_HINGE_CUT_LIMIT_TIP) {
        if (!CrossVertical(p, a, v, x0 + m_HingeCutLimitTipMM, limit))
            return 0;
        path.push_back(limit);
        path.push_back(Along(limit, m_HingeCutAngleTip + kExitTurn, v));
    } else {
        path.push_back(Along(p, a, v));
    }

    const BoxWalk walk(box);
    std::vector<Crossing> crossings = CrossBox(path, walk);
    // Only a path that enters once and leaves once divides the box in two; a cut that misses it,
    // or crosses it more often, is refused.
    if (crossings.size() != 2)
        return 0;
    // Left to right, since the counter-clockwise walk from the left crossing is the one that
    // passes the bottom.
    std::sort(crossings.begin(), crossings.end(),
              [](const Crossing& l, const Crossing& r) { return l.point.x < r.point.x; });
    const Crossing& first = crossings[0];
    const Crossing& last = crossings[1];

    // Round the box from the first crossing to the last (past its bottom,
    // the trailing-edge side), then back along the cut path.
    CTLXCurve outline(-1);
    outline.BeginPolyline(first.point.x, first.point.y);
    // Adding the perimeter before the remainder keeps the distance from going negative. In the 30
    // by 10 box, crossings at 4 and 43 give (43 - 4 + 80) mod 80 = 39.
    const double span = std::fmod(last.perimeterAt - first.perimeterAt + walk.perimeter, walk.perimeter);
    // Two laps, as the walk may pass the top left corner, where the count restarts. With crossings
    // at 4 and 43 the corners at 10 and 40 lie 6 and 36 on and are added; the one at 50 lies 46
    // on, beyond the 39.
    for (int k = 0; k < 8; ++k) {
        const int corner = k % 4;
        double at = walk.starts[corner] - first.perimeterAt;
        if (k >= 4)
            at += walk.perimeter;
        if (at > 0.0 && at < span)
            outline.AppendVertex(walk.corners[corner].x, walk.corners[corner].y);
    }
    outline.AppendVertex(last.point.x, last.point.y);
    // The path's own points are needed from last to first, so they are reversed when the path runs
    // from first to last.
    const bool forward = last.pathAt > first.pathAt;
    const double from = std::min(first.pathAt, last.pathAt);
    const double to = std::max(first.pathAt, last.pathAt);
    std::vector<CPoint2D> inner;
    for (size_t i = 0; i < path.size(); ++i) {
        // With both limits set and crossings at 0.4 and 2.3, points 1 and 2, the limits
        // themselves, are kept and the two outer ends dropped.
        if (static_cast<double>(i) > from && static_cast<double>(i) < to)
            inner.push_back(path[i]);
    }
    if (forward)
        std::reverse(inner.begin(), inner.end());
    for (const CPoint2D& q : inner)
        outline.AppendVertex(q.x, q.y);
    outline.AppendVertex(first.point.x, first.point.y);

    CTLXCurve movable(-1);
    if (!movable.MakeRegionFromCurve(outline) || movable.GetKind() != CTLXCurve::kRegion)
        return 0;
    movable.OrientRegionBoundaries();
    // An offset can break a region into several. The largest is kept, compared by absolute area so
    // that the sign does not matter.
    const auto largestOffset = [&](double distance, CTLXCurve& result) {
        CTLXCurves offsets;
        if (!movable.OffsetRegionInto(offsets, distance, 0))
            return false;
        int best = -1;
        for (int i = 0; i < offsets.GetCount(); ++i) {
            CTLXCurve& o = *offsets.GetItem(i);
            if (o.GetKind() == CTLXCurve::kRegion &&
                (best < 0 || std::fabs(o.GetArea()) > std::fabs(offsets.GetItem(best)->GetArea())))
                best = i;
        }
        if (best < 0)
            return false;
        result.CopyFrom(*offsets.GetItem(best));
        return true;
    };
    // Half the width to each side centres the gap on the cut path: a 2 mm cut shrinks the region
    // by 1 mm and grows it by 1 mm.
    const double half = m_HingeCutThicknessMM / 2.0;
    // Both regions or neither, since ApplyTo needs the pair.
    if (!largestOffset(-half, m_Shrunk) || !largestOffset(half, m_Grown)) {
        m_Shrunk.Clear(false, false);
        m_Grown.Clear(false, false);
        return 0;
    }
    return 1;
}

int CMovablePartCut::ApplyTo(CTLXCurves& plates, int panelIndex, int panelCount)
{
    if (!m_APPLY_HINGE_CUT)
        return 1;
    // An exempt panel counts as done and keeps its plates. A wing of one panel is both first and
    // last, so either flag switched off exempts it.
    if ((panelIndex == 0 && !m_APPLY_HINGE_CUT_FIRST_PANEL) ||
        (panelIndex == panelCount - 1 && !m_APPLY_HINGE_CUT_LAST_PANEL))
        return 1;
    if (m_Shrunk.GetKind() != CTLXCurve::kRegion || m_Grown.GetKind() != CTLXCurve::kRegion)
        return 0;
    CTLXCurves fixed;
    CTLXCurves moving;
    CTLXCurves cutter(1);
    cutter.AddCurve(&m_Shrunk, false);
    // Both results go into lists of their own, and the plates are replaced only after both have
    // succeeded.
    if (!fixed.DifferenceOfOne(plates, m_Grown) || !moving.IntersectionOfLists(plates, cutter))
        return 0;
    plates.RemoveAll();
    plates.CopyAllFrom(fixed);
    // The moving pieces follow the fixed ones; with one of each, the moving part is item 1, which
    // the step below relies on.
    for (int i = 0; i < moving.GetCount(); ++i)
        plates.AddCopy(*moving.GetItem(i), nullptr, CTLXCurves::kKeepLayer);

    if (plates.GetCount() == 2) {
        // Among five panels with both end panels uncut, these are panels 1 and 3.
        const bool besideUncutRoot = panelIndex == 1 && !m_APPLY_HINGE_CUT_FIRST_PANEL;
        const bool besideUncutTip = panelIndex == panelCount - 2 && !m_APPLY_HINGE_CUT_LAST_PANEL;
        CTLXCurve& part = *plates.GetItem(1);
        CBoundingBox box;
        part.GetExtents(box);
        // The part must be wider than the cut, or the factor would be zero or negative.
        if ((besideUncutRoot || besideUncutTip) && box.Width() > m_HingeCutThicknessMM) {
            // A part 200 wide with a 2 mm cut is scaled by 0.99 to 198. The edge away from the
            // uncut panel stays put, so the 2 mm open beside that panel; the chordwise size is
            // unchanged.
            const double factor = 1.0 - m_HingeCutThicknessMM / box.Width();
            const CPoint2D about(besideUncutRoot ? box.right : box.left, 0.0);
            part.ScaleXY(about, factor, 1.0, nullptr, nullptr, -1);
        }
    }
    plates.SetRegionFillAll(kPlateFill, kPlateFillValue);
    return 1;
}
