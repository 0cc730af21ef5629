#include "core/Point2D.h"

#include "core/Tolerances.h"

#include <algorithm>
#include <cmath>

CPoint2D& CPoint2D::SetPointWithFlag(double px, double py, uint8_t pointKind)
{
    x = px;
    y = py;
    kind = pointKind;
    return *this;
}

namespace {

// Each pass pulls touched ends kSegmentTolMm inwards; two passes move an end clear of
// the candidate, so this only guards against a runaway loop.
constexpr int kMaxEndShiftPasses = 16;

bool IsDegenerate(const CPoint2D& p, const CPoint2D& q)
{
    return std::fabs(q.x - p.x) < kSegmentTolMm && std::fabs(q.y - p.y) < kSegmentTolMm;
}

bool WithinRange(double v, double a, double b)
{
    return v >= std::min(a, b) - kSegmentRangeSlackMm && v <= std::max(a, b) + kSegmentRangeSlackMm;
}

bool WithinSegmentBox(double cx, double cy, const CPoint2D& p, const CPoint2D& q)
{
    return WithinRange(cx, p.x, q.x) && WithinRange(cy, p.y, q.y);
}

// Where the two carrier lines meet; false for parallel lines (and for
// collinear ones unless overlap is allowed and their x ranges meet).
bool LineCandidate(const CPoint2D& a0, const CPoint2D& a1, const CPoint2D& b0, const CPoint2D& b1,
                   bool allowOverlap, double& cx, double& cy)
{
    const double adx = a1.x - a0.x;
    const double ady = a1.y - a0.y;
    const double bdx = b1.x - b0.x;
    const double bdy = b1.y - b0.y;

    if (std::fabs(adx) > kSegmentTolMm && std::fabs(bdx) > kSegmentTolMm) {
        const double ma = ady / adx;
        const double qa = a0.y - ma * a0.x;
        const double mb = bdy / bdx;
        const double qb = b0.y - mb * b0.x;
        if (std::fabs(ma - mb) >= kSegmentTolMm) {
            cx = (qb - qa) / (ma - mb);
            cy = ma * cx + qa;
            return true;
        }
        if (!allowOverlap || std::fabs(qa - qb) >= kSegmentTolMm)
            return false;
        const double aMin = std::min(a0.x, a1.x);
        const double aMax = std::max(a0.x, a1.x);
        const double bMin = std::min(b0.x, b1.x);
        const double bMax = std::max(b0.x, b1.x);
        if (std::max(aMin, bMin) > std::min(aMax, bMax) + kSegmentTolMm)
            return false;
        cx = (aMin + bMax) * 0.5;
        cy = ma * cx + qa;
        return true;
    }

    if (std::fabs(ady) > kSegmentTolMm && std::fabs(bdy) > kSegmentTolMm) {
        const double ma = adx / ady;
        const double qa = a0.x - ma * a0.y;
        const double mb = bdx / bdy;
        const double qb = b0.x - mb * b0.y;
        if (std::fabs(ma - mb) < kSegmentTolMm)
            return false;
        cy = (qb - qa) / (ma - mb);
        cx = ma * cy + qa;
        return true;
    }

    // One segment is vertical, the other horizontal.
    if (std::fabs(adx) <= kSegmentTolMm) {
        cx = a0.x;
        cy = b0.y;
    } else {
        cx = b0.x;
        cy = a0.y;
    }
    return true;
}

// Pulls `end` kSegmentTolMm towards `other` when the candidate sits on it.
bool PullEndOffCandidate(CPoint2D& end, const CPoint2D& other, double cx, double cy)
{
    if (std::fabs(end.x - cx) > kSegmentTolMm || std::fabs(end.y - cy) > kSegmentTolMm)
        return false;
    const double dx = other.x - end.x;
    const double dy = other.y - end.y;
    const double len = std::sqrt(dx * dx + dy * dy);
    end.x += dx / len * kSegmentTolMm;
    end.y += dy / len * kSegmentTolMm;
    return true;
}

} // namespace

int IntersectSegmentRecords(const CPoint2D& a0, const CPoint2D& a1, const CPoint2D& b0, const CPoint2D& b1,
                            CPoint2D& out, bool allowOverlap, bool bounded)
{
    CPoint2D sa0 = a0, sa1 = a1, sb0 = b0, sb1 = b1;
    for (int pass = 0; pass < kMaxEndShiftPasses; ++pass) {
        if (IsDegenerate(sa0, sa1) || IsDegenerate(sb0, sb1))
            return 0;
        double cx = 0.0;
        double cy = 0.0;
        if (!LineCandidate(sa0, sa1, sb0, sb1, allowOverlap, cx, cy))
            return 0;
        if (bounded) {
            if (!WithinSegmentBox(cx, cy, sa0, sa1) || !WithinSegmentBox(cx, cy, sb0, sb1))
                return 0;
            if (!allowOverlap) {
                // Each end is pulled against the original far end, so both ends
                // of one short segment can move in the same pass.
                const CPoint2D fa0 = sa0, fa1 = sa1, fb0 = sb0, fb1 = sb1;
                bool moved = PullEndOffCandidate(sa0, fa1, cx, cy);
                moved = PullEndOffCandidate(sa1, fa0, cx, cy) || moved;
                moved = PullEndOffCandidate(sb0, fb1, cx, cy) || moved;
                moved = PullEndOffCandidate(sb1, fb0, cx, cy) || moved;
                if (moved)
                    continue;
            }
        }
        out = CPoint2D(cx, cy, 1);
        return 1;
    }
    return 0;
}

int IntersectSegments(double ax0, double ay0, double ax1, double ay1,
                      double bx0, double by0, double bx1, double by1,
                      CPoint2D& out, bool allowOverlap, bool bounded)
{
    return IntersectSegmentRecords(CPoint2D(ax0, ay0), CPoint2D(ax1, ay1), CPoint2D(bx0, by0), CPoint2D(bx1, by1),
                                   out, allowOverlap, bounded);
}
