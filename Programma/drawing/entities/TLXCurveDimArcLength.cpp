// Arc-length dimensions (kind 18): the linear layout with angles along a
// dimension arc concentric with the measured arc.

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

namespace {

// A quarter turn in radians. Added to the direction from the centre to a point, it gives the
// tangent of the arc at that point, which is how aligned text gets its angle below.
constexpr double kQuarter = 1.570796326794897;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
const char* const kArcMark = "A";

CDimArcLengthData* ArcData(const CTLXCurve& e)
{
    // Other kinds give null, so the methods below test the result before using it. The kind must
    // therefore be set before a method that calls this can do its work.
    return e.GetKind() == CTLXCurve::kDimArcAngle ? e.GetKindDataAs<CDimArcLengthData>() : nullptr;
}

// The arc mark goes around the number; the style does not store it, so
// the generation after a read puts it there again.
void PlaceArcMark(CDimStyle& st)
{
    // Position 0 puts the mark before the number, 1 after it and 2 on neither side, and each of
    // these overwrites both texts. Other values leave the texts as they are.
    switch (st.m_arcSymbolPosition) {
    case 0: st.m_textBefore = kArcMark; st.m_textAfter.Empty(); break;
    case 1: st.m_textBefore.Empty(); st.m_textAfter = kArcMark; break;
    case 2: st.m_textBefore.Empty(); st.m_textAfter.Empty(); break;
    default: break;
    }
}

// The sweep is a plain difference in radians with no wrapping, so an arc across the zero direction
// needs an end angle past a full turn: 350 to 370 degrees gives 20, while 350 to 10 gives -340.
double Sweep(const CDimArcLengthData& d)
{
    return d.m_endAngle - d.m_startAngle;
}

} // namespace

void CTLXCurve::SetArcLengthDim(const CDimArcLengthParams& p)
{
    // Non-finite input is refused before Clear, so the entity keeps its former state.
    if (!DimIsFinite(p.centre) || !DimIsFinite(p.location) || !std::isfinite(p.startAngle) ||
        !std::isfinite(p.endAngle) || !std::isfinite(p.radius) || !std::isfinite(p.textAngle))
        return;
    Clear(false, false);
    auto data = NewDimRecord<CDimArcLengthData>(p, m_tolerance);
    data->m_centre = p.centre;
    data->m_startAngle = p.startAngle;
    data->m_endAngle = p.endAngle;
    data->m_arcRadius = p.radius;
    SetKindData(std::move(data));
    // Data and kind must both be in place before the outline is built, because ArcData returns
    // null otherwise and the build would leave without doing anything.
    m_kind = kDimArcAngle;
    BuildArcLengthDimOutline(p.location);
    MarkGeometryChanged();
}

CPoint2D CTLXCurve::GetArcLengthDimStartPoint() const
{
    const auto* d = ArcData(*this);
    return d ? DimPolar(d->m_centre, d->m_startAngle, d->m_arcRadius) : CPoint2D();
}

CPoint2D CTLXCurve::GetArcLengthDimEndPoint() const
{
    const auto* d = ArcData(*this);
    return d ? DimPolar(d->m_centre, d->m_endAngle, d->m_arcRadius) : CPoint2D();
}

// Lies on the dimension arc, so it depends on m_dimArcRadius, which BuildArcLengthDimOutline sets.
// The start point above uses the measured radius instead.
CPoint2D CTLXCurve::GetArcLengthDimLineStart() const
{
    const auto* d = ArcData(*this);
    return d ? DimPolar(d->m_centre, d->m_startAngle, d->m_dimArcRadius) : CPoint2D();
}

CPoint2D CTLXCurve::GetArcLengthDimLineEnd() const
{
    const auto* d = ArcData(*this);
    return d ? DimPolar(d->m_centre, d->m_endAngle, d->m_dimArcRadius) : CPoint2D();
}

// Returns the point one third of the sweep from the start: an arc from 0 to 90 degrees gives the
// point at 30. RebuildArcLengthDim does not use it and works out its own half-way point.
CPoint2D CTLXCurve::GetArcLengthDimMidPoint() const
{
    const auto* d = ArcData(*this);
    return d ? DimPolar(d->m_centre, d->m_startAngle + Sweep(*d) * 0.3333333333333333, d->m_dimArcRadius)
             : CPoint2D();
}

