#pragma once

#include "core/PointArray.h"

class CDC;
class CDrawContext;
class CTLXCurve;

// Filled markers in the current pen and brush, device coordinates.
void DrawGripRectangle(CDC& dc, int x, int y, int halfWidth, int halfHeight);
void DrawGripSquare(CDC& dc, int x, int y, int halfSize);
// Two triangles pointing both ways along the direction (radians, device y
// down) of an arc's radius grip.
void DrawRadiusGripMarker(CDC& dc, int x, int y, double angle, int halfSize);
// A triangle pointing along the direction of travel.
void DrawDirectionTriangle(CDC& dc, int x, int y, double angle, int halfSize);

// The grip lists of an entity; the grip engine of the view fills them.
struct CEntityGrips
{
    CPointArray primary;
    CPointArray secondary;  // the entity's grip cache
    CPointArray radius;     // id: the marker angle in thousandths of a radian
};

class IEntityGrips
{
public:
    virtual ~IEntityGrips() = default;
    virtual void CollectGrips(const CTLXCurve& entity, CEntityGrips& grips) const = 0;
};

// What follows the drawing of an entity: its grips (when shown and the
// context does not print), its CAM markers (vertices, direction triangles,
// start points) and its bridges.
void DrawEntityGrips(CDrawContext& context, const CTLXCurve& entity);
void DrawCamMarkers(CDrawContext& context, const CTLXCurve& entity, const CPointArray& startPoints);
void DrawBridges(CDrawContext& context, const CTLXCurve& entity);
