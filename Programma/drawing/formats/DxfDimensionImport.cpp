/*
 * Turns DIMENSION and LEADER records into entities of the drawing. DxfDimensionStyle first works
 * out the style a record asks for; DxfMakeDimension then takes that style, picks a Set function by
 * the record's type and lets it fill a parameter block for the entity. The Set functions return
 * nothing, so success is read from the entity afterwards. The same definition points mean
 * different things from one type to the next, so each function maps them for itself. Leaders take
 * a shorter path with a style of their own.
 */
#include "drawing/formats/DxfDimensionImport.h"

#include "drawing/formats/DxfDimStyleFields.h"

#include "drawing/entities/DimData.h"
#include "drawing/entities/DimParams.h"
#include "drawing/entities/DimStyleArray.h"
#include "drawing/entities/TLXCurve.h"
#include "core/PointArray.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double kAngleTol = 1e-7;
constexpr double kMinArrowSize = 1e-6;
constexpr double kParallelTol = 1e-12;
// The type of a DIMENSION is in the low bits; bit 64 makes an ordinate an
// x ordinate.
constexpr int32_t kDimTypeMask = 0x0F;
// Lies outside kDimTypeMask, so it is tested on the unmasked type: 70 is 64 + 6, which masks to 6,
// an ordinate, and has this bit set.
constexpr int32_t kOrdinateX = 64;
constexpr int32_t kLinearRotated = 0;
constexpr int32_t kLinearAligned = 1;
constexpr int32_t kAngularTwoLines = 2;
constexpr int32_t kDiameter = 3;
constexpr int32_t kRadius = 4;
constexpr int32_t kAngularThreePoints = 5;
constexpr int32_t kOrdinate = 6;
constexpr int16_t kModeHorizontal = 1;
constexpr int16_t kModeVertical = 2;
constexpr int16_t kModeAligned = 3;
constexpr int16_t kModeRotated = 4;
constexpr int16_t kAngularModeTwoLines = 2;
constexpr int32_t kAxisX = 1;
constexpr int32_t kAxisY = 2;
constexpr int32_t kLeaderSplinePath = 1;
constexpr int16_t kLeaderArrowhead = 1;

// A zero of the file comes as +0 (x + 0.0): the points a dimension works out
// again when its drawing is reopened hold +0 where a -0 of the file stood,
// and the saved drawing would change.
CPoint2D Point(double x, double y)
{
    return CPoint2D(x + 0.0, y + 0.0, 1);
}

CPoint2D Point(const DxfPoint3& p)
{
    return Point(p.x, p.y);
}

double Radians(double degrees)
{
    return degrees * std::numbers::pi / 180.0;
}

// What the dimension shows: "<>" stands for the measurement, as an empty
// text does.
CString DimensionText(const DxfDimensionRecord& r)
{
    const CString text(r.text);
    return text == CString("<>") ? CString() : text;
}

// Fills the fields every kind shares.
template <typename Params>
Params Common(const DxfDimensionRecord& r, const CDimStyle& style)
{
    // Only the style's address is stored, so the style must outlive the parameters. The text angle
    // counts as fixed only when it differs from zero by more than kAngleTol.
    Params p;
    p.textAngle = Radians(r.textRotation);
    p.textAngleFixed = std::fabs(p.textAngle) > kAngleTol ? 1 : 0;
    p.text = DimensionText(r);
    p.style = &style;
    return p;
}

// A rotated dimension measures along its rotation; horizontal and vertical
// ones are the entity model's own modes.
void SetLinear(CTLXCurve& e, const DxfDimensionRecord& r, const CDimStyle& style, bool aligned)
{
    auto p = Common<CDimLinearParams>(r, style);
    p.first = Point(r.defPoint1);
    p.second = Point(r.defPoint2);
    p.location = Point(r.definition);
    p.rotation = Radians(r.rotation);
    // Overrides what Common chose: a linear dimension keeps its text angle even when that is zero.
    p.textAngleFixed = 1;
    // Sine and cosine are compared instead of the angle, so opposite directions fall together: 0
    // and 180 degrees are horizontal, 90 and 270 vertical, 30 rotated. The tolerance absorbs
    // rounding, as the sine of pi is not exactly zero in doubles.
    if (aligned)
        p.mode = kModeAligned;
    else if (std::fabs(std::sin(p.rotation)) <= kAngleTol)
        p.mode = kModeHorizontal;
    else if (std::fabs(std::cos(p.rotation)) <= kAngleTol)
        p.mode = kModeVertical;
    else
        p.mode = kModeRotated;
    e.SetLinearDim(p);
}

void SetAngularThreePoints(CTLXCurve& e, const DxfDimensionRecord& r, const CDimStyle& style)
{
    auto p = Common<CDimAngularParams>(r, style);
    p.vertex = Point(r.defPoint3);
    p.first = Point(r.defPoint1);
    p.second = Point(r.defPoint2);
    p.location = Point(r.definition);
    e.SetAngularDim(p);
}

