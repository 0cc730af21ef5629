// Radius and diameter dimensions (kind 21).

#include "drawing/entities/TLXCurve.h"

#include "drawing/entities/DimData.h"
#include "drawing/entities/DimGeometry.h"
#include "drawing/entities/DimStyle.h"
#include "drawing/entities/DimTextLayout.h"
#include "drawing/entities/PatternPath.h"
#include "drawing/entities/TLXCurves.h"

#include <cmath>
#include <numbers>

namespace {

const char* const kRadiusMark = "R";
const char* const kDiameterMark = "\xC3\x98";  // the diameter sign; 0xD8 in stored Windows-1252 texts

// The style does not store the mark; the generation after a read puts it
// there again.
void PlaceRadialMark(CDimStyle& st, const CDimRadialData& d)
{
    // Any value other than 1 is treated as a radius. Whatever text the given style had before or
    // after the value is replaced.
    st.m_textBefore = d.m_diameter == 1 ? kDiameterMark : kRadiusMark;
    st.m_textAfter.Empty();
}

} // namespace

CDimRadialData* CTLXCurve::GetRadialDimData() const
{
    return m_kind == kDimRadial ? GetKindDataAs<CDimRadialData>() : nullptr;
}

// The point follows the stored angle, which BuildRadialDimOutline takes from the centre towards
// the location, so it need not be the circle point passed to SetRadialDim.
CPoint2D CTLXCurve::GetRadialDimArcPoint() const
{
    const auto* d = GetRadialDimData();
    return d ? DimPolar(d->m_centre, d->m_angle, d->m_radius) : CPoint2D();
}

CPoint2D CTLXCurve::GetRadialDimLineEnd() const
{
    const auto* d = GetRadialDimData();
    return d ? DimPolar(d->m_centre, d->m_angle, d->m_lineLength) : CPoint2D();
}

void CTLXCurve::SetRadialDim(const CDimRadialParams& p)
{
    if (!DimIsFinite(p.centre) || !DimIsFinite(p.circlePoint) || !DimIsFinite(p.textPosition) ||
        !std::isfinite(p.textAngle))
        return;
    Clear(false, false);
    auto data = NewDimRecord<CDimRadialData>(p, m_tolerance);
    data->m_centre = p.centre;
    data->m_radius = DimDistance(p.centre, p.circlePoint);
    data->m_diameter = p.diameter;
    data->m_textPosition = p.textPosition;
    // Marking the text as moved keeps the given position: neither BuildRadialDimOutline nor
    // RebuildRadialDim then places the text itself.
    data->m_textMoved = 1;
    SetKindData(std::move(data));
    m_kind = kDimRadial;
    CPoint2D location;
    // The line ends where the radius direction meets the horizontal through the text. For centre
    // (0,0), circle point (3,4) and text at (20,8) that is (6,8), a line length of 10 on a radius
    // of 5. A horizontal radius gives no crossing, and the midpoint is used instead.
    if (!DimCrossLines(p.centre, DimDirection(p.centre, p.circlePoint), p.textPosition, 0.0, location) ||
        !DimIsFinite(location))
        location = DimMidpoint(p.textPosition, p.circlePoint);
    BuildRadialDimOutline(location);
    MarkGeometryChanged();
}

void CTLXCurve::BuildRadialDimOutline(const CPoint2D& location)
{
    auto* d = GetRadialDimData();
    if (!d || !d->m_style || !DimIsFinite(location))
        return;
    d->m_references[0] = d->m_references[1] = 0;
    if (d->m_style->m_userPositionedText && !d->m_textMoved) {
        d->m_textMoved = 1;
        d->m_textPosition = location;
    }
    // Length and angle must be set before the geometry, because both end points are worked out
    // from them.
    d->m_lineLength = DimDistance(d->m_centre, location);
    d->m_angle = DimDirection(d->m_centre, location);
    d->m_measuredValue = d->m_diameter == 1 ? 2.0 * d->m_radius : d->m_radius;
    SetGeometry(NewPolylineRecord({GetRadialDimArcPoint(), GetRadialDimLineEnd()}), false, -1);
    RebuildRadialDim();
}

