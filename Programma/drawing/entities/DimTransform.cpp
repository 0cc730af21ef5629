/*
 * Carries a dimension's stored definition through a plane transform. TransformDimensionRecord
 * hands the record to MapFields, which picks the fields to map by the entity's kind and maps them
 * through a DimMap, a thin wrapper with one rule each for points, optional leaders, directions,
 * lengths and arcs. What was derived from the old definition is then dropped or mapped along, the
 * style is scaled, and the layout runs last. Within a kind, lengths go before the angles they are
 * measured along, because the mapping overwrites those angles in place.
 */
#include "drawing/entities/DimTransform.h"

#include "drawing/entities/AngleHelpers.h"
#include "drawing/entities/CurveRecordTransform.h"
#include "drawing/entities/DimData.h"
#include "drawing/entities/DimStyle.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

#include "core/Tolerances.h"
#include "core/Transform2D.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Keeps a reference to the transform, not a copy, so a map must not outlive the transform it was
// made from.
class DimMap
{
public:
    explicit DimMap(const CTransform2D& m) : m_m(m) {}

    void Points(std::initializer_list<CPoint2D*> points) const
    {
        for (CPoint2D* p : points)
            m_m.TransformPoint(*p);
    }
    // A leader given by two points; both at the origin means none.
    void Leader(CPoint2D& start, CPoint2D& end) const
    {
        // The test has to come before the mapping: a move by (10, 0) would turn the two zero
        // points into (10, 0), and the missing leader would from then on count as a real one.
        const bool none = ExactlyEqual(start.x, 0.0) && ExactlyEqual(start.y, 0.0) &&
                          ExactlyEqual(end.x, 0.0) && ExactlyEqual(end.y, 0.0);
        if (!none)
            Points({&start, &end});
    }
    void Angles(std::initializer_list<double*> angles) const
    {
        for (double* a : angles)
            m_m.TransformAngle(*a);
    }
    // A length along a direction, the direction left as it was.
    double Length(double angle, double length) const
    {
        // The angle is a by-value copy, so the turned direction is thrown away and the caller's
        // angle still holds the old one for the next length.
        m_m.TransformPolar(angle, length);
        return length;
    }
    // An arc from start to end counter-clockwise stays one after the map.
    void ArcRange(double& start, double& end) const
    {
        // A mirroring reverses the sense of rotation, so the ends trade places. Mirrored in the y
        // axis, the arc from 0 to 90 degrees has its ends at 180 and 90; swapped, it runs
        // counter-clockwise from 90 to 180. The start is wrapped first because the end is then
        // normalized relative to it.
        Angles({&start, &end});
        if (!m_m.IsOrientationPreserving())
            std::swap(start, end);
        WrapToRange(start, 0.0, kTwoPi);
        NormalizeAngleFrom(end, start);
    }

private:
    const CTransform2D& m_m;
};

