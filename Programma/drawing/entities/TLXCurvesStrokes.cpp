// Glyph outlines of engraving fonts turned into single strokes: a stroke of
// no width comes from the font as an outline running out along it and back.
// This collection holds the closed outlines and loses them as they are
// converted; the strokes go to the target.

#include "drawing/entities/TLXCurves.h"

#include "drawing/entities/AngleHelpers.h"
#include "drawing/entities/CurveSignedArea.h"
#include "drawing/entities/LineArc.h"
#include "drawing/entities/TLXCurve.h"

#include "core/BoundingBox.h"
#include "core/Tolerances.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr double kReversalAngle = 0.005;  // radians from a half turn
// A list of 25 or more segments is not split at all; one of 24 may still grow to 34 through the
// ten splits allowed.
constexpr int kMaxSplitSegments = 25;
constexpr int kMaxSplits = 10;

double Manhattan(double x1, double y1, double x2, double y2)
{
    return std::fabs(x2 - x1) + std::fabs(y2 - y1);
}

bool SameExtents(const CBoundingBox& a, const CBoundingBox& b)
{
    return std::fabs(a.left - b.left) < kLengthTolMm && std::fabs(a.right - b.right) < kLengthTolMm &&
           std::fabs(a.top - b.top) < kLengthTolMm && std::fabs(a.bottom - b.bottom) < kLengthTolMm;
}

CBoundingBox ExtentsOf(CTLXCurve& curve)
{
    CBoundingBox box;
    curve.GetExtents(box);
    return box;
}

// Distance from the point to the straight segment.
double DistanceToSegment(const CLineArc& s, double x, double y)
{
    const double dx = s.m_endX - s.m_startX, dy = s.m_endY - s.m_startY;
    const double length2 = dx * dx + dy * dy;
    double f = length2 > 0.0 ? ((x - s.m_startX) * dx + (y - s.m_startY) * dy) / length2 : 0.0;
    // Clamping keeps the nearest point on the segment: from (0,0) to (10,0), the point (12,0)
    // gives f = 1.2, cut to 1, and a distance of 2.
    f = std::fmin(1.0, std::fmax(0.0, f));
    return std::hypot(s.m_startX + f * dx - x, s.m_startY + f * dy - y);
}

// Sets the end points alone and leaves the rest to CLineArc's defaults, so it can stand in for
// straight segments but not for arcs.
CLineArc StraightPiece(double x1, double y1, double x2, double y2)
{
    CLineArc piece;
    piece.m_startX = x1;
    piece.m_startY = y1;
    piece.m_endX = x2;
    piece.m_endY = y2;
    return piece;
}

// A long straight segment on which an end of another long segment lies
// (a corner where the stroke touches itself) is cut there, so that the
// doubled parts line up segment for segment.
void SplitAtTouchingCorners(CLineArcArray& segments, double longLength, double tolerance)
{
    if (segments.GetSize() >= kMaxSplitSegments)
        return;
    int splits = 0;
    // After a split g stays, so the first half is looked at again and can be cut at a further
    // corner; kMaxSplits bounds the number of cuts.
    for (int g = 0; g < segments.GetSize() && splits < kMaxSplits;) {
        const CLineArc& along = *segments.GetAt(g);
        bool split = false;
        if (!along.IsArc() && along.GetLength() >= longLength) {
            for (int h = 0; h < segments.GetSize() && !split; ++h) {
                const CLineArc& other = *segments.GetAt(h);
                if (h == g || other.GetLength() < longLength)
                    continue;
                for (const auto& [x, y] : {std::pair{other.m_startX, other.m_startY},
                                           std::pair{other.m_endX, other.m_endY}}) {
                    // A corner at an end of the segment would cut off a piece of no length, so it
                    // is passed over; elsewhere a corner counts within twice the tolerance.
                    if (Manhattan(x, y, along.m_startX, along.m_startY) < kLengthTolMm ||
                        Manhattan(x, y, along.m_endX, along.m_endY) < kLengthTolMm ||
                        DistanceToSegment(along, x, y) > 2.0 * tolerance)
                        continue;
                    // Both halves are built before slot g is overwritten, as along refers to that
                    // slot. A segment (0,0) to (10,0) touched at (4,0) becomes (0,0) to (4,0) and
                    // (4,0) to (10,0).
                    const CLineArc first = StraightPiece(along.m_startX, along.m_startY, x, y);
                    const CLineArc second = StraightPiece(x, y, along.m_endX, along.m_endY);
                    *segments.GetAt(g) = second;
                    segments.InsertAt(g, first);
                    ++splits;
                    split = true;
                    break;
                }
            }
        }
        if (!split)
            ++g;
    }
}