// The location sets the radius of the dimension arc through its distance from the centre. Its
// direction matters only when the style asks for user-positioned text, where the location also
// becomes the text point.
void CTLXCurve::BuildArcLengthDimOutline(const CPoint2D& location)
{
    auto* d = ArcData(*this);
    if (!d || !d->m_style || !DimIsFinite(location))
        return;
    d->m_reserved[0] = d->m_reserved[1] = 0;
    if (d->m_style->m_userPositionedText) {
        d->m_userPositioned = 1;
        d->m_textPoint = location;
    }
    const double r = d->m_arcRadius;
    const double away = DimDistance(location, d->m_centre);
    // The dimension arc is held to at least an eighth of the measured radius, so a location at the
    // centre does not collapse it. With r = 80, a location 5 away gives 10 and one 30 away gives
    // 30.
    d->m_dimArcRadius = away > 0.125 * r ? away : 0.125 * r;
    // Radians times the measured radius, not the dimension arc's: a sweep of 1.5 at radius 80
    // measures 120 wherever the dimension arc lies.
    d->m_measuredValue = Sweep(*d) * r;
    // The outline runs from the measured arc out to the dimension arc, along it, and back to the
    // measured arc's end. The radius has to be set first, because the line points are computed
    // from it.
    const CPoint2D lineStart = GetArcLengthDimLineStart();
    GK_CURVE* record = NewPolylineRecord({GetArcLengthDimStartPoint(), lineStart});
    if (record)
        AppendArcSpanToRecord(record, lineStart, GetArcLengthDimLineEnd(), d->m_dimArcRadius, d->m_startAngle,
                              Sweep(*d), 1);
    if (record)
        record = AppendPolylinePoint(record, GetArcLengthDimEndPoint());
    SetGeometry(record, false, -1);
    RebuildArcLengthDim();
}

