#pragma once

#include "core/Point2D.h"

#include <vector>

// Plane geometry the dimension layouts share: points as vectors, the text
// rectangle and its crossings with the dimension's lines and arcs.

inline CPoint2D DimAdd(const CPoint2D& a, double dx, double dy) { return {a.x + dx, a.y + dy}; }
// a + length along the direction (radians).
CPoint2D DimPolar(const CPoint2D& a, double angle, double length);
CPoint2D DimMidpoint(const CPoint2D& a, const CPoint2D& b);
double DimDistance(const CPoint2D& a, const CPoint2D& b);
double DimDirection(const CPoint2D& from, const CPoint2D& to);
// |dx| + |dy| under kLengthTolMm: the points count as one.
bool DimSamePoint(const CPoint2D& a, const CPoint2D& b);
bool DimIsFinite(const CPoint2D& p);
// The reserved "no point" of leaders and piece ends.
bool DimIsOrigin(const CPoint2D& p);

// The point moved by the distance at angle + pi/2, the y part of the move
// taken as its size: the text goes above the line.
CPoint2D DimLiftAbove(const CPoint2D& p, double angle, double distance);

// A text angle brought into [-pi/2, pi/2] by whole turns of pi, so that
// text never reads upside down.
double DimUprightAngle(double angle);

// The rectangle of the half sizes turned by the angle about its centre.
struct CDimRect
{
    CPoint2D centre;
    double halfWidth = 0.0;
    double halfHeight = 0.0;
    double angle = 0.0;

    // (-,-), (+,-), (+,+), (-,+) turned about the centre.
    void Corners(CPoint2D out[4]) const;
    bool Contains(const CPoint2D& p) const;
};

// Crossings of the segment a-b with the rectangle's edges, duplicates at a
// corner merged, in the order of the edges.
std::vector<CPoint2D> DimCrossSegmentRect(const CPoint2D& a, const CPoint2D& b, const CDimRect& rect);
// The crossing of the segment from a towards b nearest to a, or b itself
// when it meets nothing (the leader end on a text box).
CPoint2D DimFirstCrossing(const CPoint2D& a, const CPoint2D& b, const CDimRect& rect);
// The angles (about the centre) where the arc from start through the sweep
// (counter-clockwise) crosses the rectangle's edges.
std::vector<double> DimCrossArcRect(const CPoint2D& centre, double radius, double start, double sweep,
                                    const CDimRect& rect);
// The crossing of the infinite lines through p along angle a and through q
// along angle b; false when they are parallel.
bool DimCrossLines(const CPoint2D& p, double a, const CPoint2D& q, double b, CPoint2D& out);
// Distance from p to the segment a-b.
double DimDistanceToSegment(const CPoint2D& p, const CPoint2D& a, const CPoint2D& b);
