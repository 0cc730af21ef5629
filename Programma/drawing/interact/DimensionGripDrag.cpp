/*
 * Turns the drag of a dimension's or leader's grip or handle into changed definition data and a
 * rebuilt entity. The two entry points switch on the entity's kind and either edit its data record
 * or make the dimension again from parameters, then call the rebuild that belongs to the kind.
 * Linear and arc-length grips take their base values from the snapshot's Before entity, while the
 * other kinds edit the live record in place. Handled kinds end in Settle, which puts the flags
 * back and undoes a step that left a radius too small; kinds without a case return before it.
 */
#include "drawing/interact/DimensionGripDrag.h"

#include "drawing/interact/GripDrag.h"
#include "drawing/interact/GripSnapshot.h"

#include "drawing/entities/AngleHelpers.h"
#include "drawing/entities/DimData.h"
#include "drawing/entities/DimParams.h"
#include "drawing/entities/TLXCurve.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Angle in radians of the ray between the points, from -pi to pi. Two equal points give 0, so a
// drag onto the centre itself still yields a usable angle.
double Direction(const CPoint2D& from, const CPoint2D& to)
{
    return std::atan2(to.y - from.y, to.x - from.x);
}

double Distance(const CPoint2D& a, const CPoint2D& b)
{
    return std::hypot(b.x - a.x, b.y - a.y);
}

// The angle less whole turns until it is not above the limit.
double NotAbove(double angle, double limit)
{
    // The ceil takes off just enough turns in one step: angle 7 with limit 1 gives ceil(6 / 6.283)
    // = 1 turn and leaves 0.717. An angle at or under the limit stays as it is, even when it lies
    // turns below.
    if (angle > limit)
        angle -= kTwoPi * std::ceil((angle - limit) / kTwoPi);
    return angle;
}

// The mirror of NotAbove, adding whole turns: angle -3 with limit 3 gains one turn and becomes
// 3.283.
double NotBelow(double angle, double limit)
{
    if (angle < limit)
        angle += kTwoPi * std::ceil((limit - angle) / kTwoPi);
    return angle;
}

// Works on a record of any kind that has the two text-angle fields. The angle and its flag are set
// together; the caller has to rebuild the entity afterwards for them to show.
template <typename Data>
void FixTextAngle(Data& d, const CPoint2D& from, const CPoint2D& p)
{
    d.m_textAngle = Direction(from, p);
    d.m_textAngleFixed = 1;
}

// --- Linear ---------------------------------------------------------------------

void MoveLinearGrip(CTLXCurve& entity, int grip, const CPoint2D& p, const CDimLinearData& old)
{
    // Grips 0 and 1 are the measured points. The dragged one takes p and the rest of the
    // definition comes from the old record, with the old dimension-line start as location.
    if (grip <= 1) {
        CDimLinearParams params;
        params.first = grip == 0 ? p : old.m_defPoint1;
        params.second = grip == 1 ? p : old.m_defPoint2;
        params.location = old.m_dimLineStart;
        params.rotation = old.m_rotation;
        params.mode = old.m_mode;
        params.textAngle = old.m_textAngle;
        params.textAngleFixed = old.m_textAngleFixed;
        params.text = old.m_forcedText;
        params.style = old.m_style.get();
        entity.SetLinearDim(params);
        // The parameters set above hold no text position, so a text the user placed is written
        // back onto the record after the re-make and needs a second rebuild.
        CDimLinearData* d = entity.GetLinearDimData();
        if (d && old.m_userPositioned) {
            d->m_userPositioned = 1;
            d->m_textPoint = old.m_textPoint;
            entity.RebuildLinearDim();
        }
        return;
    }
    CDimLinearData* d = entity.GetLinearDimData();
    if (!d)
        return;
    // Grips 2 and 3, the two ends of the dimension line, share one path: the outline is built from
    // p whichever end is dragged.
    if (grip <= 3) {
        entity.BuildLinearDimOutline(p);
        // The shift is taken against the old record. With the old start at (0, 10), the new one at
        // (0, 14) and the old text at (5, 12), the text lands on (5, 16).
        if (d->m_userPositioned) {
            // The placed text follows the dimension line.
            d->m_textPoint = CPoint2D(old.m_textPoint.x + d->m_dimLineStart.x - old.m_dimLineStart.x,
                                      old.m_textPoint.y + d->m_dimLineStart.y - old.m_dimLineStart.y);
            entity.RebuildLinearDim();
        }
        return;
    }
    // The flag has to go with the point: it is what makes the other grips of this dimension carry
    // the text position along.
    if (grip == 4) {
        d->m_textPoint = p;
        d->m_userPositioned = 1;
        entity.RebuildLinearDim();
    }
}

