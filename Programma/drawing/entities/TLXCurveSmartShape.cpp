// Smart shapes: four corners joined by straight edges, each corner rounded
// by a spline blend of its own two distances.

#include "drawing/entities/TLXCurve.h"

#include "drawing/entities/CornerBlend.h"
#include "drawing/entities/CurveFlatten.h"
#include "drawing/entities/CurveSmartShapeData.h"
#include "drawing/entities/PolylineRecordBuild.h"

#include "core/Tolerances.h"
#include "geomlib/gk_curve.h"
#include "geomlib/gk_owners.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>

namespace {

// The eight distances: first (along x) A0..A3, then second (along y) B0..B3.
constexpr int kSecond = 4;

// The corner's partner on the edge of the first pair (0-1, 2-3) and of the
// second pair (0-3, 1-2).
int FirstPartner(int i) { return i ^ 1; }
int SecondPartner(int i) { return 3 - i; }

CPoint2D Towards(const CPoint2D& from, const CPoint2D& to, double distance)
{
    const double angle = std::atan2(to.y - from.y, to.x - from.x);
    return CPoint2D(from.x + distance * std::cos(angle), from.y + distance * std::sin(angle));
}

} // namespace

int CTLXCurve::SetSmartShape(const CCurveSmartShapeData& record)
{
    Clear(false, false);
    auto data = std::make_unique<CCurveSmartShapeData>();
    data->m_corners = record.m_corners;
    data->m_shapeCode = record.m_shapeCode;
    std::copy(std::begin(record.m_values), std::end(record.m_values), std::begin(data->m_values));
    data->m_trailingWord = 1;
    m_kindData = std::move(data);
    m_kind = kSmartShape;
    MarkGeometryChanged();
    m_geometry.reset(ExpandSmartShape());
    return 1;
}

int CTLXCurve::GetSmartShapeCorners(double first[4], double second[4], CPoint2D entry[4],
                                    CPoint2D exit[4]) const
{
    const CCurveSmartShapeData* data = GetSmartShapeData();
    if (!data || data->m_corners.GetSize() != 4)
        return 0;
    auto corner = [data](int i) { return *data->m_corners.GetAt((i + 4) % 4); };
    for (int i = 0; i < 4; ++i) {
        const CPoint2D p = corner(i);
        // Half the edge less one unit; a negative distance counts as none.
        const double firstRoom =
            std::max(std::fabs(p.x - corner(FirstPartner(i)).x) / 2.0 - 1.0, 0.0);
        const double secondRoom =
            std::max(std::fabs(p.y - corner(SecondPartner(i)).y) / 2.0 - 1.0, 0.0);
        first[i] = std::clamp(data->m_values[i], 0.0, firstRoom);
        second[i] = std::clamp(data->m_values[kSecond + i], 0.0, secondRoom);
        // Corners 0 and 2 are entered along the second pair, 1 and 3 along the first.
        const bool even = i % 2 == 0;
        entry[i] = Towards(p, corner(i - 1), even ? second[i] : first[i]);
        exit[i] = Towards(p, corner(i + 1), even ? first[i] : second[i]);
    }
    return 1;
}

GK_CURVE* CTLXCurve::ExpandSmartShape()
{
    m_geometry.reset();
    FreeApproximation();
    double first[4], second[4];
    CPoint2D entry[4], exit[4];
    if (m_kind != kSmartShape || !GetSmartShapeCorners(first, second, entry, exit))
        return nullptr;
    const CPointArray& corners = GetSmartShapeData()->m_corners;
    auto corner = [&corners](int i) { return *corners.GetAt((i + 4) % 4); };

    // Held by an owner: a corner blend may throw.
    GkCurvePtr outline(NewPolylineFromPoint(exit[0]));
    for (int step = 1; step <= 4 && outline; ++step) {
        const int i = step % 4;
        AppendPolylinePoint(outline.get(), entry[i]);
        const bool even = i % 2 == 0;
        CornerBlend blend;
        if (FindCornerBlend(corner(i - 1), corner(i), corner(i + 1), corner(i),
                            even ? second[i] : first[i], even ? first[i] : second[i],
                            m_tolerance, blend)) {
            const GkCurvePtr spline(NewCornerBlendSpline(blend, m_tolerance));
            if (spline) {
                const GkCurvePtr flat(FlattenCurveToPolyline(spline.get(), m_tolerance));
                AppendCurveToPolyline(flat.get(), outline.get());
            }
        }
        // A corner whose blend failed stays sharp; the outline goes on from its exit.
        GK_POINT end{};
        if (!gk_curve_end_point(outline.get(), &end) ||
            std::fabs(end.x - exit[i].x) + std::fabs(end.y - exit[i].y) > kJoinPointTolMm)
            AppendPolylinePoint(outline.get(), exit[i]);
    }
    if (outline)
        gk_curve_update_box(outline.get());
    return outline.release();
}

int CTLXCurve::GetSmartShapeCentre(double& x, double& y) const
{
    const CCurveSmartShapeData* data = GetSmartShapeData();
    if (!data || data->m_corners.GetSize() < 4)
        return 0;
    x = y = 0.0;
    for (int i = 0; i < 4; ++i) {
        x += data->m_corners.GetAt(i)->x / 4.0;
        y += data->m_corners.GetAt(i)->y / 4.0;
    }
    return 1;
}
