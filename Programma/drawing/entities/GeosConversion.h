#pragma once

#include "drawing/entities/GeosContext.h"

#include <memory>

class CTLXCurve;
class CTLXCurves;

// Entities as GEOS geometries and back. Points, insertion and reference
// points become points; curves line strings, or linear rings when closed
// (arcs flattened to the drawing tolerance); regions polygons with their
// holes. Every failure gives null or 0 and leaves nothing allocated; one of
// ours (memory) is kept as the context's error too, as GEOS' own are.

// 1 point (kinds 10, 16, 25), 2 line string or ring (1, 4-9, 11), 3
// polygon (12), -1 none; plus 1000 with z.
int GetGeosType(const CTLXCurve& entity, bool withZ);

// Null for kinds without a geometry or when GEOS refuses one.
GeosGeometryPtr ToGeosGeometry(CGeosContext& context, CTLXCurve& entity, bool withZ);

// The entity (cleared first) takes a point, line string, linear ring or
// polygon, its spans refitted as arcs; 0 for other types (multi-geometries
// are walked part by part by the callers) and on failure, a polygon's
// outline or hole that cannot be made included. An empty polygon leaves the
// entity empty.
int SetCurveFromGeos(CGeosContext& context, const GEOSGeometry* geometry, CTLXCurve& entity);

// A new entity (id -1) of the geometry; null for a null or empty geometry
// or one that cannot be converted.
std::unique_ptr<CTLXCurve> CreateCurveFromGeos(CGeosContext& context, const GEOSGeometry* geometry);

// Each part of the geometry (a multi-geometry's part by part) appended to
// the target as an entity; empty parts are skipped. False when GEOS fails or
// a part with points cannot be made (a piece left out would be a wrong
// result): what was appended then stays for the caller to undo.
bool AppendCurvesFromGeos(CGeosContext& context, const GEOSGeometry* geometry, CTLXCurves& target);