void MapFields(CTLXCurve& entity, const DimMap& map)
{
    switch (entity.GetKind()) {
    case CTLXCurve::kDimLinear:
        if (auto* d = entity.GetKindDataAs<CDimLinearData>()) {
            map.Points({&d->m_defPoint1, &d->m_defPoint2, &d->m_dimLineStart, &d->m_dimLineEnd,
                        &d->m_pieceEnd1, &d->m_pieceEnd2, &d->m_textPoint});
            map.Leader(d->m_leaderStart, d->m_leaderEnd);
            map.Angles({&d->m_rotation, &d->m_obliqueAngle, &d->m_textAngle});
        }
        break;
    case CTLXCurve::kDimArcAngle:
        if (auto* d = entity.GetKindDataAs<CDimArcAngleData>()) {
            // Both radii are measured along the old start angle, so they must be mapped before
            // ArcRange replaces it below.
            d->m_arcRadius = map.Length(d->m_startAngle, d->m_arcRadius);
            d->m_dimArcRadius = map.Length(d->m_startAngle, d->m_dimArcRadius);
            map.Points({&d->m_centre, &d->m_textPoint});
            map.Leader(d->m_leaderStart, d->m_leaderEnd);
            map.ArcRange(d->m_startAngle, d->m_endAngle);
            // Two zero angles are left as they are, since a rotation would turn them into a piece
            // that was not there before.
            if (!ExactlyEqual(d->m_pieceAngle1, 0.0) || !ExactlyEqual(d->m_pieceAngle2, 0.0))
                map.ArcRange(d->m_pieceAngle1, d->m_pieceAngle2);
            map.Angles({&d->m_textAngle});
        }
        break;
    case CTLXCurve::kDimOrdinate:
        // The datum is the origin measured from; it stays.
        if (auto* d = entity.GetKindDataAs<CDimOrdinateData>()) {
            map.Points({&d->m_featurePoint, &d->m_leaderEnd});
            if (d->m_textAngleFixed)
                map.Angles({&d->m_textAngle});
        }
        break;
    case CTLXCurve::kDimAngular:
        if (auto* d = entity.GetKindDataAs<CDimAngularData>()) {
            d->m_radius = map.Length(d->m_startAngle, d->m_radius);
            map.Points({&d->m_line1Start, &d->m_line1End, &d->m_line2Start, &d->m_line2End,
                        &d->m_centre, &d->m_textPosition});
            map.Leader(d->m_leaderStart, d->m_leaderEnd);
            map.ArcRange(d->m_startAngle, d->m_endAngle);
            if (!ExactlyEqual(d->m_gapStart, 0.0) || !ExactlyEqual(d->m_gapEnd, 0.0))
                map.ArcRange(d->m_gapStart, d->m_gapEnd);
            map.Angles({&d->m_textAngle});
        }
        break;
    case CTLXCurve::kDimRadial:
        if (auto* d = entity.GetKindDataAs<CDimRadialData>()) {
            // Length and radius both read m_angle, which is mapped only after them; the other way
            // round, the direction would be turned twice.
            d->m_lineLength = map.Length(d->m_angle, d->m_lineLength);
            d->m_radius = map.Length(d->m_angle, d->m_radius);
            map.Points({&d->m_centre, &d->m_textPosition});
            map.Leader(d->m_leaderStart, d->m_leaderEnd);
            map.Angles({&d->m_angle, &d->m_textAngle});
        }
        break;
    case CTLXCurve::kDimFrame:
        if (auto* d = entity.GetKindDataAs<CDimFrameData>()) {
            map.Points({&d->m_anchor});
            map.Angles({&d->m_angle});
        }
        break;
    case CTLXCurve::kDimLeader:
        if (auto* d = entity.GetKindDataAs<CDimLeaderData>()) {
            for (int i = 0; i < d->m_vertices.GetSize(); ++i)
                map.Points({d->m_vertices.GetAt(i)});
            map.Angles({&d->m_textAngle});
        }
        break;
    default:
        break;
    }
}

} // namespace

void TransformDimensionRecord(CTLXCurve& dimension, const CTransform2D& transform)
{
    auto* dim = dimension.GetKindDataAs<CDimData>();
    if (!dim)
        return;
    MapFields(dimension, DimMap(transform));
    // Zero discards the value measured on the old geometry, which a scaling would have made wrong.
    dim->m_measuredValue = 0.0;
    dim->FreeCaches();
    if (dim->m_generated)
        dim->m_generated->TransformAll(transform);
    TransformCurveRecord(dimension.GetGeometry(1), transform);
    if (dim->m_style) {
        // The root of the determinant is the mean scale of the map: scaling by 2 both ways gives 4
        // and so a factor of 2. The absolute value lets a mirroring, with determinant -1, keep a
        // factor of 1.
        const double factor = std::sqrt(std::fabs(transform.Determinant()));
        dim->m_style->m_overallScale = static_cast<float>(dim->m_style->m_overallScale * factor);
    }
    // Has to stay last, as the layout works from the mapped fields and the rescaled style.
    dimension.RelayoutDimension();
}
