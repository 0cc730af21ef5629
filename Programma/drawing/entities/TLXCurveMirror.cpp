// Reflecting an entity of any kind across a line: the reflection as a map
// for the shared walk over the kinds, with the text rule and the kinds whose
// rule is its own.

#include "drawing/entities/TLXCurve.h"

#include "drawing/entities/AngleHelpers.h"
#include "drawing/entities/BridgeList.h"
#include "drawing/entities/CurveEllipseArcData.h"
#include "drawing/entities/CurveMetafileTextData.h"
#include "drawing/entities/CurveRasterData.h"
#include "drawing/entities/EntityOptions.h"
#include "drawing/entities/PointTransforms.h"
#include "drawing/entities/TLXCurvePointMap.h"
#include "drawing/entities/TLXCurves.h"
#include "drawing/styles/TextStyle.h"

#include "core/Globals.h"
#include "core/Transform2D.h"
#include "geomlib/gk_curve.h"
#include "geomlib/gk_record.h"
#include "geomlib/gk_vector.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * kPi;
// The quarter turn as the texts compare with it, two units in the last
// place above pi / 2.
constexpr double kTextQuarterTurn = 1.570796326794897;

// The anchor moves to the other end of the text when it is turned half round
// to stay readable, by the alignment's horizontal part.
void MoveAnchorToOtherEnd(TextPlacement& text, double mirroredAngle)
{
    // The angle passed in is the one before the half turn. The first group moves one text width
    // along it, the second one width against it, and the other alignments keep their anchor.
    switch (text.alignment) {
    case 0: case 1: case 2: case 6: case 7: case 10: case 13:
        text.insertion.x += text.width * std::cos(mirroredAngle);
        text.insertion.y += text.width * std::sin(mirroredAngle);
        break;
    case 5: case 9: case 12: case 15:
        text.insertion.x += text.width * std::cos(mirroredAngle + kPi);
        text.insertion.y += text.width * std::sin(mirroredAngle + kPi);
        break;
    default:
        break;
    }
}

// The reflection: its line and the line's direction angle.
class MirrorLine final : public CCurvePointMap
{
public:
    // The two points must differ, or the line has no direction; Mirror checks this before it
    // builds the map.
    MirrorLine(const CPoint2D& p1, const CPoint2D& p2)
        : m_p1(p1), m_p2(p2), m_phi(std::atan2(p2.y - p1.y, p2.x - p1.x))
    {
    }

    bool ReversesOrientation() const override { return true; }
    void Point(CPoint2D& point) const override { MirrorPointAboutLine(m_p1, m_p2, point); }
    // With the line at 90 degrees, an angle of 30 becomes 150. The result is not wrapped, so
    // callers that compare or store it in a fixed range wrap it themselves.
    void Angle(double& theta) const override { theta = 2.0 * m_phi - theta; }
    void RecordAngle(double& theta) const override
    {
        Angle(theta);
        WrapToRange(theta, 0.0, kTwoPi);
    }
    void Vector(double& x, double& y) const override { CTLXCurve::MirrorVector(m_p1, m_p2, x, y); }
    void Geometry(CTLXCurve& entity, GK_CURVE* record) const override
    {
        entity.MirrorGeometry(m_p1, m_p2, record);
    }
    void Curves(CTLXCurves& curves) const override { curves.MirrorAll(m_p1, m_p2); }
    void Placement(CTransform2D& placement) const override { placement.MirrorAboutLine(m_p1, m_p2); }
    void Bridges(CBridgeList& bridges) const override { bridges.Mirror(m_p1, m_p2); }
    void Text(TextPlacement& text) const override;
    void OwnRule(CTLXCurve& entity) const override;

private:
    CPoint2D m_p1, m_p2;
    double m_phi;
};

void MirrorLine::Text(TextPlacement& text) const
{
    Angle(text.rotation);
    Point(text.insertion);
    // The test below compares with a quarter turn to either side, which works only for an angle
    // between -pi and pi.
    WrapToRange(text.rotation, -kPi, kPi);
    const bool facesBack = text.rotation > kTextQuarterTurn || text.rotation < -kTextQuarterTurn;
    if (g_ReverseTextOnMirror) {
        // Toggling the flags instead of setting them lets a second mirroring undo the first. The
        // half turn together with the backwards flag stands for the same image as the upside-down
        // flag without a turn.
        if (facesBack) {
            text.rotation += kPi;
            text.style->m_backwards = text.style->m_backwards ? 0 : 1;
        } else {
            text.style->m_upsideDown = text.style->m_upsideDown ? 0 : 1;
        }
    } else if (facesBack) {
        // In this mode the style is left alone and the text stays readable. A text at 30 degrees
        // mirrored in a vertical line comes to 150, faces back and is turned to 330; its anchor
        // shifts along the 150 direction.
        const double mirroredAngle = text.rotation;
        text.rotation += kPi;
        MoveAnchorToOtherEnd(text, mirroredAngle);
    }
}

