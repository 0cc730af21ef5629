// Angular dimensions (kind 20): the angle at a vertex between two points or
// between two lines, on a dimension arc about the vertex.

#include "drawing/entities/TLXCurve.h"

#include "drawing/entities/AngleHelpers.h"
#include "drawing/entities/DimData.h"
#include "drawing/entities/DimFit.h"
#include "drawing/entities/DimGeometry.h"
#include "drawing/entities/DimStyle.h"
#include "drawing/entities/DimTextLayout.h"
#include "drawing/entities/PatternPath.h"
#include "drawing/entities/PolylineRecordBuild.h"
#include "drawing/entities/TLXCurves.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kHalfPi = std::numbers::pi / 2.0;
// The m_mode value for a dimension between two separate lines. SetAngularDim stores 0 instead,
// where both lines start at the vertex.
constexpr int16_t kTwoLines = 2;

double LineDirection(const CPoint2D& start, const CPoint2D& end)
{
    return DimDirection(start, end);
}

// The angle of the point about the centre lies within the sweep from start;
// a negative sweep runs clockwise.
bool InSector(const CPoint2D& centre, double start, double sweep, const CPoint2D& p)
{
    // A clockwise sector is turned into the same counter-clockwise one: from 90 degrees with a
    // sweep of -30 becomes from 60 with a sweep of 30. The point's angle is then brought to the
    // turn that begins at start, so a single comparison is enough.
    if (sweep < 0.0) {
        start += sweep;
        sweep = -sweep;
    }
    double a = DimDirection(centre, p);
    NormalizeAngleFrom(a, start);
    return a - start <= sweep;
}

// Decides whether arrows and text go inside the arc, from the arrow room G, the text room H and
// the arc length C. What a branch does not set keeps the default of CDimFit.
CDimFit AngularFit(int option, bool moved, double G, double H, double C)
{
    CDimFit fit;
    // Text that was moved by hand takes no part in the choice; the arrows stay inside unless they
    // need more than the arc offers.
    if (moved) {
        fit.arrowsInside = !(G > C);
        return fit;
    }
    const bool roomForAll = C >= G + H;
    switch (option) {
    case 0:
        if (roomForAll)
            break;
        // With no room for both, the larger item is tried first. For G 10, H 6 and C 12 the arrows
        // stay and the text goes out. With C 8 the arrows go out and the text stays, since 8 is
        // more than 6. With C 5 both go out.
        if (G >= H) {
            if (G >= C) {
                fit.arrowsInside = false;
                fit.textInside = C > H;
            } else {
                fit.textInside = false;
            }
        } else if (C > H) {
            fit.arrowsInside = false;
        } else if (G < C) {
            fit.textInside = false;
        } else {
            fit.textInside = fit.arrowsInside = false;
        }
        break;
    case 1:
        fit.arrowsInside = roomForAll;
        fit.textInside = H <= C;
        break;
    case 2:
        fit.textInside = roomForAll;
        fit.arrowsInside = !(G > C);
        break;
    case 3:
        fit.textInside = fit.arrowsInside = roomForAll;
        break;
    case 4:
        fit.arrowsInside = !(G > C);
        break;
    default:
        break;
    }
    return fit;
}

CPoint2D ExtensionOrigin(const CDimAngularData& d, const CPoint2D& arcPoint, const CPoint2D& start,
                         const CPoint2D& end)
{
    // For two lines, the excess of both distances over the line's length is about zero when the
    // arc point lies on the line itself; returning the arc point then leaves no extension line to
    // draw. Otherwise the nearer end is used: on a line from 0 to 10 with the arc point at 14, the
    // distances are 14 and 4, so the end is returned. With a vertex and two points it is the end
    // in any case, as the start is the vertex.
    const double d0 = DimDistance(arcPoint, start);
    const double d1 = DimDistance(arcPoint, end);
    if (d.m_mode == kTwoLines && d0 + d1 - DimDistance(start, end) < kLengthTolMm)
        return arcPoint;
    return (d0 >= d1 || d.m_mode != kTwoLines) ? end : start;
}

} // namespace

