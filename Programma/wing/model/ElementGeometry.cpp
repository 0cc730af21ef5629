/*
 * Finds where wing outlines meet vertical lines, rays and segments, and cuts, offsets and orients
 * curves. The trimming of closed outlines starts from a counter-clockwise copy with a known start,
 * finds a crossing, turns it into a span and parameter by projection and cuts there. Such a
 * location fits the curve as it was when projected, so it must be used on that shape or an
 * identical copy. The offset queries take their crossings from an inset or offset copy and read
 * the tangent angles there. No state is kept between calls; the tolerance comes from the global
 * wing options.
 */
#include "wing/model/ElementGeometry.h"

#include "wing/model/WingRegions.h"

#include "drawing/entities/AngleHelpers.h"
#include "drawing/entities/CurveSignedArea.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

#include "core/BoundingBox.h"
#include "core/PointArray.h"
#include "core/ProgramOptions.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;
constexpr int kLastOffsetAttempt = 5;

double Tolerance()
{
    // Read on each call, so a changed option counts from the next comparison on.
    return g_WingOptions.m_TollMM;
}

double Distance(const CPoint2D& a, const CPoint2D& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

CBoundingBox Extents(const CTLXCurve& curve)
{
    CBoundingBox box;
    curve.GetExtents(box);
    return box;
}

// Crossings of the curve with the segment from a to b.
void SegmentCrossings(const CTLXCurve& curve, const CPoint2D& a, const CPoint2D& b,
                      CPointArray& out)
{
    CTLXCurve segment(-1);
    segment.SetLine(a, b, CTLXCurve::kLine);
    curve.Intersect(segment, out);
}

void VerticalCrossings(const CTLXCurve& curve, double x, CPointArray& out)
{
    const CBoundingBox box = Extents(curve);
    // The extra 10 at both ends keeps crossings at the very top or bottom of the curve away from
    // the ends of the segment.
    SegmentCrossings(curve, CPoint2D(x, box.bottom - 10.0), CPoint2D(x, box.top + 10.0), out);
}

CPoint2D Along(const CPoint2D& p, double angle, double length)
{
    return CPoint2D(p.x + length * std::cos(angle), p.y + length * std::sin(angle));
}

// Far enough from p to pass the whole curve, wherever p lies.
double Reach(const CTLXCurve& curve, const CPoint2D& p)
{
    const CBoundingBox box = Extents(curve);
    const CPoint2D centre((box.left + box.right) / 2.0, (box.bottom + box.top) / 2.0);
    // The box's far corner lies at most half its width plus half its height from the centre, so
    // the sum passes it with room to spare. For a box 100 by 10 and p 200 to the left of its
    // centre, the reach is 310 while the far side is 250 away.
    return Distance(p, centre) + box.Width() + box.Height();
}

int NearestTo(const CPointArray& points, const CPoint2D& p)
{
    int best = -1;
    double bestDistance = 0.0;
    for (int i = 0; i < points.GetSize(); ++i) {
        const double d = Distance(*points.GetAt(i), p);
        // The strict comparison lets the earlier point win a tie; without points the result stays
        // -1.
        if (best < 0 || d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

// Index of the highest or lowest point by y, -1 when there are none. For a single point both calls
// give the same index, so a caller that needs two distinct points must check the count itself.
int LowestOf(const CPointArray& points, bool highest)
{
    int best = -1;
    for (int i = 0; i < points.GetSize(); ++i) {
        const double y = points.GetAt(i)->y;
        if (best < 0 || (highest ? y > points.GetAt(best)->y : y < points.GetAt(best)->y))
            best = i;
    }
    return best;
}

// A polyline's end comes from the projection past its last span, where no
// cut takes it: it is given on the last span.
bool Locate(CTLXCurve& curve, const CPoint2D& point, CElementGeometry::Location& out)
{
    if (!curve.ProjectPoint(out.span, out.param, point.x, point.y, nullptr))
        return false;
    const int32_t spans = curve.GetSegmentCount();
    // Only the span is pulled back, not the parameter: with 4 spans, span 4 at 4.0 becomes span 3
    // at 4.0, the same form LocateEnd builds for an outline's end.
    if (curve.GetKind() == CTLXCurve::kPolyline && spans > 0 && out.span >= spans)
        out.span = spans - 1;
    return true;
}

// Where a part kept up to the point ends: a closed outline's end, which
// the projection gives as its start, is taken as its end.
bool LocateEnd(CTLXCurve& polyline, const CPoint2D& point, CElementGeometry::Location& out)
{
    CPoint2D end;
    const int32_t spans = polyline.GetSegmentCount();
    if (spans > 0 && polyline.GetEndPointRec(1, end) && Distance(point, end) < Tolerance()) {
        out = {spans - 1, static_cast<double>(spans)};
        return true;
    }
    return Locate(polyline, point, out);
}

// The foot of the point and the tangent there, when the point lies on the curve.
bool TangentOnCurve(const CTLXCurve& curve, const CPoint2D& point, double& angle)
{
    double x = 0.0;
    double y = 0.0;
    if (!curve.GetNearestPointAndAngle(point.x, point.y, x, y, angle))
        return false;
    // When the foot is too far from the point the result is false although angle has been written,
    // so callers must go by the result and not by the angle.
    return Distance(CPoint2D(x, y), point) < Tolerance();
}

double Wrapped(double angle)
{
    WrapToRange(angle, -kPi, kPi);
    return angle;
}

// The leading edge of an outline in standard orientation: the leftmost
// crossing of the chord line, cast from just inside its leftmost part. Not
// the nearest: the ray starts beyond an outline narrower than 2 and on a
// flat bottom lying along the chord line.
bool LocateLeadingEdge(CTLXCurve& outline, CElementGeometry::Location& out)
{
    // Takes the chord line to be y = 0. With the leftmost part at x = -3 the ray starts at (-1, 0)
    // and runs towards smaller x; an outline that does not meet y = 0 there gives false.
    const CPoint2D p(Extents(outline).left + 2.0, 0.0);
    CPointArray crossings;
    SegmentCrossings(outline, p, Along(p, kPi, Reach(outline, p)), crossings);
    int leftmost = -1;
    for (int i = 0; i < crossings.GetSize(); ++i) {
        if (leftmost < 0 || crossings.GetAt(i)->x < crossings.GetAt(leftmost)->x)
            leftmost = i;
    }
    return leftmost >= 0 && Locate(outline, *crossings.GetAt(leftmost), out);
}

// A closed polyline or a region turned counter-clockwise, as the inset
// pieces are, so that tangent angles do not depend on how it was drawn.
void OrientCounterClockwise(CTLXCurve& curve)
{
    if (curve.GetKind() == CTLXCurve::kRegion)
        curve.OrientRegionBoundaries();
    else if (curve.GetKind() == CTLXCurve::kPolyline && curve.IsClosed() &&
             IsCurveClockwise(curve.GetGeometry(1)))
        curve.ReverseDirection();
}

} // namespace

// Works on a copy and writes destination last, so source and destination may be the same curve. A
// region is reduced to its geometry 1 taken as a polyline. On failure destination is cleared,
// never left half done.
int CElementGeometry::NormalizeClosedOutline(CTLXCurve& source, CTLXCurve& destination,
                                             bool startAtLargestX)
{
    CTLXCurve work(-1, source.GetTolerance());
    if (source.GetKind() == CTLXCurve::kPolyline)
        work.CopyFrom(source);
    else if (source.GetKind() == CTLXCurve::kRegion && source.GetGeometry(1))
        work.SetGeometry(source.GetGeometry(1), true, CTLXCurve::kPolyline);
    CPoint2D start;
    if (work.GetKind() != CTLXCurve::kPolyline || !work.GetEndPointRec(0, start)) {
        destination.Clear(false, false);
        return 0;
    }
    if (IsCurveClockwise(work.GetGeometry(1))) {
        // Reversing makes the old end the start, so start is read again before its x is tested.
        work.ReverseDirection();
        work.GetEndPointRec(0, start);
    }
    const CBoundingBox box = Extents(work);
    const double x = startAtLargestX ? box.right : box.left;
    // A start within 1.0 of the extreme x is kept, even if another vertex lies slightly farther
    // out. With the right side at 200, a start at 199.5 stays and one at 198 moves to the vertex
    // of largest x.
    if (std::fabs(start.x - x) > 1.0) {
        CPointArray vertices;
        work.GetVertexArray(vertices);
        int extreme = 0;
        for (int i = 1; i < vertices.GetSize(); ++i) {
            const double vx = vertices.GetAt(i)->x;
            if (startAtLargestX ? vx > vertices.GetAt(extreme)->x : vx < vertices.GetAt(extreme)->x)
                extreme = i;
        }
        if (vertices.GetSize() == 0 || !work.SetStartAtNearestPoint(*vertices.GetAt(extreme))) {
            destination.Clear(false, false);
            return 0;
        }
    }
    destination.CopyFrom(work);
    return 1;
}

// The outline starts at its largest x and runs counter-clockwise, so first becomes the upper
// chain, running right to left, and second the lower chain, running left to right. The trims that
// follow depend on these directions.
int CElementGeometry::SplitClosedOutline(CTLXCurve& outline, CTLXCurve& first, CTLXCurve& second)
{
    if (!NormalizeClosedOutline(outline, first, true))
        return 0;
    Location split;
    // An outline that misses the chord line, such as one lying wholly above y = 0, is split at its
    // vertex of smallest x instead.
    if (!LocateLeadingEdge(first, split)) {
        CPointArray vertices;
        first.GetVertexArray(vertices);
        CPoint2D leftmost(100000.0, 0.0);
        for (int i = 0; i < vertices.GetSize(); ++i) {
            if (vertices.GetAt(i)->x < leftmost.x)
                leftmost = *vertices.GetAt(i);
        }
        if (!Locate(first, leftmost, split))
            return 0;
    }
    // Copied before either cut: split is a location on the whole outline and would not fit a curve
    // already shortened.
    second.CopyFrom(first);
    const int firstCut = first.CutEndAt(split.span, split.param);
    const int secondCut = second.CutStartAt(split.span, split.param);
    return firstCut && secondCut ? 1 : 0;
}

// The source must run towards larger x, because its start is matched with x0 and its end with x1.
// An end no more than 1.0 outside the range is left as it is. If the vertical misses the curve,
// that end stays uncut and the result is still 1.
int CElementGeometry::TrimCurveToXRange(CTLXCurve& source, CTLXCurve& destination, double x0,
                                        double x1)
{
    CPoint2D start;
    CPoint2D end;
    if (source.GetKind() != CTLXCurve::kPolyline || !source.GetEndPointRec(0, start) ||
        !source.GetEndPointRec(1, end))
        return 0;
    destination.CopyFrom(source);
    Location hit;
    if (x0 - start.x > 1.0 && LocateVerticalHit(destination, x0, hit))
        destination.CutStartAt(hit.span, hit.param);
    // The hit is looked for after the start has been cut, so that span and parameter fit the
    // shortened curve.
    if (end.x - x1 > 1.0 && LocateVerticalHit(destination, x1, hit))
        destination.CutEndAt(hit.span, hit.param);
    // A slight overshoot keeps later crossings with the cut boundaries sure.
    const CBoundingBox box = Extents(source);
    // Measured on source, as the cut destination no longer reaches past x0. For a source from 0 to
    // 100, x0 = 3 cuts without lengthening, while x0 = 10 does both.
    if (x0 - box.left > 5.0)
        destination.Lengthen(Tolerance(), false);
    if (box.right - x1 > 5.0)
        destination.Lengthen(Tolerance(), true);
    return 1;
}

int CElementGeometry::TrimFirstChainToXRange(CTLXCurve& outline, CTLXCurve& destination,
                                             double x0, double x1)
{
    CTLXCurve first(-1);
    CTLXCurve second(-1);
    if (!SplitClosedOutline(outline, first, second))
        return 0;
    // The upper chain comes right to left, and TrimCurveToXRange would match its ends with the
    // wrong limits.
    first.ReverseDirection();
    return TrimCurveToXRange(first, destination, x0, x1);
}

int CElementGeometry::TrimSecondChainToXRange(CTLXCurve& outline, CTLXCurve& destination,
                                              double x0, double x1)
{
    CTLXCurve first(-1);
    CTLXCurve second(-1);
    if (!SplitClosedOutline(outline, first, second))
        return 0;
    // The lower chain already runs towards larger x and needs no reversal.
    return TrimCurveToXRange(second, destination, x0, x1);
}

int CElementGeometry::TrimBetweenLines(CTLXCurve& outline, CTLXCurve& destination,
                                       const CPoint2D& p, double startAngle, double endAngle,
                                       bool startAtLargestX)
{
    if (!NormalizeClosedOutline(outline, destination, startAtLargestX))
        return 0;
    Location hit;
    // The order counts: the start is cut first, and the second ray is cast against what remains,
    // taking the crossing nearest p there. Cutting the end first could settle on other crossings.
    if (!LocateLineHit(destination, p, startAngle, hit) ||
        !destination.CutStartAt(hit.span, hit.param) ||
        !LocateLineHit(destination, p, endAngle, hit) ||
        !destination.CutEndAt(hit.span, hit.param)) {
        destination.Clear(false, false);
        return 0;
    }
    const CBoundingBox box = Extents(destination);
    // A remainder of 0.1 or less in width or height also gives 0, but destination still holds it,
    // unlike after the failures above.
    return box.Width() > 0.1 && box.Height() > 0.1 ? 1 : 0;
}

int CElementGeometry::TrimBetweenSegments(CTLXCurve& outline, CTLXCurve& destination,
                                          const CPoint2D& a0, const CPoint2D& a1,
                                          const CPoint2D& b0, const CPoint2D& b1,
                                          bool startAtLargestX)
{
    if (!NormalizeClosedOutline(outline, destination, startAtLargestX))
        return 0;
    CPointArray onA;
    CPointArray onB;
    SegmentCrossings(destination, a0, a1, onA);
    SegmentCrossings(destination, b0, b1, onB);
    Location first;
    Location second;
    // Exactly one crossing per segment is accepted, since with more it would be unclear where to
    // cut. Both locations are found on the uncut outline, because KeepBetween takes the two
    // together.
    if (onA.GetSize() != 1 || onB.GetSize() != 1 || !Locate(destination, *onA.GetAt(0), first) ||
        !LocateEnd(destination, *onB.GetAt(0), second) ||
        !destination.KeepBetween(first.span, first.param, second.span, second.param) ||
        !destination.GetGeometry(1)) {
        destination.Clear(false, false);
        return 0;
    }
    return 1;
}

int CElementGeometry::IntersectVertical(CTLXCurve& curve, double x, CPoint2D& out)
{
    CPointArray crossings;
    VerticalCrossings(curve, x, crossings);
    // Of several crossings the lowest is taken, and out is written only when there is one.
    const int lowest = LowestOf(crossings, false);
    if (lowest < 0)
        return 0;
    out = *crossings.GetAt(lowest);
    return 1;
}

int CElementGeometry::LocateVerticalHit(CTLXCurve& curve, double x, Location& out)
{
    CPoint2D hit;
    return IntersectVertical(curve, x, hit) && Locate(curve, hit, out) ? 1 : 0;
}

void CElementGeometry::AppendDivision(CTLXCurve& curve, int count, CPointArray& points)
{
    CPointArray division;
    // Divided into an array of its own, so that points the caller has already gathered stay in
    // front.
    curve.DivideIntoPoints(division, count);
    for (int i = 0; i < division.GetSize(); ++i)
        points.Add(*division.GetAt(i));
}

int CElementGeometry::IntersectVerticalTwice(CTLXCurve& curve, double x, CPoint2D& upper,
                                             CPoint2D& lower)
{
    CPointArray crossings;
    VerticalCrossings(curve, x, crossings);
    // A vertical that merely touches the curve once is refused. With more than two crossings the
    // outermost count: y values 1, 4, 6 and 9 give upper 9 and lower 1.
    if (crossings.GetSize() < 2)
        return 0;
    upper = *crossings.GetAt(LowestOf(crossings, true));
    lower = *crossings.GetAt(LowestOf(crossings, false));
    return 1;
}

int CElementGeometry::IntersectRayAtAngle(CTLXCurve& curve, const CPoint2D& p, double angle,
                                          CPoint2D& out)
{
    CPointArray crossings;
    // Cast to one side of p only, so crossings behind it are not seen; IntersectLineAtAngle casts
    // the same reach both ways.
    SegmentCrossings(curve, p, Along(p, angle, Reach(curve, p)), crossings);
    const int nearest = NearestTo(crossings, p);
    if (nearest < 0)
        return 0;
    out = *crossings.GetAt(nearest);
    return 1;
}

int CElementGeometry::LocateLineHit(CTLXCurve& curve, const CPoint2D& p, double angle,
                                    Location& out)
{
    CPoint2D hit;
    return IntersectRayAtAngle(curve, p, angle, hit) && Locate(curve, hit, out) ? 1 : 0;
}

int CElementGeometry::IntersectLineAtAngle(CTLXCurve& curve, const CPoint2D& p, double angle,
                                           CPoint2D& out)
{
    const double reach = Reach(curve, p);
    CPointArray crossings;
    SegmentCrossings(curve, Along(p, angle, reach), Along(p, angle, -reach), crossings);
    const int nearest = NearestTo(crossings, p);
    if (nearest < 0)
        return 0;
    out = *crossings.GetAt(nearest);
    return 1;
}

int CElementGeometry::IntersectLineAtAngleEx(CTLXCurve& curve, const CPoint2D& p, double angle,
                                             CPoint2D& upper, CPoint2D& lower)
{
    const double reach = Reach(curve, p);
    CPointArray crossings;
    SegmentCrossings(curve, Along(p, angle, reach), Along(p, angle, -reach), crossings);
    // One crossing is enough here, unlike in IntersectVerticalTwice; upper and lower are then the
    // same point.
    if (crossings.GetSize() == 0)
        return 0;
    upper = *crossings.GetAt(LowestOf(crossings, true));
    lower = *crossings.GetAt(LowestOf(crossings, false));
    return 1;
}

int CElementGeometry::IntersectLineAtAngleExtreme(CTLXCurve& curve, CPoint2D& p, double angle,
                                                  bool highest)
{
    CPoint2D upper;
    CPoint2D lower;
    if (!IntersectLineAtAngleEx(curve, p, angle, upper, lower))
        return 0;
    // Replaced only after a successful search; on failure p is still the point passed in.
    p = highest ? upper : lower;
    return 1;
}

int CElementGeometry::OffsetVerticalCrossings(CTLXCurve& outline, double x, double d,
                                              CPoint2D& upper, CPoint2D& lower,
                                              double& upperAngle, double& lowerAngle)
{
    // The caller's outline keeps its direction: the copy is turned, and the angles below rely on
    // its counter-clockwise run.
    CTLXCurve oriented(-1, outline.GetTolerance());
    oriented.CopyFrom(outline);
    OrientCounterClockwise(oriented);
    // A distance below the tolerance, of either sign, counts as none, and the outline itself is
    // crossed.
    if (std::fabs(d) < Tolerance()) {
        return IntersectVerticalTwice(oriented, x, upper, lower) &&
                       TangentAnglesAt(oriented, upper, lower, upperAngle, lowerAngle)
                   ? 1
                   : 0;
    }
    CTLXCurves pieces;
    AppendInset(oriented, d, pieces);
    CPointArray crossings;
    // An inset can consist of several pieces. Upper and lower are the extremes over all of them
    // and may lie on different pieces, which is why the angles are looked up across the whole
    // list.
    for (int i = 0; i < pieces.GetCount(); ++i)
        VerticalCrossings(*pieces.GetItem(i), x, crossings);
    if (crossings.GetSize() < 2)
        return 0;
    upper = *crossings.GetAt(LowestOf(crossings, true));
    lower = *crossings.GetAt(LowestOf(crossings, false));
    return TangentAnglesOnCurves(pieces, upper, lower, upperAngle, lowerAngle);
}

// Tries again with a distance 1% smaller each time, up to and including attempt 5. From attempt 1
// with d = 10 it tries 10, 9.9, 9.801 and so on, five times in all; a firstAttempt above 5 tries
// nothing and gives 0. The distance that worked is not reported to the caller.
int CElementGeometry::OffsetVerticalCrossingsRetry(CTLXCurve& outline, double x, double d,
                                                   CPoint2D& upper, CPoint2D& lower,
                                                   double& upperAngle, double& lowerAngle,
                                                   int firstAttempt)
{
    for (int attempt = firstAttempt; attempt <= kLastOffsetAttempt; ++attempt) {
        if (OffsetVerticalCrossings(outline, x, d, upper, lower, upperAngle, lowerAngle))
            return 1;
        d *= 0.99;
    }
    return 0;
}

int CElementGeometry::OffsetVerticalCrossing(CTLXCurve& polyline, double x, double d,
                                             CPoint2D& out, double& angle, bool otherSide)
{
    if (otherSide)
        d = -d;
    if (std::fabs(d) < Tolerance()) {
        double unused = 0.0;
        return IntersectVertical(polyline, x, out) &&
                       TangentAnglesAt(polyline, out, out, unused, angle)
                   ? 1
                   : 0;
    }
    CTLXCurve offset(-1);
    // The result is deliberately not tested: OffsetCurve gives 0 when the offset falls into
    // several pieces, yet still delivers the longest, which is good enough here. Only a missing
    // geometry counts as failure.
    OffsetCurve(polyline, offset, d);
    if (!offset.GetGeometry(1))
        return 0;
    CPointArray crossings;
    VerticalCrossings(offset, x, crossings);
    const int lowest = LowestOf(crossings, false);
    if (lowest < 0)
        return 0;
    out = *crossings.GetAt(lowest);
    return TangentAngleAt(offset, out, angle, otherSide);
}

int CElementGeometry::TangentAnglesAt(CTLXCurve& curve, const CPoint2D& a, const CPoint2D& b,
                                      double& angleA, double& angleB)
{
    if (!TangentOnCurve(curve, a, angleA) || !TangentOnCurve(curve, b, angleB))
        return 0;
    // On a counter-clockwise outline the upper side runs right to left, so half a turn makes its
    // angle read left to right like the lower one. A flat top at pi becomes 0, matching a flat
    // bottom at 0. Point a must therefore be the upper one.
    angleA = Wrapped(angleA - kPi);
    angleB = Wrapped(angleB);
    return 1;
}

int CElementGeometry::TangentAnglesOnCurves(const CTLXCurves& curves, const CPoint2D& a,
                                            const CPoint2D& b, double& angleA, double& angleB)
{
    bool foundA = false;
    bool foundB = false;
    // Each point takes its angle from the first curve it lies on, and the search ends when both
    // are found. A curve that does not hold the point may overwrite the angle meanwhile, so the
    // half turn waits until after the loop.
    for (int i = 0; i < curves.GetCount() && !(foundA && foundB); ++i) {
        const CTLXCurve& curve = *curves.GetItem(i);
        if (!foundA)
            foundA = TangentOnCurve(curve, a, angleA);
        if (!foundB)
            foundB = TangentOnCurve(curve, b, angleB);
    }
    if (!foundA || !foundB)
        return 0;
    angleA = Wrapped(angleA - kPi);
    angleB = Wrapped(angleB);
    return 1;
}

int CElementGeometry::TangentAngleAt(CTLXCurve& curve, const CPoint2D& point, double& angle,
                                     bool keepDirection)
{
    if (!TangentOnCurve(curve, point, angle))
        return 0;
    // Without keepDirection the tangent is read backwards: pi/2 becomes -pi/2.
    angle = Wrapped(keepDirection ? angle : angle - kPi);
    return 1;
}

int CElementGeometry::OffsetCurve(CTLXCurve& polyline, CTLXCurve& destination, double distance)
{
    if (polyline.GetKind() != CTLXCurve::kPolyline)
        return 0;
    CTLXCurves pieces;
    polyline.OffsetPolyline(pieces, distance, polyline.GetGeometry(1));
    if (pieces.GetCount() == 0)
        return 0;
    int longest = 0;
    for (int i = 1; i < pieces.GetCount(); ++i) {
        if (pieces.GetItem(i)->GetLength() > pieces.GetItem(longest)->GetLength())
            longest = i;
    }
    destination.CopyFrom(*pieces.GetItem(longest));
    // Several pieces give 0 although destination holds the longest, so a caller can tell a whole
    // offset from a partial one. With no pieces at all, destination is not touched.
    return pieces.GetCount() == 1 ? 1 : 0;
}

int CElementGeometry::AddOffsetCopy(CTLXCurve& curve, CTLXCurves& list, double distance,
                                    int32_t owner, int32_t key, bool clampStart,
                                    double clampHeight)
{
    // The entry is added first and filled in place, so each failure must take it off again, as the
    // RemoveLast below does. An offset in several pieces counts as a failure here.
    CTLXCurve& copy = *list.AddNew();
    int ok = 1;
    if (std::fabs(distance) < 0.1) {
        copy.CopyFrom(curve);
    } else {
        ok = OffsetCurve(curve, copy, distance);
        CPoint2D start;
        // The sign of clampHeight tells the side: a positive one lifts a start below it, a
        // negative one lowers a start above it, and 0 does nothing. With clampHeight 5 and a start
        // at y = 3, vertex 0 alone moves up by 2. Plain copies are not clamped.
        if (ok && clampStart && copy.GetEndPointRec(0, start) &&
            ((clampHeight > 0.0 && start.y < clampHeight) ||
             (clampHeight < 0.0 && start.y > clampHeight)))
            copy.MoveVertices(0.0, clampHeight - start.y, {0});
    }
    if (!ok) {
        list.RemoveLast();
        return 0;
    }
    copy.GetOwnerState().linkWords[1] = owner;
    copy.GetOwnerState().linkWords[2] = key;
    return 1;
}

int CElementGeometry::ReverseUnlessIncreasingX(CTLXCurve& polyline, int flag)
{
    CPoint2D start;
    CPoint2D end;
    if (polyline.GetKind() != CTLXCurve::kPolyline || !polyline.GetEndPointRec(0, start) ||
        !polyline.GetEndPointRec(1, end))
        return 0;
    // Flag 1 reverses only a polyline that does not already run towards larger x, including one
    // whose ends share the same x. Any other flag reverses it whatever its direction.
    if (flag != 1 || end.x <= start.x)
        polyline.ReverseDirection();
    return 1;
}

int CElementGeometry::ReverseAllUnlessIncreasingX(CTLXCurves& list, int flag)
{
    int all = 1;
    for (int i = 0; i < list.GetCount(); ++i) {
        // A curve that cannot be turned does not stop the others; it only makes the result 0. An
        // empty list gives 1.
        if (!ReverseUnlessIncreasingX(*list.GetItem(i), flag))
            all = 0;
    }
    return all;
}

double CElementGeometry::SignedDistance(const CPoint2D& p1, const CPoint2D& p2)
{
    const double d = Distance(p1, p2);
    // Negative when p2 is the higher point: from (0, 0) to (3, 4) gives -5, the other way round 5.
    // Equal heights give a positive distance.
    return p2.y > p1.y ? -d : d;
}
