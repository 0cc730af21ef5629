// Linear dimensions (kind 17): outline, fit and text placement, generation.

#include "drawing/entities/TLXCurve.h"

#include "drawing/entities/DimData.h"
#include "drawing/entities/DimFit.h"
#include "drawing/entities/DimGeometry.h"
#include "drawing/entities/DimStyle.h"
#include "drawing/entities/DimTextLayout.h"
#include "drawing/entities/PatternPath.h"
#include "drawing/entities/TLXCurves.h"
#include "drawing/entities/AngleHelpers.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kQuarter = 1.570796326794897;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

} // namespace

CDimLinearData* CTLXCurve::GetLinearDimData() const
{
    return m_kind == kDimLinear ? GetKindDataAs<CDimLinearData>() : nullptr;
}

void CTLXCurve::SetLinearDim(const CDimLinearParams& p)
{
    // Everything is checked before Clear, so non-finite input leaves the entity unchanged.
    if (!DimIsFinite(p.first) || !DimIsFinite(p.second) || !DimIsFinite(p.location) ||
        !std::isfinite(p.rotation) || !std::isfinite(p.textAngle))
        return;
    Clear(false, false);
    auto data = NewDimRecord<CDimLinearData>(p, m_tolerance);
    data->m_defPoint1 = p.first;
    data->m_defPoint2 = p.second;
    std::copy(std::begin(p.words), std::end(p.words), data->m_reserved);
    data->m_rotation = p.rotation;
    data->m_mode = p.mode;
    SetKindData(std::move(data));
    // BuildLinearDimOutline finds its record through the kind, so the data and the kind are set
    // before it is called.
    m_kind = kDimLinear;
    BuildLinearDimOutline(p.location);
    MarkGeometryChanged();
}

// The location is a point the dimension line passes through. The mode settles the line's
// direction, both definition points are carried onto it along the extension direction, and
// RebuildLinearDim then places the text.
void CTLXCurve::BuildLinearDimOutline(const CPoint2D& location)
{
    auto* d = GetLinearDimData();
    if (!d || !d->m_style || !DimIsFinite(location))
        return;
    std::fill(std::begin(d->m_reserved), std::end(d->m_reserved), 0);
    if (d->m_style->m_userPositionedText) {
        d->m_userPositioned = 1;
        d->m_textPoint = location;
    }
    const CPoint2D& p1 = d->m_defPoint1;
    const CPoint2D& p2 = d->m_defPoint2;
    // Ten times the summed distances makes the test lines long compared with the dimension. For
    // points 100 apart and a location 50 from the first, each test line reaches 1500 to either
    // side.
    const double half = 10.0 * (DimDistance(p1, p2) + DimDistance(location, p1));
    switch (d->m_mode) {
    // Mode 0 chooses the direction from where the location lies. With points (0,0) and (100,50),
    // rotation 0 and location (150,25), the line y = 25 crosses the segment between the points but
    // x = 150 does not, so the dimension is turned a quarter and measures 50 vertically.
    case 0: {
        CPoint2D hit;
        const double r = d->m_rotation;
        const bool crossesH = IntersectSegmentRecords(p1, p2, DimPolar(location, r, -half),
                                                      DimPolar(location, r, half), hit, false, true);
        const bool crossesV = IntersectSegmentRecords(p1, p2, DimPolar(location, r + kQuarter, -half),
                                                      DimPolar(location, r + kQuarter, half), hit, false, true);
        if (crossesH && !crossesV) {
            d->m_rotation += kQuarter;
            WrapToRange(d->m_rotation, 0.0, kTwoPi);
        }
        // The choice is stored as mode 1 or 2, so a later build does not choose again.
        d->m_mode = std::fabs(std::sin(d->m_rotation)) < kAngleTolRad ? 1 : 2;
        break;
    }
    case 1: d->m_rotation = 0.0; break;
    case 2: d->m_rotation = kQuarter; break;
    case 3: d->m_rotation = DimDirection(p1, p2); break;
    default: break;
    }
    double phi = d->m_rotation + kQuarter;
    if (d->m_oblique == 1) {
        double oblique = d->m_obliqueAngle;
        WrapToRange(oblique, 0.0, kTwoPi);
        // Half turns leave the oblique line itself unchanged and only bring its angle near the
        // perpendicular. With phi at 270 degrees and an oblique angle of 60, the difference of 210
        // is too large, so 240 is used.
        while (phi - oblique > std::numbers::pi)
            oblique += std::numbers::pi;
        phi = oblique;
    }
    // When the extension direction runs parallel to the dimension line there is no crossing, and
    // the definition point itself serves as the foot.
    if (!DimCrossLines(location, d->m_rotation, p1, phi, d->m_dimLineStart))
        d->m_dimLineStart = p1;
    if (!DimCrossLines(location, d->m_rotation, p2, phi, d->m_dimLineEnd))
        d->m_dimLineEnd = p2;
    d->m_measuredValue = DimDistance(d->m_dimLineStart, d->m_dimLineEnd);
    // The rotation now points from the first foot to the second, which may be half a turn from the
    // requested one. RebuildLinearDim relies on this: a positive step along the rotation leads
    // towards the second foot.
    d->m_rotation = DimDirection(d->m_dimLineStart, d->m_dimLineEnd);
    SetGeometry(NewPolylineRecord({p1, d->m_dimLineStart, d->m_dimLineEnd, p2}), false, -1);
    RebuildLinearDim();
}

