// Turning an entity of any kind about a centre: the turn as a map for the
// shared walk over the kinds, with the kinds whose rule is its own. Angles
// grow without wrapping.

#include "drawing/entities/TLXCurve.h"

#include "drawing/entities/BridgeList.h"
#include "drawing/entities/CurveEllipseArcData.h"
#include "drawing/entities/CurveMetafileTextData.h"
#include "drawing/entities/CurveRasterData.h"
#include "drawing/entities/PointTransforms.h"
#include "drawing/entities/TLXCurvePointMap.h"
#include "drawing/entities/TLXCurves.h"

#include "core/Transform2D.h"
#include "geomlib/gk_curve.h"
#include "geomlib/gk_record.h"
#include "geomlib/gk_vector.h"

#include <memory>

namespace {

bool IsIdentityOrNone(const std::unique_ptr<CTransform2D>& transform)
{
    // A missing transform counts as the identity, so callers need no null test of their own.
    return !transform || transform->IsIdentity();
}

// Holds only the centre and the angle, and its methods change neither, so every part of an entity
// gets the same turn however the walk orders them.
class Turn final : public CCurvePointMap
{
public:
    Turn(const CPoint2D& centre, double angle) : m_centre(centre), m_angle(angle) {}

    // A rotation never mirrors, so directions round a curve stay as they were.
    bool ReversesOrientation() const override { return false; }
    void Point(CPoint2D& point) const override { RotatePointAbout(m_centre, m_angle, point); }
    void Angle(double& theta) const override { theta += m_angle; }
    void RecordAngle(double& theta) const override { Angle(theta); }
    void Vector(double& x, double& y) const override
    {
        CTLXCurve::RotateVector(m_centre, m_angle, x, y);
    }
    void Geometry(CTLXCurve& entity, GK_CURVE* record) const override
    {
        entity.RotateGeometry(m_centre, m_angle, record);
    }
    // Nested curves go back through CTLXCurve::Rotate one by one, each with a Turn of its own, so
    // entities inside entities follow the same rules.
    void Curves(CTLXCurves& curves) const override { curves.RotateAll(m_centre, m_angle); }
    void Placement(CTransform2D& placement) const override
    {
        placement.RotateAbout(m_centre, m_angle);
    }
    void Bridges(CBridgeList& bridges) const override { bridges.Rotate(m_centre, m_angle); }
    void Text(TextPlacement& text) const override
    {
        Point(text.insertion);
        Angle(text.rotation);
    }
    void OwnRule(CTLXCurve& entity) const override;

private:
    // A placed record whose transform is the identity turns its outline and
    // its rotation; otherwise the transform takes the turn and the answer
    // is true: the outline must be rebuilt from it.
    template <typename Record>
    bool TurnPlacement(CTLXCurve& entity, Record& record) const
    {
        if (IsIdentityOrNone(record.m_transform)) {
            Geometry(entity, entity.GetGeometry(1));
            Angle(record.m_rotation);
            return false;
        }
        // The callers have already carried the reference point round the centre. The transform
        // therefore turns about the origin; using the centre here would add that displacement a
        // second time.
        record.m_transform->RotateAbout(CPoint2D(0.0, 0.0), m_angle);
        return true;
    }

    CPoint2D m_centre;
    double m_angle;
};

void Turn::OwnRule(CTLXCurve& entity) const
{
    switch (entity.GetKind()) {
    case CTLXCurve::kEllipticalArc: {
        GK_POINT c{};
        double a = 0.0, b = 0.0, alpha = 0.0;
        GK_CURVE* record = entity.GetGeometry(1);
        const auto* arc = entity.GetKindDataAs<CCurveEllipseArcData>();
        // Unless the record reads as an ellipse and the arc data is present, the entity is left
        // unturned.
        if (record && gk_ellipse_get(record, &c, &a, &b, &alpha) && arc) {
            CPoint2D centre(c.x, c.y);
            // The centre moves and the axis angle grows, while the start and end angles are passed
            // on unchanged. A quarter turn about the origin takes centre (2, 0) to (0, 2) and axis
            // angle 0 to pi/2.
            Point(centre);
            // Relative to the axis, the arc's angles turn with it.
            entity.SetEllipticalArc(centre.x, centre.y, a, b, alpha + m_angle, arc->m_startAngle,
                                    arc->m_endAngle, true, true);
        }
        break;
    }
    case CTLXCurve::kMetafileText:
        if (auto* text = entity.GetKindDataAs<CCurveMetafileTextData>()) {
            // The position is kept as two separate numbers, so it passes through a point to be
            // turned and is then written back.
            CPoint2D insertion(text->m_centreX, text->m_centreY);
            Point(insertion);
            text->m_centreX = insertion.x;
            text->m_centreY = insertion.y;
            if (TurnPlacement(entity, *text))
                entity.RebuildMetafileTextOutline();
        }
        break;
    case CTLXCurve::kRasterImage:
        if (auto* raster = entity.GetKindDataAs<CCurveRasterData>()) {
            Point(raster->m_reference);
            // The outline is rebuilt last, once both the reference and the transform have turned,
            // so that it is not made from a half-turned state.
            if (TurnPlacement(entity, *raster))
                entity.RebuildRasterOutline();
        }
        break;
    default:
        break;
    }
}

} // namespace

void CTLXCurve::RotatePoint(const CPoint2D& centre, double angle, CPoint2D& point)
{
    RotatePointAbout(centre, angle, point);
}

void CTLXCurve::RotateAngle(const CPoint2D& /*centre*/, double angle, double& theta)
{
    // Not reduced to one full turn: 6.0 turned by 1.0 becomes 7.0, so differences between angles
    // turned together are kept.
    theta += angle;
}

void CTLXCurve::RotateVector(const CPoint2D& /*centre*/, double angle, double& x, double& y)
{
    // A vector has a direction but no place, so the centre plays no part: (1, 0) turned by pi/2 is
    // (0, 1) about every centre.
    const GK_POINT v{x, y};
    GK_POINT out{};
    gk_vector_rotate(&v, angle, &out);
    x = out.x;
    y = out.y;
}

void CTLXCurve::RotateGeometry(const CPoint2D& centre, double angle, GK_CURVE* record)
{
    // Without a record the processing geometry is turned; Turn passes the record it was given, so
    // the walk chooses which one changes.
    GK_CURVE* target = record ? record : GetGeometry(0);
    if (!target)
        return;
    const GK_POINT c{centre.x, centre.y};
    gk_curve_rotate(target, &c, angle);
}

void CTLXCurve::Rotate(CPoint2D centre, double angle)
{
    ApplyPointMap(Turn(centre, angle));
}

void CTLXCurves::RotateAll(CPoint2D centre, double angle)
{
    // Erased curves are skipped and keep their old position. The centre is held by value, so it
    // stays fixed even if the caller passed a point belonging to one of the curves being turned.
    for (int i = 0; i < GetCount(); ++i) {
        CTLXCurve& curve = *GetItem(i);
        if (!curve.IsErased())
            curve.Rotate(centre, angle);
    }
}