// --- Arc length -----------------------------------------------------------------

void MoveArcLengthGrip(CTLXCurve& entity, int grip, const CPoint2D& p, const CDimArcLengthData& old,
                       CTLXCurve& before, const CGripFeedback& feedback)
{
    // Grips 0 and 1 are the measured arc's ends, 2 to 4 lie on the dimension arc and 5 is the
    // text. A higher index leaves before anything changes.
    if (grip > 5)
        return;
    if (grip == 5) {
        auto* d = entity.GetKindDataAs<CDimArcLengthData>();
        if (!d)
            return;
        d->m_textPoint = p;
        d->m_userPositioned = 1;
        entity.RebuildArcLengthDim();
        return;
    }
    // The old definition with p as location is already the full answer for grips 2 to 4, which
    // leave the measured arc alone.
    CDimArcLengthParams params;
    params.centre = old.m_centre;
    params.startAngle = old.m_startAngle;
    params.endAngle = old.m_endAngle;
    params.radius = old.m_arcRadius;
    params.location = p;
    params.textAngle = old.m_textAngle;
    params.textAngleFixed = old.m_textAngleFixed;
    params.text = old.m_forcedText;
    params.style = old.m_style.get();
    if (grip <= 1) {
        // Dragging one end sets that end's angle and also the common radius, so the other end
        // keeps its angle but moves in or out with it.
        const double angle = Direction(old.m_centre, p);
        // Direction never exceeds pi, so the new angle is shifted by whole turns to keep the start
        // at or below the end. With the old end at 1.0 and p in direction 2.0, the start becomes
        // -4.283 and the arc sweeps 5.283.
        if (grip == 0)
            params.startAngle = NotAbove(angle, old.m_endAngle);
        else
            params.endAngle = NotBelow(angle, old.m_startAngle);
        params.radius = Distance(old.m_centre, p);
        // Here p describes the measured arc, so the dimension arc keeps its place through the line
        // start of the entity from before the drag.
        params.location = before.GetArcLengthDimLineStart();
    }
    entity.SetArcLengthDim(params);
    auto* d = entity.GetKindDataAs<CDimArcLengthData>();
    if (!d)
        return;
    // The reserved values are carried over only when the measured arc is unchanged; after a move
    // of one of its ends they are not copied.
    if (grip >= 2) {
        std::copy(std::begin(old.m_reserved), std::end(old.m_reserved), d->m_reserved);
        feedback.SetAnchor(old.m_centre);
    }
    if (old.m_userPositioned) {
        d->m_userPositioned = 1;
        d->m_textPoint = old.m_textPoint;
        entity.RebuildArcLengthDim();
    }
}

// --- Angular and radial ---------------------------------------------------------

// Through the dimension-arc point one third of the way from start to end.
void ReplaceAngular(CTLXCurve& entity, CDimAngularData& d)
{
    // The arc point is worked out from the record as it stands now, so callers write their new
    // line end, radius or centre first.
    std::fill(std::begin(d.m_references), std::end(d.m_references), 0);
    entity.PlaceAngularDim(entity.GetAngularDimArcMidPoint(), false);
}

void MoveAngularGrip(CTLXCurve& entity, int grip, const CPoint2D& p, const CGripFeedback& feedback)
{
    CDimAngularData* d = entity.GetAngularDimData();
    if (!d || grip > 5)
        return;
    // Grips 0 and 1 replace the end of one measured line while its start stays, so the measured
    // angle follows p.
    if (grip <= 1) {
        (grip == 0 ? d->m_line1End : d->m_line2End) = p;
        ReplaceAngular(entity, *d);
    } else if (grip <= 4) {
        // Grips 2 to 4 take only the distance from p: with the centre at (0, 0), p at (3, 4) gives
        // radius 5 whatever grip was caught.
        d->m_radius = Distance(d->m_centre, p);
        ReplaceAngular(entity, *d);
        feedback.SetAnchor(d->m_centre);
    } else {
        d->m_textPosition = p;
        d->m_textMoved = 1;
        entity.RebuildAngularDim();
    }
}

