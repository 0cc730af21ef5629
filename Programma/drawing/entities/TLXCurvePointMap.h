#pragma once

#include "core/Point2D.h"
#include "core/PointArray.h"

#include <cstdint>

class CBridgeList;
class CTextStyle;
class CTLXCurve;
class CTLXCurves;
class CTransform2D;
struct GK_CURVE;

// What a text or an attribute is placed by.
struct TextPlacement
{
    CPoint2D insertion;
    double rotation;
    double width;
    int32_t alignment;
    CTextStyle* style;
};

// A rigid map of the plane, a reflection or a turn, as CTLXCurve walks it
// through every kind: each map says how it moves a point, an angle, a
// direction and the parts that carry their own operation.
class CCurvePointMap
{
public:
    virtual ~CCurvePointMap() = default;

    // A reflection reverses the sense of travel: arc angles exchange their
    // ends and text paths run the other way.
    virtual bool ReversesOrientation() const = 0;
    virtual void Point(CPoint2D& point) const = 0;
    virtual void Angle(double& theta) const = 0;
    // An angle as dimension records keep it: a reflected one is brought
    // into [0, 2 pi], a turned one grows.
    virtual void RecordAngle(double& theta) const = 0;
    virtual void Vector(double& x, double& y) const = 0;
    // Record null: the entity's processing geometry.
    virtual void Geometry(CTLXCurve& entity, GK_CURVE* record) const = 0;
    virtual void Curves(CTLXCurves& curves) const = 0;
    virtual void Placement(CTransform2D& placement) const = 0;
    virtual void Bridges(CBridgeList& bridges) const = 0;
    virtual void Text(TextPlacement& text) const = 0;
    // Elliptical arcs, metafile texts and raster images, whose rules differ
    // between the maps beyond points and angles.
    virtual void OwnRule(CTLXCurve& entity) const = 0;

    void Points(CPointArray& points) const;
    // Start and end angle of an arc as a record keeps them; a reversing map
    // exchanges them and takes the end past the start.
    void ArcAngles(double& start, double& end) const;
};
