// Ordinate dimensions (kind 19): the distance of a feature point from a
// datum along one axis, shown at the end of a jogged leader.

#include "drawing/entities/TLXCurve.h"

#include "drawing/entities/DimData.h"
#include "drawing/entities/DimGeometry.h"
#include "drawing/entities/DimStyle.h"
#include "drawing/entities/DimTextLayout.h"
#include "drawing/entities/TLXCurves.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kQuarter = 1.570796326794897;
constexpr int32_t kMeasuresX = 1;
constexpr int32_t kMeasuresY = 2;

// The leader's direction from the feature: along the axis towards the
// leader end. A record of another axis (only from a damaged stream) runs
// its leader straight at the leader end.
double LeaderDirection(const CDimOrdinateData& d)
{
    // A dimension that measures x has its leader running along y, and the reverse. A leader end
    // level with the feature takes the positive direction.
    if (d.m_axis == kMeasuresX)
        return d.m_leaderEnd.y >= d.m_featurePoint.y ? kQuarter : 4.71238898038469;
    if (d.m_axis == kMeasuresY)
        return d.m_leaderEnd.x >= d.m_featurePoint.x ? 0.0 : std::numbers::pi;
    return DimDirection(d.m_featurePoint, d.m_leaderEnd);
}

} // namespace

CDimOrdinateData* CTLXCurve::GetOrdinateDimData() const
{
    return m_kind == kDimOrdinate ? GetKindDataAs<CDimOrdinateData>() : nullptr;
}

void CTLXCurve::SetOrdinateDim(const CDimOrdinateParams& p)
{
    // The check comes before Clear, so non-finite input changes nothing.
    if (!DimIsFinite(p.datum) || !DimIsFinite(p.feature) || !DimIsFinite(p.leaderEnd) ||
        !std::isfinite(p.textAngle))
        return;
    Clear(false, false);
    auto data = NewDimRecord<CDimOrdinateData>(p, m_tolerance);
    data->m_datumPoint = p.datum;
    data->m_featurePoint = p.feature;
    data->m_leaderEnd = p.leaderEnd;
    data->m_axis = p.axis;
    SetKindData(std::move(data));
    m_kind = kDimOrdinate;
    UpdateOrdinateDim();
    MarkGeometryChanged();
}

void CTLXCurve::UpdateOrdinateDim()
{
    auto* d = GetOrdinateDimData();
    if (!d)
        return;
    // Axis 0 is settled by the larger offset and stored, so later updates keep it. From feature
    // (10,10) to leader end (12,40) dy is 30 and dx is 2, so x is measured; equal offsets measure
    // y.
    if (d->m_axis == 0) {
        const double dy = std::fabs(d->m_leaderEnd.y - d->m_featurePoint.y);
        const double dx = std::fabs(d->m_leaderEnd.x - d->m_featurePoint.x);
        d->m_axis = dy > dx ? kMeasuresX : kMeasuresY;
    }
    MeasureOrdinateDim();
    RebuildOrdinateDim();
}

// Stores the value in the record although the method is const. The distance is absolute, so a
// feature at x = 40 with its datum at 100 gives 60; another axis leaves the stored value as it
// was.
double CTLXCurve::MeasureOrdinateDim() const
{
    const auto* d = GetOrdinateDimData();
    if (!d)
        return 0.0;
    if (d->m_axis == kMeasuresX)
        d->m_measuredValue = std::fabs(d->m_featurePoint.x - d->m_datumPoint.x);
    else if (d->m_axis == kMeasuresY)
        d->m_measuredValue = std::fabs(d->m_featurePoint.y - d->m_datumPoint.y);
    return d->m_measuredValue;
}

// The value is measured before the text sizes, and the angle is settled before the text box,
// because the leader has to stop where that box begins.
void CTLXCurve::RebuildOrdinateDim()
{
    auto* d = GetOrdinateDimData();
    if (!BeginDimRebuild(d))
        return;
    CDimStyle& st = *d->m_style;
    MeasureOrdinateDim();
    const CDimTextSizes sizes = MeasureDimText(st, d->m_forcedText, d->m_measuredValue, true);
    const double W = sizes.width[8], Hh = sizes.height[8];
    const double phi = LeaderDirection(*d);
    if (!d->m_textAngleFixed)
        d->m_textAngle = d->m_axis == kMeasuresX ? kQuarter : 0.0;
    d->m_textAngle = DimUprightAngle(d->m_textAngle);

    const CDimRect box = DimTextRect(st, sizes, d->m_leaderEnd, d->m_textAngle);
    const CPoint2D Q1 = DimPolar(d->m_featurePoint, phi, DimScaled(st, st.m_extLineOffset));
    // The text sits on the leader end, so the border is found by running back from there against
    // the leader's direction, far enough to leave the box. Without exactly one crossing the leader
    // runs to the leader end itself.
    const CPoint2D back = DimPolar(d->m_leaderEnd, phi + std::numbers::pi, 10.0 * (W + Hh));
    const std::vector<CPoint2D> hits = DimCrossSegmentRect(d->m_leaderEnd, back, box);
    const CPoint2D F = hits.size() == 1 ? hits[0] : d->m_leaderEnd;
    const double a = DimScaled(st, st.m_arrowSize);
    const CPoint2D G = DimPolar(F, phi, -a);
    double leg = a;
    // The first leg stops one arrow size short of G, and the jog covers the rest together with the
    // sideways offset. With Q1 at y = 1, G at 31 and an arrow size of 2.5, the leg is 27.5 and V
    // lies at 28.5. It is never shorter than one arrow size.
    if (d->m_axis == kMeasuresX)
        leg = std::max(a, std::fabs(G.y - Q1.y) - a);
    else if (d->m_axis == kMeasuresY)
        leg = std::max(a, std::fabs(G.x - Q1.x) - a);
    const CPoint2D V = DimPolar(Q1, phi, leg);
    SetGeometry(NewPolylineRecord({Q1, V, G, F}), false, -1);
}

bool CTLXCurve::GenerateOrdinateDimCurves() const
{
    const auto* d = GetOrdinateDimData();
    if (!d || !d->m_style)
        return false;
    // An existing text box means the texts are already made. No lines are added here, since the
    // jogged leader is the geometry set by RebuildOrdinateDim.
    if (d->m_textBox)
        return true;
    MeasureOrdinateDim();
    GenerateDimTexts(*this, *d, *d->m_style, d->m_leaderEnd, d->m_textAngle, true);
    return true;
}
