#pragma once

#include "drawing/render/EntityMarkers.h"

#include "core/Point2D.h"

class CPointArray;
class CTLXCurve;
struct CViewTransform;

// What the secondary grips of an entity depend on beyond the entity: the
// view's scale (a point's label handle lies 50 pixels out) and whether texts
// show their angle handle.
struct CGripView
{
    const CViewTransform* transform = nullptr;
    bool textHandles = false;
    // Polylines and regions with at least this many spans show only their
    // arc midpoints as active secondary grips (drawing option
    // "MaxNumLineePolilineaPerVT2PuntiMezzo").
    int polylineThreshold = 100;
};

// The grips of an entity, in the order every grip operation numbers them.
// A grip's kind is 1 when it can be picked, 0 when it is only shown.

// Primary grips, built on each call. 0 when the entity has no geometry.
int GetGripPoints(const CTLXCurve& entity, CPointArray& grips, bool clear);
// Secondary grips, kept in the entity's grip cache until its next edit:
// filled only when the cache is empty.
void GetViewGripPoints(const CTLXCurve& entity, const CGripView& view);
// The two radius grips of an arc at a quarter and three quarters of its
// sweep; each point's id holds its angle in thousandths of a radian.
int GetArcRadiusGrips(const CTLXCurve& entity, CPointArray& grips, bool clear);

// Centre, semi-axes and rotation (radians) of an ellipse or elliptical arc;
// false for other kinds.
bool GetEllipseAxes(const CTLXCurve& entity, CPoint2D& centre, double& a, double& b, double& rotation);

// The insertion point of a block or external reference and its rotation
// (radians), through the reference's placement; (0, 0) and 0 for other kinds.
CPoint2D GetReferenceInsertion(const CTLXCurve& entity, double& rotation);

// The three lists for the entity drawing.
class CEntityGripSource : public IEntityGrips
{
public:
    explicit CEntityGripSource(const CGripView& view) : m_view(view) {}
    void CollectGrips(const CTLXCurve& entity, CEntityGrips& grips) const override;

private:
    CGripView m_view;
};