// The outline follows the radius, the line length and the angle before the
// text is placed again.
void RebuildRadial(CTLXCurve& entity)
{
    // The temporary entity serves only to build the two-point polyline; DetachGeometry hands that
    // over to the dimension. Both points come from the entity, so radius, line length and angle
    // must be set before the call.
    CTLXCurve outline(-1, entity.GetTolerance());
    const CPoint2D arcPoint = entity.GetRadialDimArcPoint();
    const CPoint2D lineEnd = entity.GetRadialDimLineEnd();
    outline.BeginPolyline(arcPoint.x, arcPoint.y);
    outline.AppendVertex(lineEnd.x, lineEnd.y);
    entity.SetGeometry(outline.DetachGeometry(), false, -1);
    entity.RebuildRadialDim();
}

void MoveRadialGrip(CTLXCurve& entity, int grip, const CPoint2D& p)
{
    CDimRadialData* d = entity.GetRadialDimData();
    if (!d || grip > 2)
        return;
    if (grip == 2) {
        d->m_textPosition = p;
        d->m_textMoved = 1;
        entity.RebuildRadialDim();
        return;
    }
    // Grip 0 changes the measured radius and clears the references; grip 1 changes only how far
    // the line reaches and keeps them. Either way the angle follows p: centre (0, 0) and p (0, 8)
    // give a length of 8 at pi/2.
    if (grip == 0) {
        std::fill(std::begin(d->m_references), std::end(d->m_references), 0);
        d->m_radius = Distance(d->m_centre, p);
    } else {
        d->m_lineLength = Distance(d->m_centre, p);
    }
    d->m_angle = Direction(d->m_centre, p);
    RebuildRadial(entity);
}

// --- Leaders ----------------------------------------------------------------------

bool LeaderHasText(const CDimLeaderData& d)
{
    return !d.m_lines.empty() || d.m_frameText.has_value();
}

void MoveLeaderHandle(CTLXCurve& entity, int handle, const CPoint2D& p, const CPoint2D& d,
                      const CGripFeedback& feedback)
{
    auto* leader = entity.GetKindDataAs<CDimLeaderData>();
    if (!leader)
        return;
    // Handles are numbered with the segments first and the text last. A straight leader of 4
    // vertices has segments 0 to 2 and text 3; a spline has no segment handles, so its text is
    // handle 0.
    const int vertices = leader->m_vertices.GetSize();
    const int segments = !leader->m_spline && vertices >= 2 ? vertices - 1 : 0;
    if (handle < segments) {
        // Both ends shift by d, so the segment keeps its length and direction while its neighbours
        // stretch.
        for (int i : {handle, handle + 1}) {
            leader->m_vertices.GetAt(i)->x += d.x;
            leader->m_vertices.GetAt(i)->y += d.y;
        }
    } else if (handle == segments && LeaderHasText(*leader) && vertices > 0) {
        // The angle runs from the leader's end to p and is then brought into the half turn between
        // -pi/2 and pi/2.
        leader->m_textAngle = Direction(entity.GetLeaderEndPoint(), p);
        WrapToRange(leader->m_textAngle, -std::numbers::pi / 2.0, std::numbers::pi / 2.0);
    } else {
        return;
    }
    entity.RebuildLeader();
    feedback.SetAnchor(entity.GetLeaderEndPoint());
}

// An arc that a dimension measures or draws with no radius is no shape.
bool HasRadii(CTLXCurve& entity)
{
    // A radius equal to the tolerance already fails. An arc-length dimension needs both its radii,
    // and kinds without a radius pass.
    const double tolerance = entity.GetTolerance();
    if (const auto* d = entity.GetKindDataAs<CDimArcLengthData>())
        return d->m_arcRadius > tolerance && d->m_dimArcRadius > tolerance;
    if (const CDimAngularData* d = entity.GetAngularDimData())
        return d->m_radius > tolerance;
    if (const CDimRadialData* d = entity.GetRadialDimData())
        return d->m_radius > tolerance;
    return true;
}

// The selection state back after a re-make; a dimension without its arcs
// is put back as it was.
void Settle(CTLXCurve& entity, const CGripFeedback& feedback, CGripSnapshot& snapshot)
{
    // The flags are put back first, on good and bad results alike; the restore then follows only
    // when a radius is gone.
    snapshot.KeepFlags();
    if (!HasRadii(entity))
        snapshot.Restore(feedback);
}

} // namespace