// Of every pair of segments running opposite ways between the same two
// points, one goes.
void RemoveDoubledSegments(CLineArcArray& segments, double tolerance)
{
    std::vector<char> gone(segments.GetSize(), 0);
    for (int i = 0; i < segments.GetSize(); ++i) {
        if (gone[i])
            continue;
        const CLineArc& a = *segments.GetAt(i);
        for (int j = i + 1; j < segments.GetSize(); ++j) {
            const CLineArc& b = *segments.GetAt(j);
            if (gone[j])
                continue;
            // Start is held against end because the return run goes the other way; the two gaps
            // together must stay under the tolerance.
            if (Manhattan(a.m_startX, a.m_startY, b.m_endX, b.m_endY) +
                    Manhattan(a.m_endX, a.m_endY, b.m_startX, b.m_startY) <
                tolerance) {
                // The earlier segment stays, the later goes, and the break lets each segment take
                // out one partner at most.
                gone[j] = 1;
                break;
            }
        }
    }
    for (int i = segments.GetSize() - 1; i >= 0; --i) {
        if (gone[i])
            segments.RemoveAndDelete(i);
    }
}

}  // namespace

// Lists, in ascending order, the segments at whose start the outline doubles back. The first is
// compared with the last, so the list must describe a closed outline.
std::vector<int> FindDirectionReversals(const CLineArcArray& segments)
{
    std::vector<int> reversals;
    const int n = segments.GetSize();
    for (int i = 0; i < n; ++i) {
        const CLineArc& before = *segments.GetAt(i == 0 ? n - 1 : i - 1);
        // Zero when the outline leaves in the opposite direction: arriving at 0 and leaving at pi
        // gives 0. Arriving at pi and leaving at 0 gives -2 pi, which only the wrap below brings
        // to 0.
        double turn = segments.GetAt(i)->GetStartAngle() - (before.GetEndAngle() + std::numbers::pi);
        WrapToRange(turn, -std::numbers::pi, std::numbers::pi);
        if (std::fabs(turn) < kReversalAngle)
            reversals.push_back(i);
    }
    return reversals;
}

// The order matters: the last step empties this collection, so the two that pick out simpler cases
// run before it. The result is how much target grew.
int CTLXCurves::ConvertToStrokes(CTLXCurves& target)
{
    const int before = target.GetCount();
    MergeTwinOutlines(target);
    ConvertFoldedOutlines(target);
    CollapseDoubleStrokes(target);
    return target.GetCount() - before;
}

void CTLXCurves::AddStrokeCopy(CTLXCurves& target, CTLXCurve& entity)
{
    CTLXCurve& copy = *target.GetItem(target.AddCopy(entity, nullptr, kKeepLayer));
    copy.ConvertToPolyline();
    copy.RebuildSpans(m_tolerance);
}

// Two outlines with the same extents are taken as one stroke: a copy of the first goes to target
// and both leave the collection. Of three alike, two pair up and the third stays for the later
// steps.
void CTLXCurves::MergeTwinOutlines(CTLXCurves& target)
{
    if (GetCount() < 2)
        return;
    // Ids, not indexes, since each merge removes two entities and shifts the rest. With a
    // tolerance of 0.1 an outline needs an area above 0.1 to take part.
    std::vector<int32_t> ids;
    for (int i = 0; i < GetCount(); ++i) {
        if (GetItem(i)->GetArea() > 10.0 * m_tolerance * m_tolerance)
            ids.push_back(GetItem(i)->GetId());
    }
    for (size_t i = 0; i < ids.size();) {
        CTLXCurve* outline = FindById(ids[i]);
        if (!outline) {
            ++i;
            continue;
        }
        const CBoundingBox box = ExtentsOf(*outline);
        bool merged = false;
        for (size_t j = i + 1; j < ids.size(); ++j) {
            CTLXCurve* twin = FindById(ids[j]);
            if (!twin || !SameExtents(box, ExtentsOf(*twin)))
                continue;
            RemoveById(ids[j]);
            AddStrokeCopy(target, *outline);
            RemoveById(ids[i]);
            // j lies after i, so it goes first; the other way round would shift it. The next id
            // then moves into place i, which is why i is not advanced.
            ids.erase(ids.begin() + static_cast<std::ptrdiff_t>(j));
            ids.erase(ids.begin() + static_cast<std::ptrdiff_t>(i));
            merged = true;
            break;
        }
        if (!merged)
            ++i;
    }
}

