// A DIMENSION entity of the store from a dimension entity of a drawing.
#include "drawing/formats/DxfDrawing.h"

#include "drawing/formats/DxfDimStyleFields.h"

#include "drawing/entities/DimData.h"
#include "drawing/entities/DimStyle.h"
#include "drawing/entities/TLXCurve.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>

namespace {

// Values of m_mode that FromLinear tells apart. Any other value is taken as a dimension turned by
// m_rotation.
constexpr int kModeHorizontal = 1;
constexpr int kModeVertical = 2;
constexpr int kModeAligned = 3;
constexpr int32_t kOrdinateMeasuresX = 1;

// The drawing keeps angles in radians and DXF in degrees: pi / 2 becomes 90.
double Degrees(double radians)
{
    return radians * 180.0 / std::numbers::pi;
}

DxfPoint3 Point(const CPoint2D& p)
{
    return {p.x, p.y, 0.0};
}

// The angle is in radians, counter-clockwise from the x axis: centre (10, 0), radius 5 and angle
// pi / 2 give (10, 5).
DxfPoint3 OnCircle(const CPoint2D& centre, double radius, double angle)
{
    return {centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle), 0.0};
}

// A dimension measuring along its rotation is a rotated DXF dimension;
// aligned would measure along the definition points instead.
void FromLinear(const CDimLinearData& dim, DxfDimensionRecord& r)
{
    switch (dim.m_mode) {
    case kModeHorizontal:
        // The rotation stays at the 0 that AddDimension cleared it to.
        r.type = kDxfDimRotated;
        break;
    case kModeVertical:
        r.type = kDxfDimRotated;
        r.rotation = 90.0;
        break;
    case kModeAligned:
        r.type = kDxfDimAligned;
        r.rotation = Degrees(dim.m_rotation);
        break;
    default:
        r.type = kDxfDimRotated;
        r.rotation = Degrees(dim.m_rotation);
        break;
    }
    r.defPoint1 = Point(dim.m_defPoint1);
    r.defPoint2 = Point(dim.m_defPoint2);
    r.definition = Point(dim.m_dimLineEnd);
    r.textMidpoint = Point(dim.m_textPoint);
    r.textRotation = Degrees(dim.m_textAngle);
    // Without a style the name stays empty.
    if (dim.m_style)
        DxfCopyName(r.dimStyleName, dim.m_style->m_name.c_str());
}

// The leader end is the end of the drawn leader when it has several segments.
void FromOrdinate(CTLXCurve& entity, const CDimOrdinateData& dim, DxfDimensionRecord& r)
{
    r.type = dim.m_axis == kOrdinateMeasuresX ? kDxfDimOrdinateX : kDxfDimOrdinateY;
    // Here the definition point is the datum, defPoint1 the feature measured and defPoint2 the end
    // of the leader.
    r.definition = Point(dim.m_datumPoint);
    r.defPoint1 = Point(dim.m_featurePoint);
    r.textMidpoint = Point(dim.m_leaderEnd);
    r.defPoint2 = Point(dim.m_leaderEnd);
    CPoint2D end;
    // Each test must hold before the next is made; if one fails, defPoint2 keeps the leader end
    // set above. The text midpoint stays at m_leaderEnd in either case.
    if (entity.GetGeometry(1) && entity.GetSegmentCount(entity.GetGeometry(1)) > 1 &&
        entity.GetEndPointRec(1, end, entity.GetGeometry(1)))
        r.defPoint2 = Point(end);
    r.textRotation = Degrees(dim.m_textAngle);
}

void FromAngular(const CDimAngularData& dim, DxfDimensionRecord& r)
{
    r.type = kDxfDimAngular3Point;
    r.defPoint1 = Point(dim.m_line1End);
    r.defPoint2 = Point(dim.m_line2End);
    // A point on the dimension arc, taken at its end angle, carries the radius. The centre itself
    // goes into defPoint3.
    r.definition = OnCircle(dim.m_centre, dim.m_radius, dim.m_endAngle);
    r.defPoint3 = Point(dim.m_centre);
    r.textMidpoint = Point(dim.m_textPosition);
    r.textRotation = Degrees(dim.m_textAngle);
}

void FromRadial(const CDimRadialData& dim, DxfDimensionRecord& r)
{
    r.type = dim.m_diameter ? kDxfDimDiameter : kDxfDimRadius;
    // Must be set before the definition point, which for a diameter is this point mirrored through
    // the centre. With centre (10, 5), radius 2 and angle 0 this is (12, 5), and the opposite end
    // is 2 * 10 - 12 = 8, so (8, 5). For a radius the definition point is the centre.
    r.defPoint3 = OnCircle(dim.m_centre, dim.m_radius, dim.m_angle);
    r.definition = dim.m_diameter ? DxfPoint3{2.0 * dim.m_centre.x - r.defPoint3.x,
                                              2.0 * dim.m_centre.y - r.defPoint3.y, 0.0}
                                  : Point(dim.m_centre);
    r.textMidpoint = Point(dim.m_textPosition);
    r.textRotation = Degrees(dim.m_textAngle);
}

// Each kind fills only the fields its DXF type uses. With another kind, or without kind data, the
// geometry fields stay zero.
void FillGeometry(CTLXCurve& entity, DxfDimensionRecord& r)
{
    switch (entity.GetKind()) {
    case CTLXCurve::kDimLinear:
        if (const auto* dim = entity.GetKindDataAs<CDimLinearData>())
            FromLinear(*dim, r);
        break;
    case CTLXCurve::kDimOrdinate:
        if (const auto* dim = entity.GetKindDataAs<CDimOrdinateData>())
            FromOrdinate(entity, *dim, r);
        break;
    case CTLXCurve::kDimAngular:
        if (const auto* dim = entity.GetKindDataAs<CDimAngularData>())
            FromAngular(*dim, r);
        break;
    case CTLXCurve::kDimRadial:
        if (const auto* dim = entity.GetKindDataAs<CDimRadialData>())
            FromRadial(*dim, r);
        break;
    default:
        break;
    }
}

}  // namespace

uint32_t CDxfDrawing::AddDimension(CTLXCurve& entity, const char* blockName)
{
    auto data = std::make_unique<DxfEntityData>();
    DxfDimensionRecord& r = data->dimension;
    // The filling functions count on this: they leave out what is zero for their type, such as the
    // rotation of a horizontal dimension.
    std::memset(&r, 0, sizeof r);
    DxfCopyName(r.blockName, blockName);
    r.dimStyle = m_currentDimStyle;
    FillGeometry(entity, r);
    // Forced text and style are common to the dimension kinds, so they are read through the shared
    // base. Written as overrides, the style's values go with the entity even when the current
    // dimension style is another one.
    if (const auto* dim = entity.GetKindDataAs<CDimData>()) {
        DxfCopyName(r.text, dim->m_forcedText.c_str());
        if (dim->m_style)
            DxfDimVariablesFromStyle(*dim->m_style, r.overrides.values, r.overrides.dimLineColor);
    }
    return AddKind(DXF_DIMENSION, *data);
}
