#pragma once

#include "core/PointArray.h"

class CDC;
class CDrawContext;
class CTLXCurve;
struct GK_CURVE;

// Filled markers in the current pen and brush, device coordinates.
void DrawGripRectangle(CDC& dc, int x, int y, int halfWidth, int halfHeight);
void DrawGripSquare(CDC& dc, int x, int y, int halfSize);
// Two triangles pointing both ways along the direction (radians, device y
// down) of an arc's radius grip.
void DrawRadiusGripMarker(CDC& dc, int x, int y, double angle, int halfSize);
// A triangle pointing along the direction of travel.
void DrawDirectionTriangle(CDC& dc, int x, int y, double angle, int halfSize);

// Direction markers of a line or polyline record: points along it whose tag
// is 1000 x the tangent angle. Only when the list is empty, unless always.
void CollectDirectionMarkers(const CDrawContext& context, GK_CURVE* record, CPointArray& markers,
                             bool always);

// The grip lists of an entity; the picking and grip engine fills them.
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
    virtual void CollectGrips(CTLXCurve& entity, CEntityGrips& grips) = 0;
};

// What follows the drawing of an entity: its grips (when shown and the
// context does not print), its CAM markers (vertices, direction triangles,
// start points) and its bridges.
void DrawEntityGrips(CDrawContext& context, CTLXCurve& entity);
void DrawCamMarkers(CDrawContext& context, CTLXCurve& entity, const CPointArray& startPoints);
void DrawBridges(CDrawContext& context, CTLXCurve& entity);