// Works out the text point and angle, the angles where the dimension arc is cut, and the leader.
// It draws nothing: GenerateArcLengthDimCurves reads these stored results.
void CTLXCurve::RebuildArcLengthDim()
{
    auto* d = ArcData(*this);
    if (!BeginDimRebuild(d))
        return;
    CDimStyle& st = *d->m_style;
    // The mark has to be in the style before the text is measured, or its width would be missing
    // from the fit and from the box that cuts the arc.
    PlaceArcMark(st);
    const CPoint2D C = d->m_centre;
    const double a1 = d->m_startAngle, a2 = d->m_endAngle, R = d->m_dimArcRadius;
    d->m_measuredValue = Sweep(*d) * d->m_arcRadius;
    const CDimTextSizes sizes = MeasureDimText(st, d->m_forcedText, d->m_measuredValue, true);
    const double W = sizes.width[8], Hh = sizes.height[8];
    const double gap = DimScaled(st, st.m_textGap);
    const double am = a1 + Sweep(*d) / 2.0;
    const CPoint2D M = DimPolar(C, am, R);
    const bool fixed = d->m_textAngleFixed != 0;

    // A first choice of angle, needed before placement because lifting the text uses it.
    // Horizontal settings 3 and 4 run the text along an extension line. A fixed angle is left
    // alone here and in the later steps that choose an angle.
    if (!fixed) {
        if (st.m_textHorizontal == 3)
            d->m_textAngle = a1;
        else if (st.m_textHorizontal == 4)
            d->m_textAngle = a2;
        else if (st.m_textAlignment == 0)
            d->m_textAngle = 0.0;
        else if (d->m_userPositioned)
            d->m_textAngle = DimDirection(C, d->m_textPoint) + kQuarter;
    }
    // Four arrow lengths are counted for the arrows, two for each end. This matches the two
    // lengths given to each outside piece below.
    const double Ar = 4.0 * DimScaled(st, st.m_arrowSize);
    const bool flatAligned = st.m_textVertical == 1 && st.m_textAlignment == 1;
    // Text set above the line and aligned with it takes no room on the arc. Otherwise the box
    // diagonal is used, which is enough at whatever angle the text has: 30 by 40 needs 50.
    const double T = flatAligned ? 0.0 : std::hypot(W, Hh);
    const double D = Sweep(*d) * R;
    const CDimFit fit = DecideDimFit(st.m_fitOption, d->m_userPositioned || st.m_fitOption == 4, true, T, Ar, D);

    // A user-positioned text keeps its point; the fit then affects only the arrows and the pieces.
    if (!d->m_userPositioned) {
        if (fit.textInside) {
            if (st.m_textHorizontal >= 0 && st.m_textHorizontal <= 2)
                d->m_textPoint = M;
            else if (st.m_textHorizontal == 3 || st.m_textHorizontal == 4)
                d->m_textPoint = DimPolar(C, st.m_textHorizontal == 3 ? a1 : a2,
                                          R + DimScaled(st, st.m_textGap + st.m_extBeyondDimLine) + W / 2.0);
            if (st.m_textVertical != 0)
                d->m_textPoint = DimLiftAbove(d->m_textPoint, d->m_textAngle, Hh / 2.0);
        } else if (st.m_textMovement == 0) {
            // K is a length along the arc from its end to the text centre, turned into an angle by
            // dividing by R. With gap 1, T = 8 and Ar = 10 for arrows outside, K is 1 + 4 + 5 =
            // 10, which at R = 50 is 0.2 radians past a2.
            double K = gap + T / 2.0;
            if (!fit.arrowsInside && !st.m_suppressArrowsNotFitting)
                K += Ar / 2.0;
            d->m_textPoint = DimPolar(C, a2 + (R > kLengthTolMm ? K / R : 0.0), R);
            if (!fixed)
                d->m_textAngle = 0.0;
        } else if (st.m_textMovement == 1) {
            d->m_textPoint = DimPolar(C, am, R + gap + T / 2.0);
        }
    }
    // The tangent depends on where the text ended up, so aligned text is turned only after its
    // point is final.
    if (st.m_textAlignment != 0 && !fixed)
        d->m_textAngle = DimDirection(C, d->m_textPoint) + kQuarter;
    d->m_textAngle = DimUprightAngle(d->m_textAngle);

    const CDimRect rect{d->m_textPoint, gap + W / 2.0, gap + Hh / 2.0, d->m_textAngle};
    const std::vector<double> crossings = DimCrossArcRect(C, R, a1, Sweep(*d), rect);
    // Equal piece angles mean that the arc is drawn in one stretch. They stay so when the text box
    // does not cross the arc exactly twice.
    d->m_pieceAngle1 = d->m_pieceAngle2 = 0.0;
    if (fit.arrowsInside) {
        if (crossings.size() == 2) {
            double c1 = crossings[0], c2 = crossings[1];
            // Both crossings are measured from the start angle before being compared, so the
            // smaller one is the cut nearer the start even when the arc passes the zero direction.
            NormalizeAngleFrom(c1, a1);
            NormalizeAngleFrom(c2, a1);
            d->m_pieceAngle1 = std::min(c1, c2);
            d->m_pieceAngle2 = std::max(c1, c2);
        }
    } else if (!st.m_suppressArrowsNotFitting && R > kLengthTolMm) {
        // With the arrows outside, the pieces run outward from the two ends. An arrow size of 2.5
        // at R = 50 gives 0.1 radians on each side.
        const double delta = 2.0 * DimScaled(st, st.m_arrowSize) / R;
        d->m_pieceAngle1 = a1 - delta;
        d->m_pieceAngle2 = a2 + delta;
    }
    if (flatAligned)
        d->m_pieceAngle1 = d->m_pieceAngle2 = 0.0;

    // Equal leader points mean no leader, and generation tests for exactly that.
    d->m_leaderStart = d->m_leaderEnd = CPoint2D();
    const bool onArc = std::fabs(DimDistance(C, d->m_textPoint) - R) <= m_tolerance &&
                       [&] {
                           double a = DimDirection(C, d->m_textPoint);
                           NormalizeAngleFrom(a, a1);
                           return a <= a2;
                       }();
    // A leader is needed only when the box misses the arc and the text is not centred on it. It
    // starts from the nearer end when the text is at least as far from the middle as an end is,
    // otherwise from the middle.
    if (crossings.empty() && !onArc) {
        const CPoint2D E1 = DimPolar(C, fit.arrowsInside ? a1 : d->m_pieceAngle1, R);
        const CPoint2D E2 = DimPolar(C, fit.arrowsInside ? a2 : d->m_pieceAngle2, R);
        const CPoint2D& P = d->m_textPoint;
        if (DimDistance(P, M) >= DimDistance(E1, M))
            d->m_leaderStart = DimDistance(P, E1) < DimDistance(P, E2) ? E1 : E2;
        else
            d->m_leaderStart = M;
        const std::vector<CPoint2D> hits = DimCrossSegmentRect(d->m_leaderStart, P, rect);
        // The leader stops where it first meets the text box, so it does not run through the text.
        // Without a crossing it gets zero length and is not drawn.
        d->m_leaderEnd = hits.empty() ? d->m_leaderStart : DimFirstCrossing(d->m_leaderStart, P, rect);
    }
}