CDimAngularData* CTLXCurve::GetAngularDimData() const
{
    return m_kind == kDimAngular ? GetKindDataAs<CDimAngularData>() : nullptr;
}

CPoint2D CTLXCurve::GetAngularDimArcStartPoint() const
{
    const auto* d = GetAngularDimData();
    return d ? DimPolar(d->m_centre, d->m_startAngle, d->m_radius) : CPoint2D();
}

CPoint2D CTLXCurve::GetAngularDimArcEndPoint() const
{
    const auto* d = GetAngularDimData();
    return d ? DimPolar(d->m_centre, d->m_endAngle, d->m_radius) : CPoint2D();
}

CPoint2D CTLXCurve::GetAngularDimArcMidPoint() const
{
    const auto* d = GetAngularDimData();
    return d ? DimPolar(d->m_centre, d->m_startAngle + (d->m_endAngle - d->m_startAngle) / 3.0, d->m_radius)
             : CPoint2D();
}

CPoint2D CTLXCurve::GetAngularDimFirstPoint() const
{
    const auto* d = GetAngularDimData();
    return d ? ExtensionOrigin(*d, GetAngularDimArcStartPoint(), d->m_line1Start, d->m_line1End) : CPoint2D();
}

CPoint2D CTLXCurve::GetAngularDimSecondPoint() const
{
    const auto* d = GetAngularDimData();
    return d ? ExtensionOrigin(*d, GetAngularDimArcEndPoint(), d->m_line2Start, d->m_line2End) : CPoint2D();
}

void CTLXCurve::SwapAngularDimLines()
{
    auto* d = GetAngularDimData();
    if (!d)
        return;
    std::swap(d->m_line1Start, d->m_line2Start);
    std::swap(d->m_line1End, d->m_line2End);
    std::swap(d->m_references[0], d->m_references[1]);
    std::swap(d->m_references[2], d->m_references[3]);
    std::swap(d->m_line1Reversed, d->m_line2Reversed);
    d->m_linesSwapped ^= 1;
}

void CTLXCurve::ReverseAngularDimLine(int line)
{
    auto* d = GetAngularDimData();
    if (!d || (line != 1 && line != 2))
        return;
    if (line == 1) {
        std::swap(d->m_line1Start, d->m_line1End);
        d->m_line1Reversed ^= 1;
    } else {
        std::swap(d->m_line2Start, d->m_line2End);
        d->m_line2Reversed ^= 1;
    }
}

void CTLXCurve::SetAngularDim(const CDimAngularParams& p)
{
    // Checked before Clear, so that values which are not finite leave the entity as it was.
    if (!DimIsFinite(p.vertex) || !DimIsFinite(p.first) || !DimIsFinite(p.second) || !DimIsFinite(p.location) ||
        !std::isfinite(p.textAngle))
        return;
    Clear(false, false);
    auto data = NewDimRecord<CDimAngularData>(p, m_tolerance);
    data->m_mode = 0;
    data->m_line1Start = data->m_line2Start = p.vertex;
    data->m_line1End = p.first;
    data->m_line2End = p.second;
    SetKindData(std::move(data));
    // The kind and its data must both be set before placing, because GetAngularDimData returns
    // null for other kinds and PlaceAngularDim would then do nothing.
    m_kind = kDimAngular;
    PlaceAngularDim(p.location, false);
    MarkGeometryChanged();
}