void MoveDimensionGrip(CTLXCurve& entity, int grip, const CPoint2D& p, const CGripFeedback& feedback,
                       CGripSnapshot& snapshot)
{
    CTLXCurve& before = snapshot.Before();
    switch (entity.GetKind()) {
    case CTLXCurve::kDimLinear:
        if (const auto* old = before.GetKindDataAs<CDimLinearData>())
            MoveLinearGrip(entity, grip, p, *old);
        break;
    case CTLXCurve::kDimArcAngle:
        if (const auto* old = before.GetKindDataAs<CDimArcLengthData>())
            MoveArcLengthGrip(entity, grip, p, *old, before, feedback);
        break;
    case CTLXCurve::kDimOrdinate:
        // Moving the feature point clears the reserved values, moving the leader end keeps them.
        // Grips above 1 change nothing.
        if (CDimOrdinateData* d = entity.GetOrdinateDimData(); d && grip <= 1) {
            if (grip == 0) {
                d->m_featurePoint = p;
                std::fill(std::begin(d->m_reserved), std::end(d->m_reserved), 0);
            } else {
                d->m_leaderEnd = p;
            }
            entity.RebuildOrdinateDim();
        }
        break;
    case CTLXCurve::kDimAngular:
        MoveAngularGrip(entity, grip, p, feedback);
        break;
    case CTLXCurve::kDimRadial:
        MoveRadialGrip(entity, grip, p);
        break;
    case CTLXCurve::kDimLeader:
        // A leader's grip index is its vertex index, for straight and spline leaders alike; an
        // index past the last vertex is ignored.
        if (auto* d = entity.GetKindDataAs<CDimLeaderData>(); d && grip < d->m_vertices.GetSize()) {
            d->m_vertices.GetAt(grip)->x = p.x;
            d->m_vertices.GetAt(grip)->y = p.y;
            entity.RebuildLeader();
        }
        break;
    default:
        return;
    }
    Settle(entity, feedback, snapshot);
}

void MoveDimensionHandle(CTLXCurve& entity, int handle, const CPoint2D& p, const CPoint2D& d,
                         const CGripFeedback& feedback, CGripSnapshot& snapshot)
{
    switch (entity.GetKind()) {
    case CTLXCurve::kDimLinear:
        // The text angle is the direction from the text point to p, so how far out the handle is
        // pulled makes no difference.
        if (CDimLinearData* dim = entity.GetLinearDimData(); dim && handle == 0) {
            FixTextAngle(*dim, dim->m_textPoint, p);
            entity.RebuildLinearDim();
        }
        break;
    case CTLXCurve::kDimArcAngle:
        if (auto* dim = entity.GetKindDataAs<CDimArcLengthData>(); dim && handle == 0) {
            FixTextAngle(*dim, dim->m_textPoint, p);
            entity.RebuildArcLengthDim();
        } else if (dim && handle == 1) {
            // The centre handle of an arc-length dimension shifts the whole entity by d; for the
            // angular and radial kinds below it changes the definition instead.
            entity.MoveBy(d.x, d.y);
        }
        break;
    case CTLXCurve::kDimOrdinate:
        if (CDimOrdinateData* dim = entity.GetOrdinateDimData(); dim && handle <= 1) {
            if (handle == 0)
                FixTextAngle(*dim, dim->m_leaderEnd, p);
            else
                dim->m_datumPoint = p;
            entity.RebuildOrdinateDim();
        }
        break;
    case CTLXCurve::kDimAngular:
        if (CDimAngularData* dim = entity.GetAngularDimData(); dim && handle == 0) {
            FixTextAngle(*dim, dim->m_textPosition, p);
            entity.RebuildAngularDim();
        } else if (dim && handle == 1) {
            // Both measured lines get p as their common start and keep their ends, so the angle
            // between them changes with the centre.
            dim->m_line1Start = dim->m_line2Start = p;
            ReplaceAngular(entity, *dim);
        }
        break;
    case CTLXCurve::kDimRadial:
        if (CDimRadialData* dim = entity.GetRadialDimData(); dim && handle == 0) {
            FixTextAngle(*dim, dim->m_textPosition, p);
            entity.RebuildRadialDim();
        } else if (dim && handle == 1) {
            std::fill(std::begin(dim->m_references), std::end(dim->m_references), 0);
            // Radius, line length and angle stay, so the arc point and the line end shift by the
            // same amount as the centre.
            dim->m_centre = p;
            RebuildRadial(entity);
        }
        break;
    case CTLXCurve::kDimFrame:
        if (auto* frame = entity.GetKindDataAs<CDimFrameData>(); frame && handle == 0) {
            frame->m_angle = Direction(frame->m_anchor, p);
            entity.RebuildFrameDim();
            feedback.SetAnchor(frame->m_anchor);
        }
        break;
    case CTLXCurve::kDimLeader:
        MoveLeaderHandle(entity, handle, p, d, feedback);
        break;
    default:
        return;
    }
    Settle(entity, feedback, snapshot);
}
