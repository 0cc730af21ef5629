#pragma once
// The points of a polyline that follows a DXF spline within a chord error,
// for files of release 12, which know no SPLINE entity.

#include "drawing/formats/DxfEntityRecords.h"

#include <vector>

// Largest distance between the spline and the chords written for it.
constexpr double kDxfSplineChordTolMm = 0.01;

// A spline with a complete knot vector is evaluated (weights, when there is
// one per control point, make it rational); otherwise its fit points, or its
// control polygon, are taken. Empty when fewer than two points result.
std::vector<DxfPoint3> DxfSplinePolyline(const DxfSplineRecord& spline);