void CTLXCurve::PlaceAngularDim(const CPoint2D& location, bool otherSide)
{
    auto* d = GetAngularDimData();
    if (!d || !d->m_style || !DimIsFinite(location))
        return;
    std::fill(std::begin(d->m_references), std::end(d->m_references), 0);
    if (d->m_style->m_userPositionedText) {
        d->m_textMoved = 1;
        d->m_textPosition = location;
    }
    if (d->m_mode != kTwoLines) {
        d->m_centre = d->m_line1Start;
    } else {
        CPoint2D hit;
        // The crossing of the lines is the vertex. Parallel lines have none: the centre held so
        // far is kept, unless it is still at about the origin, when the midpoint of the two line
        // starts takes its place.
        if (DimCrossLines(d->m_line1Start, LineDirection(d->m_line1Start, d->m_line1End), d->m_line2Start,
                          LineDirection(d->m_line2Start, d->m_line2End), hit))
            d->m_centre = hit;
        else if (std::fabs(d->m_centre.x) + std::fabs(d->m_centre.y) < kLengthTolMm)
            d->m_centre = DimMidpoint(d->m_line1Start, d->m_line2Start);
    }
    const CPoint2D centre = d->m_centre;
    d->m_radius = DimDistance(centre, location);
    // Has to run again after any swap or reversal, since it reads the directions from the stored
    // points.
    auto directions = [&](double& a1, double& a2) {
        a1 = LineDirection(d->m_line1Start, d->m_line1End);
        a2 = LineDirection(d->m_line2Start, d->m_line2End);
        NormalizeAngleFrom(a2, a1);
    };
    double a1 = 0.0, a2 = 0.0;
    if (d->m_mode == kTwoLines) {
        // Each line is made to start at its end nearer to the centre, so that both directions
        // point away from the vertex.
        if (DimDistance(centre, d->m_line1Start) > DimDistance(centre, d->m_line1End))
            ReverseAngularDimLine(1);
        if (DimDistance(centre, d->m_line2Start) > DimDistance(centre, d->m_line2End))
            ReverseAngularDimLine(2);
        directions(a1, a2);
        // Keeps the angle between the lines at pi or less before the sectors are tested:
        // directions of 0 and 300 degrees become 300 and 360, a sweep of 60.
        if (a2 - a1 > kPi)
            SwapAngularDimLines();
    }
    directions(a1, a2);
    const double theta = a2 - a1;
    if (d->m_mode != kTwoLines) {
        // Two points give only two angles, the sweep and the rest of the turn, so a location
        // outside the first calls for a swap.
        if (!InSector(centre, a1, theta, location))
            SwapAngularDimLines();
    } else {
        // The first of the four angles between the lines that holds the
        // location is measured.
        if (InSector(centre, a1, theta, location)) {
            // as the lines stand
        } else if (InSector(centre, a1 + kPi, theta - kPi, location)) {
            ReverseAngularDimLine(1);
            SwapAngularDimLines();
        } else if (InSector(centre, a1 + kPi, theta, location)) {
            ReverseAngularDimLine(1);
            ReverseAngularDimLine(2);
        } else if (InSector(centre, a1, theta - kPi, location)) {
            ReverseAngularDimLine(2);
            SwapAngularDimLines();
        }
        // Measures the angle on the far side of the chosen one, 300 degrees instead of 60. With a
        // vertex and two points the flag has no effect.
        if (otherSide)
            SwapAngularDimLines();
    }
    UpdateAngularDimOutline();
}

void CTLXCurve::UpdateAngularDimOutline()
{
    auto* d = GetAngularDimData();
    if (!d)
        return;
    // The angles come first, because the arc end points below are worked out from them, and the
    // extension origins from those in turn.
    d->m_startAngle = LineDirection(d->m_line1Start, d->m_line1End);
    d->m_endAngle = LineDirection(d->m_line2Start, d->m_line2End);
    NormalizeAngleFrom(d->m_endAngle, d->m_startAngle);
    d->m_measuredValue = d->m_endAngle - d->m_startAngle;
    const CPoint2D arcStart = GetAngularDimArcStartPoint();
    const CPoint2D arcEnd = GetAngularDimArcEndPoint();
    const CPoint2D first = GetAngularDimFirstPoint();
    const CPoint2D second = GetAngularDimSecondPoint();
    // The outline runs from the first extension origin to the arc, along it, and out to the second
    // origin. An origin that lies on the arc end is left out, which avoids a span of no length.
    GK_CURVE* record = DimSamePoint(first, arcStart) ? NewPolylineRecord({arcStart})
                                                     : NewPolylineRecord({first, arcStart});
    if (record)
        AppendArcSpanToRecord(record, arcStart, arcEnd, d->m_radius, d->m_startAngle, d->m_measuredValue, 1);
    if (record && !DimSamePoint(second, arcEnd))
        record = AppendPolylinePoint(record, second);
    SetGeometry(record, false, -1);
    RebuildAngularDim();
}