// The angle between the line 13-14 and the line 15-10 on the side of the
// arc point 16; parallel lines give none.
void SetAngularTwoLines(CTLXCurve& e, const DxfDimensionRecord& r, const CDimStyle& style)
{
    const CPoint2D a0 = Point(r.defPoint1), a1 = Point(r.defPoint2);
    const CPoint2D b0 = Point(r.defPoint3), b1 = Point(r.definition);
    // The cross product of the two directions, not normalised, so it grows with the lengths: (10,
    // 0) and (0, 5) give 50. Near zero the entity is left untouched, and the test at the end of
    // DxfMakeDimension decides the result.
    const double cross = (a1.x - a0.x) * (b1.y - b0.y) - (a1.y - a0.y) * (b1.x - b0.x);
    if (std::fabs(cross) <= kParallelTol)
        return;
    // A first form with the start of line one as vertex, needed to have angular data to fill in
    // below. Here the arc point is defPoint4, since definition is already an end of the second
    // line.
    auto p = Common<CDimAngularParams>(r, style);
    p.vertex = a0;
    p.first = a1;
    p.second = b1;
    p.location = Point(r.defPoint4);
    e.SetAngularDim(p);
    CDimAngularData* d = e.GetAngularDimData();
    if (!d)
        return;
    d->m_mode = kAngularModeTwoLines;
    d->m_line1Start = a0;
    d->m_line1End = a1;
    d->m_line2Start = b0;
    d->m_line2End = b1;
    d->m_linesSwapped = d->m_line1Reversed = d->m_line2Reversed = 0;
    // Comes last, once the mode and both lines are stored, so that the placing works on them and
    // not on the first form.
    e.PlaceAngularDim(p.location, false);
}

void SetOrdinate(CTLXCurve& e, const DxfDimensionRecord& r, const CDimStyle& style)
{
    auto p = Common<CDimOrdinateParams>(r, style);
    p.datum = Point(r.definition);
    p.feature = Point(r.defPoint1);
    p.leaderEnd = Point(r.defPoint2);
    p.axis = (r.type & kOrdinateX) ? kAxisX : kAxisY;
    e.SetOrdinateDim(p);
}

// A diameter is given by the two ends of the measured diameter.
void SetRadial(CTLXCurve& e, const DxfDimensionRecord& r, const CDimStyle& style, bool diameter)
{
    auto p = Common<CDimRadialParams>(r, style);
    p.circlePoint = Point(r.defPoint3);
    // With ends (0, 0) and (10, 4) the centre is (5, 2). For a radius, definition is the centre
    // itself.
    p.centre = diameter ? Point((r.definition.x + r.defPoint3.x) / 2.0, (r.definition.y + r.defPoint3.y) / 2.0)
                        : Point(r.definition);
    p.textPosition = Point(r.textMidpoint);
    p.diameter = diameter ? 1 : 0;
    e.SetRadialDim(p);
}

}  // namespace

// The named style, else the table's first, else a default one. It is a copy, so the overrides,
// applied last to win over it, never reach the table.
CDimStyle DxfDimensionStyle(const CDimStyleArray& styles, const DxfDimensionRecord& r)
{
    CDimStyle style;
    if (const CDimStyle* named = styles.FindByName(r.dimStyleName))
        style = *named;
    else if (styles.GetSize() > 0)
        style = *styles.GetAt(0);
    const DxfDimOverrides& overrides = r.overrides;
    for (int i = 0; i < kDxfDimOverrideCount; ++i)
        if (overrides.present[i])
            DxfApplyDimVariable(style, kDxfDimOverrideCodes[i], overrides.values, overrides.dimLineColor);
    return style;
}

bool DxfMakeDimension(CTLXCurve& e, const DxfDimensionRecord& r, const CDimStyle& style)
{
    switch (r.type & kDimTypeMask) {
    case kLinearRotated: SetLinear(e, r, style, false); break;
    case kLinearAligned: SetLinear(e, r, style, true); break;
    case kAngularTwoLines: SetAngularTwoLines(e, r, style); break;
    case kDiameter: SetRadial(e, r, style, true); break;
    case kRadius: SetRadial(e, r, style, false); break;
    case kAngularThreePoints: SetAngularThreePoints(e, r, style); break;
    case kOrdinate: SetOrdinate(e, r, style); break;
    default: return false;
    }
    // Catches a Set function that returned early or an entity that yields no geometry.
    return e.GetDimStyle() != nullptr && e.GetGeometry(1) != nullptr;
}

bool DxfMakeLeader(CTLXCurve& e, const DxfLeaderRecord& r, double drawingArrowSize)
{
    // A record size of 0 with a drawing size of 2.5 gives 2.5; with both 0 the leader is refused.
    // The negated comparison also refuses a NaN, which a plain "less than" would let through.
    const double arrowSize = r.arrowSize > kMinArrowSize ? r.arrowSize : drawingArrowSize;
    if (r.count < 2 || !(arrowSize >= kMinArrowSize))
        return false;
    CPointArray vertices;
    for (uint32_t i = 0; i < r.count; ++i)
        vertices.Add(CPoint2D(r.vertices[i].x, r.vertices[i].y, 1));
    CDimStyle style;
    style.m_leaderArrow = kLeaderArrowhead;
    style.m_arrowSize = static_cast<float>(arrowSize);
    e.SetLeader(vertices, r.pathType == kLeaderSplinePath, style, CLeaderSettings{});
    return e.GetDimStyle() != nullptr && e.GetGeometry(1) != nullptr;
}
