// What the seven dimension kinds share at the entity: style, forced text,
// measured value, dispatch of rebuild and generation, arrows for export.

#include "drawing/entities/TLXCurve.h"

#include "drawing/entities/DimData.h"
#include "drawing/entities/DimGeometry.h"
#include "drawing/entities/DimStyle.h"
#include "drawing/entities/DimTextLayout.h"
#include "drawing/entities/PolylineRecordBuild.h"

#include "geomlib/gk_curve.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double kQuarterTurn = std::numbers::pi / 2.0;

} // namespace

CString CTLXCurve::GetDimStyleName() const
{
    const CDimStyle* style = GetDimStyle();
    return style ? style->m_name : CString();
}

// The entity keeps ownership of the style handed out. Null comes back for a kind that is no
// dimension, for missing data and when no style is set, so callers test it first.
CDimStyle* CTLXCurve::GetDimStyle() const
{
    const auto* dim = IsDimension() ? GetKindDataAs<CDimData>() : nullptr;
    return dim ? dim->m_style.get() : nullptr;
}

void CTLXCurve::SetDimStyle(const CDimStyle& style)
{
    auto* dim = IsDimension() ? GetKindDataAs<CDimData>() : nullptr;
    if (!dim)
        return;
    // When the caller edited this entity's own style and passes it back, nothing is copied and the
    // caller's reference stays valid. Another style is copied into a new object and the old one is
    // destroyed, so pointers from an earlier GetDimStyle() must not be used afterwards.
    if (dim->m_style.get() != &style)
        dim->m_style = std::make_unique<CDimStyle>(style);
    // Runs even when the style object was kept, because its fields may have changed since the last
    // layout.
    RebuildDimension();
}

CString CTLXCurve::GetDimText() const
{
    // The range test relies on the order of the kind constants: kinds numbered outside kDimLinear
    // to kDimRadial carry no forced text here.
    if (m_kind < kDimLinear || m_kind > kDimRadial)
        return CString();
    const auto* dim = GetKindDataAs<CDimData>();
    return dim ? dim->m_forcedText : CString();
}

// Only stores the text. Unlike SetDimStyle, it starts no rebuild.
void CTLXCurve::SetDimText(const CString& text)
{
    if (m_kind < kDimLinear || m_kind > kDimRadial)
        return;
    if (auto* dim = GetKindDataAs<CDimData>())
        dim->m_forcedText = text;
}

double CTLXCurve::GetDimMeasurement(bool& isAngle) const
{
    // Written before the range test, so the caller's flag is set on every path, and is true for
    // angular dimensions alone.
    isAngle = m_kind == kDimAngular;
    if (m_kind < kDimLinear || m_kind > kDimRadial)
        return 0.0;
    const auto* dim = GetKindDataAs<CDimData>();
    // Zero stands both for a measured zero and for missing data; the result alone cannot tell them
    // apart.
    return dim ? dim->m_measuredValue : 0.0;
}

// Sends each dimension kind to its own builder; other kinds pass through unchanged.
void CTLXCurve::RebuildDimension()
{
    switch (m_kind) {
    case kDimLinear: RebuildLinearDim(); break;
    case kDimArcAngle: RebuildArcLengthDim(); break;
    case kDimOrdinate: UpdateOrdinateDim(); break;
    case kDimAngular: RebuildAngularDim(); break;
    case kDimRadial: RebuildRadialDim(); break;
    case kDimFrame: RebuildFrameDim(); break;
    case kDimLeader: RebuildLeader(); break;
    default: break;
    }
}

// Lays the dimension out again from the positions it now holds. Four kinds derive a placement
// point from their stored line, arc or radius and pass it to their outline code; the rest fall
// back to RebuildDimension().
void CTLXCurve::RelayoutDimension()
{
    switch (m_kind) {
    case kDimLinear:
        if (auto* d = GetLinearDimData()) {
            // Keep the mapped dimension line: its direction becomes the
            // stored rotation; horizontal and vertical follow what it is now.
            d->m_rotation = DimDirection(d->m_dimLineStart, d->m_dimLineEnd);
            // Modes 0, 1 and 2 are chosen anew from the rotation, other modes stay. A rotation of
            // 0 or pi has a sine near zero and gives 1, pi / 2 gives 2, and 0.3 gives 4.
            if (d->m_mode == 1 || d->m_mode == 2 || d->m_mode == 0)
                d->m_mode = std::fabs(std::sin(d->m_rotation)) < kAngleTolRad   ? 1
                            : std::fabs(std::cos(d->m_rotation)) < kAngleTolRad ? 2
                                                                                : 4;
            BuildLinearDimOutline(DimMidpoint(d->m_dimLineStart, d->m_dimLineEnd));
        }
        break;
    case kDimArcAngle:
        if (auto* d = GetKindDataAs<CDimArcLengthData>()) {
            // The middle of the sweep, so angles 0.5 and 1.5 give 1.0; the placement point then
            // lies on the present dimension arc.
            const double mid = d->m_startAngle + (d->m_endAngle - d->m_startAngle) / 2.0;
            BuildArcLengthDimOutline(DimPolar(d->m_centre, mid, d->m_dimArcRadius));
        }
        break;
    case kDimAngular:
        if (auto* d = GetAngularDimData()) {
            const double mid = d->m_startAngle + (d->m_endAngle - d->m_startAngle) / 2.0;
            PlaceAngularDim(DimPolar(d->m_centre, mid, d->m_radius), false);
        }
        break;
    case kDimRadial:
        if (auto* d = GetRadialDimData())
            BuildRadialDimOutline(DimPolar(d->m_centre, d->m_angle, d->m_lineLength));
        break;
    default:
        RebuildDimension();
        break;
    }
}

