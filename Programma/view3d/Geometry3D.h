#pragma once

#include "core/Point3D.h"

class CFacet3D;
class CPoint3DArray;

// Free functions on CPoint3D values used as 3D vectors. A plane is a point on
// it and a normal (not necessarily unit); "close" points are those whose
// Manhattan distance is below the function's tolerance.

CPoint3D CrossProduct(const CPoint3D& a, const CPoint3D& b);
double DotProduct(const CPoint3D& a, const CPoint3D& b);
double VectorLength(const CPoint3D& v);
// Divides by the length when it is at least 1e-10; a shorter vector stays.
void NormalizeVector(CPoint3D& v);

// |(P - A) x (B - A)| <= tol and P within tol of the span from A to B.
bool IsPointOnSegmentTol(const CPoint3D& p, const CPoint3D& a, const CPoint3D& b, double tol);
bool IsPointOnSegment(const CPoint3D& p, const CPoint3D& a, const CPoint3D& b);
// d = |(P - A) x (B - A)|, always written; true when P projects within AB.
bool PointSegmentDistance(const CPoint3D& p, const CPoint3D& a, const CPoint3D& b, double& d);
// M is a straight-through point of the path A, M, B (all at least 0.1 apart).
bool IsStraightThrough(const CPoint3D& a, const CPoint3D& m, const CPoint3D& b);
// The turn from B - A to D - C seen from n: 0 (full turn left) .. pi
// (straight on) .. 2 pi.
double TurnAngle(const CPoint3D& a, const CPoint3D& b, const CPoint3D& c, const CPoint3D& d, const CPoint3D& n);
// Coplanar segments AB and CD: 0 when they do not meet, else 1 or 2 with the
// meeting point P (and, for an overlap, its far end Q).
int IntersectSegments3D(const CPoint3D& a, const CPoint3D& b, const CPoint3D& c, const CPoint3D& d, CPoint3D& p,
                        CPoint3D& q);
// P lies between A and B on x, or on y when A and B share x.
bool IsBetweenOnAxis(const CPoint3D& p, const CPoint3D& a, const CPoint3D& b);
// The 2D cross product on the plane yz (0), xz (1) or xy (2); 0 otherwise.
double Cross2D(const CPoint3D& a, const CPoint3D& b, int plane);
// Appends to the list the point where AB crosses the plane, if any.
void IntersectSegmentPlane(const CPoint3D& a, const CPoint3D& b, const CPoint3D& origin, const CPoint3D& normal,
                           CPoint3DArray& points);
// Deletes the first later point close to an earlier one and scans again,
// while more than two points remain.
void PruneDuplicatePoints(CPoint3DArray& points);
// For each point in order, deletes every later point close to it.
void RemoveDuplicatePoints(CPoint3DArray& points);
// The segment where the facet crosses the plane, when there is exactly one.
bool IntersectFacetPlane(const CFacet3D& facet, const CPoint3D& origin, const CPoint3D& normal, CPoint3D& a,
                         CPoint3D& b);