// Returns how much of the dimension line the text takes up and, as a side effect, sets the ends of
// the two line pieces. It reads the current text angle and, for user-positioned text, the text
// point, so both must be up to date before the call.
double CTLXCurve::ComputeLinearDimTextGap(double width, double height)
{
    auto* d = GetLinearDimData();
    if (!d || !d->m_style)
        return 0.0;
    const CDimStyle& st = *d->m_style;
    // Equal piece ends stand for an unbroken line; GenerateLinearDimCurves tests for exactly that.
    d->m_pieceEnd1 = d->m_pieceEnd2 = CPoint2D();
    if (st.m_textHorizontal == 3 || st.m_textHorizontal == 4)
        return 0.0;
    const double gap = DimScaled(st, st.m_textGap);
    const CPoint2D centre = d->m_userPositioned ? d->m_textPoint : DimMidpoint(d->m_dimLineStart, d->m_dimLineEnd);
    // The rectangle takes half sizes, with the gap added on every side: a text of 20 by 5 with a
    // gap of 1 occupies 22 by 7.
    const CDimRect rect{centre, gap + width / 2.0, gap + height / 2.0, d->m_textAngle};
    const std::vector<CPoint2D> hits = DimCrossSegmentRect(d->m_dimLineStart, d->m_dimLineEnd, rect);
    if (hits.size() == 2) {
        // Only text centred on the line breaks it. Text at another vertical position still reports
        // the space it needs, but the line stays whole.
        if (st.m_textVertical == 0) {
            // The crossings may come in either order; the one nearer the start must become the
            // first piece's end, or the two pieces would overlap.
            const bool firstNearer =
                DimDistance(hits[0], d->m_dimLineStart) < DimDistance(hits[1], d->m_dimLineStart);
            d->m_pieceEnd1 = firstNearer ? hits[0] : hits[1];
            d->m_pieceEnd2 = firstNearer ? hits[1] : hits[0];
        }
        return DimDistance(hits[0], hits[1]);
    }
    // With fewer than two crossings and an end of the line under the text, the line is too short
    // for it, so the full text width with both gaps is reported.
    if (rect.Contains(d->m_dimLineStart) || rect.Contains(d->m_dimLineEnd))
        return width + 2.0 * gap;
    return 0.0;
}