void MirrorLine::OwnRule(CTLXCurve& entity) const
{
    switch (entity.GetKind()) {
    case CTLXCurve::kEllipticalArc: {
        GK_POINT centre{};
        double a = 0.0, b = 0.0, alpha = 0.0;
        const auto* arc = entity.GetKindDataAs<CCurveEllipseArcData>();
        GK_CURVE* record = entity.GetGeometry(1);
        if (arc && record && gk_ellipse_get(record, &centre, &a, &b, &alpha)) {
            // The stored angles count from the ellipse's own axis. They are made absolute for the
            // reflection, then related to the new axis. For a vertical line, alpha 0 and an arc
            // from 0 to 30 degrees, the axis becomes 180 and the ends 180 and 150, so the new arc
            // runs from -30 to 0.
            double start = arc->m_startAngle + alpha;
            double end = arc->m_endAngle + alpha;
            CPoint2D c(centre.x, centre.y);
            Point(c);
            Angle(alpha);
            Angle(start);
            Angle(end);
            // The reflection reverses the sense of travel: the ends exchange.
            entity.SetEllipticalArc(c.x, c.y, a, b, alpha, end - alpha, start - alpha, true, true);
        }
        break;
    }
    case CTLXCurve::kMetafileText:
        if (auto* text = entity.GetKindDataAs<CCurveMetafileTextData>()) {
            CPoint2D centre(text->m_centreX, text->m_centreY);
            Point(centre);
            text->m_centreX = centre.x;
            text->m_centreY = centre.y;
            Angle(text->m_rotation);
            // The reflected angle gets a further half turn, and the wrap then brings the sum back
            // into one full turn. The outline is rebuilt last because it depends on the new
            // placement.
            text->m_rotation += kPi;
            WrapToRange(text->m_rotation, 0.0, kTwoPi);
            entity.RebuildMetafileTextOutline();
        }
        break;
    case CTLXCurve::kRasterImage:
        if (auto* raster = entity.GetKindDataAs<CCurveRasterData>()) {
            // The reference point and angle are changed first; the outline is then rebuilt from
            // them.
            Point(raster->m_reference);
            RecordAngle(raster->m_rotation);
            entity.RebuildRasterOutline();
        }
        break;
    default:
        break;
    }
}

} // namespace

void CTLXCurve::MirrorPoint(const CPoint2D& p1, const CPoint2D& p2, CPoint2D& point)
{
    MirrorPointAboutLine(p1, p2, point);
}

void CTLXCurve::MirrorAngle(const CPoint2D& p1, const CPoint2D& p2, double& angle)
{
    angle = 2.0 * std::atan2(p2.y - p1.y, p2.x - p1.x) - angle;
}

// Maps a direction, so the position of the line has no effect, just its slope. For a line along
// the x axis, (3, 4) becomes (3, -4).
void CTLXCurve::MirrorVector(const CPoint2D& p1, const CPoint2D& p2, double& x, double& y)
{
    const double length = std::hypot(p2.x - p1.x, p2.y - p1.y);
    // Without a direction there is no normal to divide out, and the vector stays as it is. The
    // negated test catches NaN as well.
    if (!(length > 0.0))
        return;
    const GK_POINT n{(p2.y - p1.y) / length, (p1.x - p2.x) / length};
    const GK_POINT v{x, y};
    GK_POINT out{};
    gk_vector_mirror(&v, &n, &out);
    x = out.x;
    y = out.y;
}

// A null record means the entity's own geometry. The distance between the points is not checked
// here; Mirror does that for its own calls.
void CTLXCurve::MirrorGeometry(const CPoint2D& p1, const CPoint2D& p2, GK_CURVE* record)
{
    GK_CURVE* target = record ? record : GetGeometry(0);
    if (target)
        gk_curve_mirror(target, p1.x, p1.y, p2.x, p2.y);
}

// The points are copies, so the line stays fixed even if the caller passes points that belong to
// an entity being mirrored.
void CTLXCurve::Mirror(CPoint2D p1, CPoint2D p2)
{
    if (std::hypot(p2.x - p1.x, p2.y - p1.y) < m_tolerance)
        return;
    ApplyPointMap(MirrorLine(p1, p2));
}

void CTLXCurves::MirrorAll(CPoint2D p1, CPoint2D p2)
{
    for (int i = 0; i < GetCount(); ++i) {
        CTLXCurve& curve = *GetItem(i);
        // Erased curves keep their old position. Mirror applies the curve's own tolerance, so a
        // very short mirror line may be refused by some curves and accepted by others.
        if (!curve.IsErased())
            curve.Mirror(p1, p2);
    }
}