void CTLXCurves::ConvertFoldedOutlines(CTLXCurves& target)
{
    for (int i = 0; i < GetCount();) {
        CTLXCurve& outline = *GetItem(i);
        CLineArcArray segments;
        outline.GetSegmentList(segments, false);
        std::vector<int> reversals;
        if (segments.GetSize() != 2)
            reversals = FindDirectionReversals(segments);
        if (segments.GetSize() != 2 && reversals.size() != 2) {
            ++i;
            continue;
        }
        // Drawn there and back: the first segment; turning twice: the run
        // from one turning point to the other.
        CTLXCurve& stroke = *target.GetItem(target.AddCopy(outline, nullptr, kKeepLayer));
        if (segments.GetSize() == 2) {
            const CLineArc& first = *segments.GetAt(0);
            stroke.BeginPolyline(first.m_startX, first.m_startY);
            stroke.AppendVertex(first.m_endX, first.m_endY);
        } else {
            const CLineArc& turn = *segments.GetAt(reversals[0]);
            stroke.BeginPolyline(turn.m_startX, turn.m_startY);
            // Reversals at 1 and 4 give the starts of segments 1, 2, 3 and 4: four vertices, three
            // spans. The remaining segments are the way back and are dropped.
            for (int k = reversals[0] + 1; k <= reversals[1]; ++k)
                stroke.AppendVertex(segments.GetAt(k)->m_startX, segments.GetAt(k)->m_startY);
            stroke.UpdateGeometryBox();
            stroke.RebuildSpans(m_tolerance);
        }
        RemoveAt(i);
    }
}

void CTLXCurves::CollapseDoubleStrokes(CTLXCurves& target)
{
    RecalcExtents(false);
    // The height of all outlines still left sets what counts as long: with a height of 10,
    // segments from 2 up.
    const double longLength = 0.2 * m_extents.Height();
    // Pieces gather in a collection of their own, so JoinCurves works on them alone and not on
    // strokes already in target.
    CTLXCurves working;
    working.SetTolerance(m_tolerance);
    while (GetCount() > 0) {
        CTLXCurve& outline = *GetItem(0);
        CLineArcArray segments;
        outline.GetSegmentList(segments, false);
        // Splitting comes first because RemoveDoubledSegments compares whole segments end to end
        // and finds no partner for an uncut one.
        SplitAtTouchingCorners(segments, longLength, m_tolerance);
        RemoveDoubledSegments(segments, m_tolerance);
        CTLXCurve* stroke = nullptr;
        const CLineArc* previous = nullptr;
        for (int k = 0; k < segments.GetSize(); ++k) {
            const CLineArc& s = *segments.GetAt(k);
            // A gap, as left by a removed segment, starts a new stroke. The first pass starts one
            // too, since previous is null, so stroke is set before it is used.
            if (!previous || Manhattan(previous->m_endX, previous->m_endY, s.m_startX, s.m_startY) >=
                                 m_tolerance) {
                stroke = working.GetItem(working.AddCopy(outline, nullptr, kKeepLayer));
                stroke->BeginPolyline(s.m_startX, s.m_startY);
            }
            stroke->AppendSegment(s);
            previous = &s;
        }
        RemoveAt(0);
    }
    working.JoinCurves(kLengthTolMm);
    target.CopyCurvesFrom(working, false, nullptr, kKeepLayer, false);
}

// With the flag set the counter-clockwise outlines open into strokes and
// the clockwise ones stay closed; clear, the other way round.
int CTLXCurves::OpenOutlinesByOrientation(CTLXCurves& target, bool counterClockwiseOpen)
{
    CTLXCurves working;
    working.SetTolerance(m_tolerance);
    while (GetCount() > 0) {
        CTLXCurve& copy = *working.GetItem(working.AddCopy(*GetItem(0), nullptr, kKeepLayer));
        RemoveAt(0);
        copy.ConvertToPolyline();
        const int spans = copy.GetSegmentCount();
        const bool counterClockwise = !IsCurveClockwise(copy.GetGeometry(1));
        // A two-span outline opens whatever the flag says; with more spans the orientation
        // decides, and one with fewer stays as it is.
        if (spans == 2 || (spans > 2 && counterClockwise == counterClockwiseOpen))
            copy.RemoveVertex(spans);
    }
    working.JoinCurves(kLengthTolMm);
    return target.CopyCurvesFrom(working, false, nullptr, kKeepLayer, false);
}