// The steps depend on each other: the text angle decides the space taken, that space decides the
// fit, and the fit decides the text point, the line pieces and finally the leader.
void CTLXCurve::RebuildLinearDim()
{
    auto* d = GetLinearDimData();
    if (!BeginDimRebuild(d))
        return;
    CDimStyle& st = *d->m_style;
    const CPoint2D start = d->m_dimLineStart;
    const CPoint2D end = d->m_dimLineEnd;
    const double L = DimDistance(start, end);
    const double rho = d->m_rotation;
    d->m_measuredValue = L;
    const CDimTextSizes sizes = MeasureDimText(st, d->m_forcedText, L, true);
    const double W = sizes.width[8];
    const double Hh = sizes.height[8];
    const double gap = DimScaled(st, st.m_textGap);

    // A fixed angle or user-positioned text keeps its angle. Otherwise text over an extension line
    // runs along that line, alignment 0 is horizontal and the rest follows the dimension line.
    if (!d->m_textAngleFixed && !d->m_userPositioned)
        d->m_textAngle = (st.m_textHorizontal == 3 || st.m_textHorizontal == 4) ? rho + kQuarter
                         : st.m_textAlignment == 0                              ? 0.0
                                                                                : rho;
    d->m_textAngle = DimUprightAngle(d->m_textAngle);

    // Room for the arrows is two arrow sizes at each end: a scaled size of 2.5 needs 10 in total.
    const double Ar = 4.0 * DimScaled(st, st.m_arrowSize);
    double T = ComputeLinearDimTextGap(W, Hh);
    // Aligned text above the line needs no room within it, so the fit is decided as if the text
    // took none.
    const bool flatAligned = st.m_textVertical == 1 && st.m_textAlignment == 1;
    if (flatAligned)
        T = 0.0;
    const CDimFit fit = DecideDimFit(st.m_fitOption, d->m_userPositioned || st.m_fitOption == 4, false, T, Ar, L);

    const CPoint2D mid = DimMidpoint(start, end);
    if (!d->m_userPositioned) {
        if (fit.textInside) {
            // The shift leaves half the arrow room between the text and the end of the line. With
            // L = 100, Ar = 10 and T = 22 it is 34, so the text's space begins 5 from the end.
            const double shift = (L - Ar - T) / 2.0;
            switch (st.m_textHorizontal) {
            case 0: d->m_textPoint = mid; break;
            case 1:
            case 2: {
                d->m_textPoint = mid;
                // A negative shift would push the text the wrong way, so it then stays centred.
                // The piece ends move with the text, and equal ends stay equal, which keeps an
                // unbroken line whole.
                if (shift > 0.0) {
                    const double along = st.m_textHorizontal == 1 ? -shift : shift;
                    d->m_textPoint = DimPolar(mid, rho, along);
                    d->m_pieceEnd1 = DimPolar(d->m_pieceEnd1, rho, along);
                    d->m_pieceEnd2 = DimPolar(d->m_pieceEnd2, rho, along);
                }
                break;
            }
            case 3:
            case 4: {
                const bool first = st.m_textHorizontal == 3;
                const CPoint2D& foot = first ? start : end;
                const CPoint2D& origin = first ? d->m_defPoint1 : d->m_defPoint2;
                // Measured outwards from the foot, the reach clears the extension line's
                // overshoot, the gap and half the text: overshoot 2, gap 1 and width 20 give 13.
                const double reach = DimScaled(st, st.m_textGap + st.m_extBeyondDimLine) + W / 2.0;
                d->m_textPoint = DimPolar(foot, DimDirection(origin, foot), reach);
                break;
            }
            default: break;
            }
            if (st.m_textVertical != 0)
                d->m_textPoint = DimLiftAbove(d->m_textPoint, d->m_textAngle, Hh / 2.0);
        } else {
            if (st.m_textAlignment == 2) {
                d->m_textAngle = 0.0;
                // Turning the text changes how much of the line it covers, so the space is worked
                // out again for the new angle.
                T = ComputeLinearDimTextGap(W, Hh);
            }
            if (st.m_textMovement == 0) {
                // The text goes beyond the second foot. With a gap of 1, T = 22 and Ar = 10 its
                // centre lies 12 away, or 17 when an arrow stub has to fit between.
                double J = gap + T / 2.0;
                if (!fit.arrowsInside && !st.m_suppressArrowsNotFitting)
                    J += Ar / 2.0;
                d->m_textPoint = DimPolar(end, rho, J);
            } else if (st.m_textMovement == 1) {
                d->m_textPoint = mid;
                const CDimRect rect{mid, gap + W / 2.0, gap + Hh / 2.0, d->m_textAngle};
                const double reach = 10.0 * (T + Ar);
                const std::vector<CPoint2D> hits = DimCrossSegmentRect(
                    DimPolar(mid, rho + kQuarter, -reach), DimPolar(mid, rho + kQuarter, reach), rect);
                // Half the chord through the text rectangle, square to the dimension line, is the
                // move that brings its edge onto the line: 3.5 for an aligned rectangle 7 high.
                // The move leads away from the first definition point.
                const double J = hits.size() == 2 ? DimDistance(hits[0], hits[1]) / 2.0 : 1.5 * std::max(Ar, T);
                if (J > 0.0)
                    d->m_textPoint = DimPolar(mid, DimDirection(d->m_defPoint1, start), J);
            }
            d->m_pieceEnd1 = d->m_pieceEnd2 = CPoint2D();
        }
    }
    if (!fit.arrowsInside) {
        if (st.m_suppressArrowsNotFitting) {
            // The piece ends equal the feet, so both pieces have zero length and nothing is left
            // between the extension lines.
            d->m_pieceEnd1 = start;
            d->m_pieceEnd2 = end;
        } else {
            // Each outside stub is two arrow sizes long and replaces the pieces set earlier,
            // leaving the span between the feet empty.
            const double stub = 2.0 * DimScaled(st, st.m_arrowSize);
            d->m_pieceEnd1 = DimPolar(start, rho, -stub);
            d->m_pieceEnd2 = DimPolar(end, rho, stub);
        }
    }
    // This comes last so that it also overrides the stubs: flat aligned text keeps one unbroken
    // line.
    if (flatAligned)
        d->m_pieceEnd1 = d->m_pieceEnd2 = CPoint2D();

    d->m_leaderStart = d->m_leaderEnd = CPoint2D();
    const CDimRect rect{d->m_textPoint, gap + W / 2.0, gap + Hh / 2.0, d->m_textAngle};
    // The distance test catches text whose rectangle encloses the whole dimension line, where no
    // border is crossed.
    const bool touches = !DimCrossSegmentRect(start, end, rect).empty() ||
                         DimDistanceToSegment(d->m_textPoint, start, end) <= m_tolerance;
    if (!touches) {
        const double toStart = DimDistance(d->m_textPoint, start);
        const double toEnd = DimDistance(d->m_textPoint, end);
        // The leader starts at the middle while the text is closer than L to both feet, else at
        // the nearer foot. For L = 100, distances of 60 and 70 give the middle, 130 and 40 the
        // second foot.
        d->m_leaderStart = (toStart < L && toEnd < L) ? mid : (toStart < toEnd ? start : end);
        const std::vector<CPoint2D> hits = DimCrossSegmentRect(d->m_leaderStart, d->m_textPoint, rect);
        d->m_leaderEnd = hits.empty() ? d->m_leaderStart : DimFirstCrossing(d->m_leaderStart, d->m_textPoint, rect);
    }
}