void CTLXCurve::RebuildRadialDim()
{
    auto* d = GetRadialDimData();
    if (!BeginDimRebuild(d))
        return;
    CDimStyle& st = *d->m_style;
    // The mark goes in before measuring, so the text width includes it.
    PlaceRadialMark(st, *d);
    d->m_measuredValue = d->m_diameter == 1 ? 2.0 * d->m_radius : d->m_radius;
    const CDimTextSizes sizes = MeasureDimText(st, d->m_forcedText, d->m_measuredValue, true);
    const double w = sizes.width[8], h = sizes.height[8];
    const double sg = DimScaled(st, st.m_textGap);
    // A line that ends exactly on the circle counts as outside.
    const bool outside = d->m_lineLength >= d->m_radius;
    // Alignment 0 is horizontal throughout and 1 follows the line throughout; other values follow
    // the line inside the circle and turn horizontal outside.
    if (!d->m_textAngleFixed)
        d->m_textAngle = (st.m_textAlignment == 0 || (outside && st.m_textAlignment != 1)) ? 0.0 : d->m_angle;
    d->m_textAngle = DimUprightAngle(d->m_textAngle);
    const CPoint2D E = GetRadialDimLineEnd();
    if (!d->m_textMoved) {
        // Inside the circle the text backs off from the line end towards the centre; outside,
        // aligned text continues past the end.
        if (!outside) {
            d->m_textPosition = DimPolar(E, d->m_angle + std::numbers::pi, sg + w / 2.0);
        } else if (st.m_textAlignment == 1) {
            d->m_textPosition = DimPolar(E, d->m_angle, sg + w / 2.0);
        } else {
            // Horizontal text outside stands to the side away from the centre. With a scale of 1,
            // an arrow size of 2.5, a gap of 1 and a width of 20, its centre is 16 from the line
            // end; a vertical line puts it on the left.
            const double m = DimScaled(st, 2.0 * st.m_arrowSize + st.m_textGap) + w / 2.0;
            d->m_textPosition = {E.x > d->m_centre.x ? E.x + m : E.x - m, E.y};
        }
        if (st.m_textVertical > 0)
            d->m_textPosition = DimPolar(d->m_textPosition, d->m_textAngle + std::numbers::pi / 2.0, sg + h / 2.0);
    }
    d->m_leaderStart = E;
    const CDimRect box = DimTextRect(st, sizes, d->m_textPosition, d->m_textAngle);
    // The leader stops at the border of the text box. If nothing is crossed both ends coincide,
    // and GenerateRadialDimCurves draws no leader.
    d->m_leaderEnd = DimCrossSegmentRect(E, d->m_textPosition, box).empty()
                         ? E
                         : DimFirstCrossing(E, d->m_textPosition, box);
}

bool CTLXCurve::GenerateRadialDimCurves(const CDimPens& pens) const
{
    const auto* d = GetRadialDimData();
    if (!d || !d->m_style)
        return false;
    // A text box that is already there means the curves are kept as generated.
    if (d->m_textBox)
        return true;
    // The texts take the mark; the dimension's own style is left as it is.
    CDimStyle st = *d->m_style;
    PlaceRadialMark(st, *d);
    d->m_measuredValue = d->m_diameter == 1 ? 2.0 * d->m_radius : d->m_radius;
    GenerateDimTexts(*this, *d, st, d->m_textPosition, d->m_textAngle, true);

    CPatternPath& line = *d->m_patterns[0];
    line.RemoveAll();
    const CPoint2D a = GetRadialDimArcPoint(), e = GetRadialDimLineEnd();
    line.AddStyledLine(a.x, a.y, e.x, e.y, pens.lineType, pens.patternScale, pens.lineColor);
    if (!DimSamePoint(d->m_leaderStart, d->m_leaderEnd))
        line.AddStyledLine(d->m_leaderStart.x, d->m_leaderStart.y, d->m_leaderEnd.x, d->m_leaderEnd.y,
                           pens.lineType, pens.patternScale, pens.lineColor);

    CPatternPath& mark = *d->m_patterns[1];
    mark.RemoveAll();
    const double c = DimScaled(st, st.m_centerMarkSize);
    const CPoint2D& o = d->m_centre;
    auto add = [&](double x1, double y1, double x2, double y2) {
        mark.AddStyledLine(x1, y1, x2, y2, pens.ext1Type, pens.patternScale, pens.extColor);
    };
    // Type 2 adds centre lines to the cross that types 1 and 2 share. With a radius of 50 and c =
    // 2.5, the cross reaches 2.5 from the centre, a space follows up to 5, and each line then runs
    // to 52.5, just past the circle. Other types draw no mark.
    if (st.m_centerMarkType == 2) {
        const double far = d->m_radius + c;
        add(o.x - 2.0 * c, o.y, o.x - far, o.y);
        add(o.x + 2.0 * c, o.y, o.x + far, o.y);
        add(o.x, o.y - 2.0 * c, o.x, o.y - far);
        add(o.x, o.y + 2.0 * c, o.x, o.y + far);
    }
    if (st.m_centerMarkType == 1 || st.m_centerMarkType == 2) {
        add(o.x - c, o.y, o.x + c, o.y);
        add(o.x, o.y - c, o.x, o.y + c);
    }
    return true;
}