bool CTLXCurve::GenerateArcLengthDimCurves(const CDimPens& pens) const
{
    const auto* d = ArcData(*this);
    if (!d || !d->m_style)
        return false;
    // An existing text box means the curves were already made, and they are kept as they are.
    if (d->m_textBox)
        return true;
    // The texts take the mark; the dimension's own style is left as it is.
    CDimStyle st = *d->m_style;
    PlaceArcMark(st);
    const CPoint2D C = d->m_centre;
    const double a1 = d->m_startAngle, a2 = d->m_endAngle, R = d->m_dimArcRadius, r = d->m_arcRadius;
    d->m_measuredValue = Sweep(*d) * r;
    GenerateDimTexts(*this, *d, st, d->m_textPoint, d->m_textAngle, true);

    CPatternPath& line = *d->m_patterns[0];
    line.RemoveAll();
    auto arc = [&](double from, double sweep) {
        line.AddStyledArc(C.x, C.y, R, from, sweep, pens.lineType, pens.patternScale, pens.lineColor);
    };
    const double p1 = d->m_pieceAngle1, p2 = d->m_pieceAngle2;
    if (std::fabs(p1 - p2) < kAngleTolRad) {
        arc(a1, a2 - a1);
    } else {
        // Each piece is drawn from its own end towards its cut, so sweeps may be negative. For an
        // arc from 0 to 2 cut at 0.8 and 1.2, the second piece starts at 2 and sweeps -0.8.
        double s1 = a1, s2 = a2;
        const double e = R > kLengthTolMm ? DimScaled(st, st.m_dimLineExtension) / R : 0.0;
        if (e > 0.0) {
            // With tick arrowheads the line runs on through the tick. The start is moved away from
            // the cut: outward when the piece lies inside the sweep, inward when it lies outside.
            if (IsTickArrowhead(st.m_arrow1))
                s1 = p1 > a1 ? a1 - e : a1 + e;
            if (IsTickArrowhead(st.m_arrow2))
                s2 = p2 <= a2 ? a2 + e : a2 - e;
        }
        if (!st.m_suppressDimLine1)
            arc(s1, p1 - s1);
        if (!st.m_suppressDimLine2)
            arc(s2, p2 - s2);
    }
    if (!DimSamePoint(d->m_leaderStart, d->m_leaderEnd)) {
        if (std::fabs(DimDistance(C, d->m_textPoint) - R) < kLengthTolMm) {
            const double from = DimDirection(C, d->m_leaderStart);
            double to = DimDirection(C, d->m_leaderEnd);
            NormalizeAngleFrom(to, from);
            double sweep = to - from;
            // The leader along the arc takes the shorter way round: 6.0 radians becomes about
            // -0.28.
            if (sweep > std::numbers::pi)
                sweep -= kTwoPi;
            arc(from, sweep);
        } else {
            line.AddStyledLine(d->m_leaderStart.x, d->m_leaderStart.y, d->m_leaderEnd.x, d->m_leaderEnd.y,
                               pens.lineType, pens.patternScale, pens.lineColor);
        }
    }

    CPatternPath& ext = *d->m_patterns[1];
    ext.RemoveAll();
    const double beyond = DimScaled(st, st.m_extBeyondDimLine);
    const double offset = DimScaled(st, st.m_extLineOffset);
    const double fixedLength = DimScaled(st, st.m_fixedExtLength);
    // The sign points from the measured arc towards the dimension arc, so the same formulas serve
    // both sides. With r = 40, offset 1 and beyond 2, R = 50 gives lines from 41 to 52, and R = 30
    // gives lines from 39 to 28.
    const double sign = R > r ? 1.0 : -1.0;
    const double outer = R + sign * beyond;
    // A fixed length is counted back from the dimension arc, so the offset from the measured arc
    // plays no part then.
    const double inner = st.m_fixedLengthExtLines ? R - sign * fixedLength : r + sign * offset;
    auto radial = [&](double angle, const CLineType* type) {
        const CPoint2D a = DimPolar(C, angle, inner), b = DimPolar(C, angle, outer);
        ext.AddStyledLine(a.x, a.y, b.x, b.y, type, pens.patternScale, pens.extColor);
    };
    if (!st.m_suppressExtLine1)
        radial(a1, pens.ext1Type);
    if (!st.m_suppressExtLine2)
        radial(a2, pens.ext2Type);
    return true;
}