bool CTLXCurve::GenerateLinearDimCurves(const CDimPens& pens) const
{
    const auto* d = GetLinearDimData();
    if (!d || !d->m_style)
        return false;
    // An existing text box means the curves are already generated, and they are kept.
    if (d->m_textBox)
        return true;
    const CDimStyle& st = *d->m_style;
    const CPoint2D start = d->m_dimLineStart;
    const CPoint2D end = d->m_dimLineEnd;
    const double L = DimDistance(start, end);
    d->m_measuredValue = L;
    GenerateDimTexts(*this, *d, st, d->m_textPoint, d->m_textAngle, true);

    CPatternPath& line = *d->m_patterns[0];
    line.RemoveAll();
    const bool onePiece = DimSamePoint(d->m_pieceEnd1, d->m_pieceEnd2);
    CPoint2D a = start, b = end;
    const double e = DimScaled(st, st.m_dimLineExtension);
    // The length test also guards the division by L below.
    if (e > 0.0 && L > kLengthTolMm) {
        // The dimension line passes a tick by the extension, on every piece.
        const double ux = (end.x - start.x) / L, uy = (end.y - start.y) / L;
        auto runOn = [&](CPoint2D& p, const CPoint2D& from, int arrow) {
            if (!IsTickArrowhead(arrow))
                return;
            // The end runs on in the direction away from its own piece. With feet at 0 and 100 and
            // the first piece ending at 39, an extension of 2 moves the start to -2; for an
            // outside stub ending at -5 it moves to 2.
            const double away = (p.x - from.x) * ux + (p.y - from.y) * uy;
            const double sign = away > 0.0 ? 1.0 : away < 0.0 ? -1.0 : 0.0;
            p = DimAdd(p, sign * e * ux, sign * e * uy);
        };
        runOn(a, onePiece ? end : d->m_pieceEnd1, st.m_arrow1);
        runOn(b, onePiece ? start : d->m_pieceEnd2, st.m_arrow2);
    }
    auto add = [&](const CPoint2D& p, const CPoint2D& q) {
        line.AddStyledLine(p.x, p.y, q.x, q.y, pens.lineType, pens.patternScale, pens.lineColor);
    };
    // The suppress flags apply only to a line in two pieces; an unbroken line is drawn whatever
    // they say.
    if (onePiece) {
        add(a, b);
    } else {
        if (!st.m_suppressDimLine1)
            add(d->m_pieceEnd1, a);
        if (!st.m_suppressDimLine2)
            add(d->m_pieceEnd2, b);
    }
    if (!DimSamePoint(d->m_leaderStart, d->m_leaderEnd))
        add(d->m_leaderStart, d->m_leaderEnd);

    CPatternPath& ext = *d->m_patterns[1];
    ext.RemoveAll();
    auto extension = [&](const CPoint2D& origin, const CPoint2D& foot, const CLineType* type) {
        const double alpha = DimDirection(origin, foot);
        const double beyond = DimScaled(st, st.m_extBeyondDimLine);
        const CPoint2D outer = beyond > 0.0 ? DimPolar(foot, alpha, beyond) : foot;
        const double offset = DimScaled(st, st.m_extLineOffset);
        // A fixed length is measured back from the foot and takes precedence over the offset from
        // the origin. For a foot 50 from the origin with an overshoot of 2, an offset of 1 draws
        // from 1 to 52, while a fixed length of 10 draws from 40 to 52.
        const CPoint2D inner = st.m_fixedLengthExtLines ? DimPolar(foot, alpha, -DimScaled(st, st.m_fixedExtLength))
                               : offset > 0.0           ? DimPolar(origin, alpha, offset)
                                                        : origin;
        ext.AddStyledLine(inner.x, inner.y, outer.x, outer.y, type, pens.patternScale, pens.extColor);
    };
    if (!st.m_suppressExtLine1)
        extension(d->m_defPoint1, start, pens.ext1Type);
    if (!st.m_suppressExtLine2)
        extension(d->m_defPoint2, end, pens.ext2Type);
    return true;
}