void CTLXCurve::RebuildAngularDim()
{
    auto* d = GetAngularDimData();
    if (!BeginDimRebuild(d))
        return;
    CDimStyle& st = *d->m_style;
    const double start = d->m_startAngle, end = d->m_endAngle, radius = d->m_radius;
    const CPoint2D centre = d->m_centre;
    d->m_measuredValue = end - start;
    const CDimTextSizes sizes = MeasureDimText(st, d->m_forcedText, d->m_measuredValue, false);
    const double w = sizes.width[8], h = sizes.height[8];
    const double sg = DimScaled(st, st.m_textGap);
    const bool fixed = d->m_textAngleFixed != 0;
    // A fixed text angle is left alone throughout; otherwise the style chooses it here, and the
    // placement below may still change it.
    if (!fixed) {
        if (st.m_textHorizontal == 3)
            d->m_textAngle = start;
        else if (st.m_textHorizontal == 4)
            d->m_textAngle = end;
        else if (st.m_textAlignment == 0)
            d->m_textAngle = 0.0;
        else if (d->m_textMoved)
            d->m_textAngle = DimDirection(centre, d->m_textPosition) + kHalfPi;
    }
    const double m = start + (end - start) / 2.0;
    const CPoint2D M = DimPolar(centre, m, radius);
    const double arrow = DimScaled(st, st.m_arrowSize);
    const double G = 4.0 * arrow;
    // This text sits clear of the arc, so it claims no room on it in the fit and, further down,
    // opens no gap.
    const bool flatAligned = st.m_textVertical == 1 && st.m_textAlignment == 1;
    const double H = flatAligned ? 0.0 : std::hypot(w, h);
    // The arc length, set against room for the arrows and the diagonal of the text. An arrow size
    // of 2.5 gives G 10; a sweep of 1 radian at radius 50 gives C 50.
    const double C = (end - start) * radius;
    const CDimFit fit = AngularFit(st.m_fitOption, d->m_textMoved != 0, G, H, C);

    if (!d->m_textMoved) {
        if (fit.textInside) {
            if (st.m_textHorizontal == 3 || st.m_textHorizontal == 4)
                d->m_textPosition = DimPolar(centre, st.m_textHorizontal == 3 ? start : end,
                                             radius + DimScaled(st, st.m_textGap + st.m_extBeyondDimLine) + w / 2.0);
            else
                d->m_textPosition = M;
            if (st.m_textVertical != 0)
                d->m_textPosition = DimLiftAbove(d->m_textPosition, d->m_textAngle, h / 2.0);
        } else if (st.m_textMovement == 0) {
            // The text goes past the end of the arc, and the length J becomes an angle by dividing
            // by the radius. With a gap of 1, H 10 and G 10 for arrows outside, J is 1 + 5 + 5 =
            // 11, or 0.22 radians at radius 50. A radius near zero adds nothing.
            double J = sg + H / 2.0;
            if (!fit.arrowsInside && !st.m_suppressArrowsNotFitting)
                J += G / 2.0;
            d->m_textPosition = DimPolar(centre, end + (radius > kLengthTolMm ? J / radius : 0.0), radius);
            if (!fixed)
                d->m_textAngle = 0.0;
        } else if (st.m_textMovement == 1) {
            d->m_textPosition = DimPolar(centre, m, radius + sg + H / 2.0);
        }
        // Done after placing, as the angle depends on the final position: a quarter turn from the
        // radius through the text lays it along the arc.
        if (st.m_textAlignment != 0 && !fixed)
            d->m_textAngle = DimDirection(centre, d->m_textPosition) + kHalfPi;
    }
    d->m_textAngle = DimUprightAngle(d->m_textAngle);

    const CDimRect box = DimTextRect(st, sizes, d->m_textPosition, d->m_textAngle);
    const std::vector<double> crossings = DimCrossArcRect(centre, radius, start, end - start, box);
    d->m_gapStart = d->m_gapEnd = 0.0;
    if (fit.arrowsInside) {
        // The part of the arc covered by the text box is left open. Both crossings are brought to
        // the turn that begins at the start angle before they are ordered, so the gap holds its
        // place on arcs that pass angle zero.
        if (crossings.size() == 2) {
            double c1 = crossings[0], c2 = crossings[1];
            NormalizeAngleFrom(c1, start);
            NormalizeAngleFrom(c2, start);
            d->m_gapStart = std::min(c1, c2);
            d->m_gapEnd = std::max(c1, c2);
        }
    } else if (!st.m_suppressArrowsNotFitting && radius > kLengthTolMm) {
        // With arrows outside, the gap reaches beyond both ends and its limits mark the ends of
        // the outer tails. For an arrow of 2.5 at radius 50, each tail takes 5 / 50 = 0.1 radians.
        d->m_gapStart = start - 2.0 * arrow / radius;
        d->m_gapEnd = end + 2.0 * arrow / radius;
    }
    // Two zeros mean no gap, and GenerateAngularDimCurves then draws the arc in one piece.
    if (flatAligned)
        d->m_gapStart = d->m_gapEnd = 0.0;

    d->m_leaderStart = d->m_leaderEnd = CPoint2D();
    const CPoint2D& P = d->m_textPosition;
    const bool onArc = std::fabs(DimDistance(centre, P) - radius) <= m_tolerance && InSector(centre, start, end - start, P);
    // A leader is needed only where the text box does not meet the arc and the text is not on it.
    if (crossings.empty() && !onArc) {
        const CPoint2D P1 = DimPolar(centre, fit.arrowsInside ? start : d->m_gapStart, radius);
        const CPoint2D P2 = DimPolar(centre, fit.arrowsInside ? end : d->m_gapEnd, radius);
        const double d1 = DimDistance(P, P1), d2 = DimDistance(P, P2);
        // The leader starts at the middle of the arc if the text is closer to it than the first
        // arc end is, otherwise at the nearer end. It stops at the text box; if it does not meet
        // the box, both ends coincide and no leader is drawn.
        d->m_leaderStart = DimDistance(P, M) < DimDistance(P1, M) ? M : (d1 >= d2 ? P2 : P1);
        d->m_leaderEnd = DimCrossSegmentRect(P, d->m_leaderStart, box).empty()
                             ? d->m_leaderStart
                             : DimFirstCrossing(P, d->m_leaderStart, box);
    }
}