bool CTLXCurve::GenerateDimCurves(const CDimPens& pens) const
{
    switch (m_kind) {
    case kDimLinear: return GenerateLinearDimCurves(pens);
    case kDimArcAngle: return GenerateArcLengthDimCurves(pens);
    // Ordinate dimensions are the one kind generated without the pens.
    case kDimOrdinate: return GenerateOrdinateDimCurves();
    case kDimAngular: return GenerateAngularDimCurves(pens);
    case kDimRadial: return GenerateRadialDimCurves(pens);
    case kDimFrame: return GenerateFrameDimCurves(pens);
    case kDimLeader: return GenerateLeaderCurves(pens);
    default: return false;
    }
}

void CTLXCurve::SetRotatedRectangle(const CPoint2D& centre, double halfWidth, double halfHeight, double angle)
{
    Clear(false, false);
    // The record is newly made for this entity and goes in with true, whereas ExplodeRegion passes
    // false for records its region still holds.
    SetPolylineGeometry(NewRectangleRecord({centre, halfWidth, halfHeight, angle}), true);
}

// Fills in up to two arrows and returns how many were set. A result of 1 may mean the second
// alone, when the style suppresses the first half of the line, so callers should not assume that
// it is the first.
int CTLXCurve::ComputeDimArrows(CDimArrow& first, CDimArrow& second) const
{
    first = CDimArrow();
    second = CDimArrow();
    const CDimStyle* style = GetDimStyle();
    if (!style)
        return 0;
    const double size = style->m_arrowSize * style->m_overallScale;
    // Both arrows get the scaled size, even one that is never given a tip: an arrow size of 2.5 at
    // overall scale 2 gives 5.
    first.size = second.size = size;
    int count = 0;
    auto give = [&](CDimArrow& arrow, int kind, const CPoint2D& tip, double direction) {
        arrow.style = kind;
        arrow.tip = tip;
        arrow.direction = direction;
        ++count;
    };
    switch (m_kind) {
    case kDimLinear:
        if (const auto* d = GetLinearDimData()) {
            // Equal piece ends mean an unbroken dimension line. The direction is then taken from
            // the opposite end of the line, otherwise from the end of the piece that belongs to
            // the arrow.
            const bool onePiece = DimSamePoint(d->m_pieceEnd1, d->m_pieceEnd2);
            if (LinearArrowsSuppressed(*d, *style))
                break;
            if (!style->m_suppressDimLine1)
                give(first, style->m_arrow1, d->m_dimLineStart,
                     DimDirection(onePiece ? d->m_dimLineEnd : d->m_pieceEnd1, d->m_dimLineStart));
            if (!style->m_suppressDimLine2)
                give(second, style->m_arrow2, d->m_dimLineEnd,
                     DimDirection(onePiece ? d->m_dimLineStart : d->m_pieceEnd2, d->m_dimLineEnd));
        }
        break;
    case kDimArcAngle:
    case kDimAngular: {
        CPoint2D centre;
        double a1 = 0.0, a2 = 0.0, p1 = 0.0, p2 = 0.0, radius = 0.0;
        // The kind test reserves this branch for arc lengths. Angular dimensions take the next
        // one, and both feed the same variables so that the arrow code below serves the two.
        if (const auto* d = GetKindDataAs<CDimArcLengthData>(); d && m_kind == kDimArcAngle) {
            centre = d->m_centre, a1 = d->m_startAngle, a2 = d->m_endAngle;
            p1 = d->m_pieceAngle1, p2 = d->m_pieceAngle2, radius = d->m_dimArcRadius;
        } else if (const auto* a = GetAngularDimData()) {
            centre = a->m_centre, a1 = a->m_startAngle, a2 = a->m_endAngle;
            p1 = a->m_gapStart, p2 = a->m_gapEnd, radius = a->m_radius;
        } else {
            break;
        }
        const bool onePiece = std::fabs(p1 - p2) < kAngleTolRad;
        if (style->m_suppressArrowsNotFitting && onePiece)
            break;
        // Half the angle the arrow spans on the arc, which tilts it from the tangent onto its
        // chord: size 3 at radius 30 gives 0.05. A radius near zero gives no tilt instead of a
        // division by zero.
        const double delta = radius > kLengthTolMm ? size / radius * 0.5 : 0.0;
        if (!style->m_suppressDimLine1)
            give(first, style->m_arrow1, DimPolar(centre, a1, radius),
                 onePiece || p1 >= a1 ? a1 - kQuarterTurn + delta : a1 + kQuarterTurn - delta);
        if (!style->m_suppressDimLine2)
            give(second, style->m_arrow2, DimPolar(centre, a2, radius),
                 !onePiece && p2 >= a2 ? a2 - kQuarterTurn + delta : a2 + kQuarterTurn - delta);
        break;
    }
    case kDimRadial:
        if (const auto* d = GetRadialDimData())
            give(first, style->m_arrow1, GetRadialDimArcPoint(),
                 d->m_lineLength >= d->m_radius ? d->m_angle + std::numbers::pi : d->m_angle);
        break;
    case kDimLeader:
        if (const auto* d = GetKindDataAs<CDimLeaderData>(); d && d->m_vertices.GetSize() > 1) {
            double angle = 0.0;
            // The tangent at the start runs into the leader, so a half turn makes the arrow point
            // out at the first vertex.
            if (GetEndTangentAngle(0, angle, GetGeometry(1)))
                give(first, style->m_leaderArrow, *d->m_vertices.GetAt(0), angle + std::numbers::pi);
        }
        break;
    default:
        break;
    }
    return count;
}