bool CTLXCurve::GenerateAngularDimCurves(const CDimPens& pens) const
{
    const auto* d = GetAngularDimData();
    if (!d || !d->m_style)
        return false;
    // With a text box present, nothing is generated here and the patterns keep their content.
    if (d->m_textBox)
        return true;
    const CDimStyle& st = *d->m_style;
    const double start = d->m_startAngle, end = d->m_endAngle, radius = d->m_radius;
    const CPoint2D centre = d->m_centre;
    d->m_measuredValue = end - start;
    GenerateDimTexts(*this, *d, st, d->m_textPosition, d->m_textAngle, false);

    CPatternPath& line = *d->m_patterns[0];
    line.RemoveAll();
    auto arc = [&](double from, double sweep) {
        line.AddStyledArc(centre.x, centre.y, radius, from, sweep, pens.lineType, pens.patternScale, pens.lineColor);
    };
    const double gs = d->m_gapStart, ge = d->m_gapEnd;
    if (std::fabs(gs) < kAngleTolRad && std::fabs(ge) < kAngleTolRad) {
        arc(start, end - start);
    } else {
        // The extension past the arc ends is a length in the style, turned into an angle here; a
        // radius near zero gives none.
        const double e = radius > kLengthTolMm ? DimScaled(st, st.m_dimLineExtension) / radius : 0.0;
        double a1 = start, a2 = end;
        // For tick arrowheads the line passes the arc end on the side away from the gap. With a
        // start of 1.0, a gap from 1.4 and an extension of 0.02, it runs from 0.98; for an outer
        // tail it begins at 1.02 and runs backwards.
        if (e > 0.0 && IsTickArrowhead(st.m_arrow1))
            a1 = gs > start ? start - e : start + e;
        if (e > 0.0 && IsTickArrowhead(st.m_arrow2))
            a2 = ge > end ? end - e : end + e;
        // Both parts are drawn from the arc end towards the gap limit, so the sweep is negative
        // where that limit lies before the start.
        if (!st.m_suppressDimLine1)
            arc(a1, gs - a1);
        if (!st.m_suppressDimLine2)
            arc(a2, ge - a2);
    }
    if (!DimSamePoint(d->m_leaderStart, d->m_leaderEnd)) {
        // Text off the dimension arc gets a straight leader; text at the arc's own radius gets one
        // that follows the circle.
        if (std::fabs(DimDistance(centre, d->m_textPosition) - radius) >= kLengthTolMm) {
            line.AddStyledLine(d->m_leaderStart.x, d->m_leaderStart.y, d->m_leaderEnd.x, d->m_leaderEnd.y,
                               pens.lineType, pens.patternScale, pens.lineColor);
        } else {
            const double from = DimDirection(centre, d->m_leaderStart);
            // Takes the short way round: from 350 to 10 degrees the difference of -340 becomes 20.
            // A half turn is drawn counter-clockwise.
            double sweep = std::remainder(DimDirection(centre, d->m_leaderEnd) - from, kTwoPi);
            if (sweep <= -kPi)
                sweep += kTwoPi;
            arc(from, sweep);
        }
    }

    CPatternPath& ext = *d->m_patterns[1];
    ext.RemoveAll();
    const double beyond = DimScaled(st, st.m_extBeyondDimLine);
    const double offset = DimScaled(st, st.m_extLineOffset);
    const double fixedLength = DimScaled(st, st.m_fixedExtLength);
    auto extension = [&](const CPoint2D& origin, double angle, const CPoint2D& arcPoint, const CLineType* type) {
        // An origin on the arc needs no extension line; ExtensionOrigin returns the arc point
        // itself for that purpose.
        if (DimSamePoint(origin, arcPoint))
            return;
        const double ri = DimDistance(centre, origin);
        const bool opposite = ri > kLengthTolMm && std::fabs(std::remainder(DimDirection(centre, origin) - angle - kPi, kTwoPi)) < kAngleTolRad;
        // The line runs past the arc on the side away from its origin. At radius 50 with 2 beyond,
        // an origin at 20 gives an outer end of 52 and one at 70 gives 48.
        const double outer = (radius > ri || opposite) ? radius + beyond : radius - beyond;
        const double inner = st.m_fixedLengthExtLines ? (radius > ri ? radius - fixedLength : radius + fixedLength)
                             : offset > 0.0           ? (opposite ? offset : ri + offset)
                                                      : ri;
        const CPoint2D a = DimPolar(centre, angle, inner), b = DimPolar(centre, angle, outer);
        ext.AddStyledLine(a.x, a.y, b.x, b.y, type, pens.patternScale, pens.extColor);
    };
    if (!st.m_suppressExtLine1)
        extension(GetAngularDimFirstPoint(), start, GetAngularDimArcStartPoint(), pens.ext1Type);
    if (!st.m_suppressExtLine2)
        extension(GetAngularDimSecondPoint(), end, GetAngularDimArcEndPoint(), pens.ext2Type);
    return true;
}
