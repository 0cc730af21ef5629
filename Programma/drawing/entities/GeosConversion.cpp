/*
 * Converts entities to GEOS geometries and back. On the way out the kind selects a point, curve or
 * region path, and curves are first reduced to a list of straight vertices. On the way back the
 * GEOS type selects the path, and polygons call CreateCurveFromGeos for their rings, which
 * re-enters SetCurveFromGeos one level down. Both directions share the caller's CGeosContext,
 * which carries the GEOS handle and the last error. Exceptions from our own allocations are caught
 * in ToGeosGeometry and SetCurveFromGeos and noted there as a failed conversion.
 */
#include "drawing/entities/GeosConversion.h"

#include "drawing/entities/CurveFlatten.h"
#include "drawing/entities/CurveRasterData.h"
#include "drawing/entities/GkCurvePtr.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

#include "geomlib/gk_curve.h"
#include "geomlib/gk_record.h"

#include <exception>
#include <vector>

namespace {

using Coordinates = std::vector<GK_POINT>;

// The straight vertices of a record: arc spans, arcs and curves flattened to
// the drawing tolerance.
void AppendFlattened(const GK_CURVE* record, double tolerance, Coordinates& out, bool withStart)
{
    GkCurvePtr flat(FlattenCurveToPolyline(record, tolerance));
    const int32_t n = flat ? gk_pline_vertex_count(flat.get()) : 0;
    // Vertex 0 is the record's start point and vertex i is the end of span i - 1, so 4 vertices
    // come from one start and spans 0 to 2. Without the start the loop begins at 1, because the
    // caller has already stored that point as the end of the previous span.
    for (int32_t i = withStart ? 0 : 1; i < n; ++i) {
        GK_POINT p{};
        if (i == 0 ? gk_curve_start_point(flat.get(), &p)
                   : gk_pline_get_span(flat.get(), i - 1, nullptr, nullptr, &p, nullptr, nullptr,
                                       nullptr, nullptr))
            out.push_back(p);
    }
}

// Lists the vertices in drawing order; an empty result means there is nothing to convert. A
// polyline keeps its straight vertices exactly and only its arc spans are flattened: a straight
// span, an arc flattened to 5 vertices and another straight span give 1 + 1 + 4 + 1 = 7 points.
Coordinates CurveCoordinates(CTLXCurve& entity)
{
    Coordinates out;
    const GK_CURVE* record = entity.GetGeometry(0);
    if (!record)
        return out;
    if (record->tag == GK_TAG_LINE) {
        GK_POINT s{}, e{};
        if (gk_curve_start_point(record, &s) && gk_curve_end_point(record, &e))
            out = {s, e};
        return out;
    }
    if (record->tag != GK_TAG_PLINE) {
        AppendFlattened(record, entity.GetTolerance(), out, true);
        return out;
    }
    GK_POINT start{};
    if (!gk_curve_start_point(record, &start))
        return out;
    out.push_back(start);
    const int32_t spans = gk_pline_vertex_count(record) - 1;
    for (int32_t i = 0; i < spans; ++i) {
        bool arc = false;
        GK_POINT end{};
        // An unreadable span discards the whole list, since the points gathered so far would pass
        // for a complete but shorter curve.
        if (!gk_pline_get_span(record, i, &arc, nullptr, &end, nullptr, nullptr, nullptr, nullptr))
            return {};
        if (!arc) {
            out.push_back(end);
            continue;
        }
        // The span is taken out as a record of its own, so the tolerance applies to this arc
        // alone; the handle frees it after each pass.
        GkCurvePtr span(gk_pline_span_record(record, i));
        AppendFlattened(span.get(), entity.GetTolerance(), out, false);
    }
    return out;
}

// The caller owns the returned sequence until a geometry is created from it. Entities are flat, so
// z is written as 0 when asked for. If a coordinate cannot be set, no geometry has taken the
// sequence yet and it must be destroyed here.
GEOSCoordSequence* MakeSequence(CGeosContext& context, const Coordinates& points, bool withZ)
{
    GEOSCoordSequence* sequence = GEOSCoordSeq_create_r(
        context.Handle(), static_cast<unsigned>(points.size()), withZ ? 3 : 2);
    if (!sequence)
        return nullptr;
    for (unsigned i = 0; i < points.size(); ++i) {
        const int ok = withZ ? GEOSCoordSeq_setXYZ_r(context.Handle(), sequence, i, points[i].x,
                                                     points[i].y, 0.0)
                             : GEOSCoordSeq_setXY_r(context.Handle(), sequence, i, points[i].x,
                                                    points[i].y);
        if (!ok) {
            GEOSCoordSeq_destroy_r(context.Handle(), sequence);
            return nullptr;
        }
    }
    return sequence;
}

// Finds the one position that stands for the entity: the centre of a point's second geometry
// record, a block's insertion point or an image's reference point. False leads the caller to a
// null geometry.
bool ReferencePoint(CTLXCurve& entity, GK_POINT& out)
{
    switch (entity.GetKind()) {
    case CTLXCurve::kPoint:
        return entity.GetGeometry(1) && gk_arc_get_centre(entity.GetGeometry(1), &out);
    case CTLXCurve::kBlock: {
        const CPoint2D p = entity.GetInsertPoint();
        out = GK_POINT{p.x, p.y};
        return true;
    }
    case CTLXCurve::kRasterImage:
        if (const auto* raster = entity.GetKindDataAs<CCurveRasterData>()) {
            out = GK_POINT{raster->m_reference.x, raster->m_reference.y};
            return true;
        }
        return false;
    default:
        return false;
    }
}

GeosGeometryPtr PointGeometry(CGeosContext& context, CTLXCurve& entity, bool withZ)
{
    GK_POINT p{};
    if (!ReferencePoint(entity, p))
        return OwnGeos(context, nullptr);
    GEOSCoordSequence* sequence = MakeSequence(context, {p}, withZ);
    if (!sequence)
        return OwnGeos(context, nullptr);
    // The new point takes over the sequence, so destroying it here as well would free it twice.
    return OwnGeos(context, GEOSGeom_createPoint_r(context.Handle(), sequence));
}

// An open curve needs 2 points and a closed one 4, because a ring repeats its first point at the
// end: a triangle is A, B, C, A. Shorter input gives null before GEOS is called.
GeosGeometryPtr CurveGeometry(CGeosContext& context, CTLXCurve& entity, bool withZ)
{
    Coordinates points = CurveCoordinates(entity);
    const bool closed = entity.IsClosed();
    if (points.size() < 2 || (closed && points.size() < 4))
        return OwnGeos(context, nullptr);
    // GEOS accepts a ring only if both ends are exactly equal. Flattening can leave the last point
    // a rounding error away from the first, so it is overwritten, not appended.
    if (closed)
        points.back() = points.front();
    GEOSCoordSequence* sequence = MakeSequence(context, points, withZ);
    if (!sequence)
        return OwnGeos(context, nullptr);
    return OwnGeos(context, closed ? GEOSGeom_createLinearRing_r(context.Handle(), sequence)
                                   : GEOSGeom_createLineString_r(context.Handle(), sequence));
}

// GEOS predicates answer 0, 1 or 2, where 2 means an exception. Comparing with the exact value
// makes a failed test count as no ring, which a plain truth test would not.
bool IsRing(CGeosContext& context, const GeosGeometryPtr& geometry)
{
    return geometry && GEOSisEmpty_r(context.Handle(), geometry.get()) == 0 &&
           GEOSisRing_r(context.Handle(), geometry.get()) == 1;
}

GeosGeometryPtr RegionGeometry(CGeosContext& context, CTLXCurve& region)
{
    // The outline is copied into a temporary polyline with the region's own tolerance, so it goes
    // through the same flattening and closing as other curves. An outline that does not form a
    // ring ends the conversion with null.
    CTLXCurve outline(-1, region.GetTolerance());
    region.CopyAsPolyline(outline);
    GeosGeometryPtr shell = CurveGeometry(context, outline, false);
    if (!IsRing(context, shell))
        return OwnGeos(context, nullptr);
    std::vector<GeosGeometryPtr> holes;
    for (int i = 0; i < region.GetRegionBoundaryCount(); ++i) {
        GeosGeometryPtr hole = CurveGeometry(context, *region.GetRegionBoundary(i), false);
        if (IsRing(context, hole))
            holes.push_back(std::move(hole));
    }
    // The raw pointers are collected while the smart pointers still own the rings. If this
    // allocation throws, the rings are freed normally; after the releases below nothing may throw
    // before GEOS takes them.
    std::vector<GEOSGeometry*> raw;
    raw.reserve(holes.size());
    for (GeosGeometryPtr& hole : holes)
        raw.push_back(hole.get());
    // GEOS takes the rings whether or not it makes the polygon: when it
    // fails it has freed them itself.
    GEOSGeometry* ring = shell.release();
    for (GeosGeometryPtr& hole : holes)
        hole.release();
    return OwnGeos(context, GEOSGeom_createPolygon_r(context.Handle(), ring, raw.data(),
                                                     static_cast<unsigned>(raw.size())));
}

bool SetPointFromGeos(CGeosContext& context, const GEOSGeometry* geometry, CTLXCurve& entity)
{
    const GEOSCoordSequence* sequence = GEOSGeom_getCoordSeq_r(context.Handle(), geometry);
    unsigned size = 0;
    unsigned dimensions = 0;
    double x = 0.0, y = 0.0;
    if (!sequence || !GEOSCoordSeq_getSize_r(context.Handle(), sequence, &size) ||
        !GEOSCoordSeq_getDimensions_r(context.Handle(), sequence, &dimensions) || size < 1 ||
        !GEOSCoordSeq_getXY_r(context.Handle(), sequence, 0, &x, &y))
        return false;
    CTLXCurve::PointRecord point;
    point.x = x;
    point.y = y;
    // A GEOS point carries no display size, so each converted point gets this fixed one.
    point.size = 5.0;
    entity.SetPoint(point);
    return true;
}

// The first coordinate begins the polyline and each later one adds a vertex. A ring keeps its
// repeated end point: a square with 5 coordinates gives one start and 4 appended vertices. If a
// coordinate cannot be read, the partial polyline is cleared.
bool SetLineFromGeos(CGeosContext& context, const GEOSGeometry* geometry, CTLXCurve& entity)
{
    const GEOSCoordSequence* sequence = GEOSGeom_getCoordSeq_r(context.Handle(), geometry);
    unsigned size = 0;
    if (!sequence || !GEOSCoordSeq_getSize_r(context.Handle(), sequence, &size) || size < 1)
        return false;
    for (unsigned i = 0; i < size; ++i) {
        double x = 0.0, y = 0.0;
        if (!GEOSCoordSeq_getXY_r(context.Handle(), sequence, i, &x, &y)) {
            entity.Clear(false, false);
            return false;
        }
        if (i == 0)
            entity.BeginPolyline(x, y);
        else
            entity.AppendVertex(x, y);
    }
    return true;
}

// False when a ring with points cannot be made or added (GEOS or memory
// failed): a region missing its outline or a hole is no copy.
bool SetPolygonFromGeos(CGeosContext& context, const GEOSGeometry* geometry, CTLXCurve& entity)
{
    // The ring pointers obtained here and below belong to the polygon and must not be wrapped by
    // OwnGeos or destroyed.
    const GEOSGeometry* exterior = GEOSGetExteriorRing_r(context.Handle(), geometry);
    if (!exterior)
        return false;
    if (GEOSisEmpty_r(context.Handle(), exterior) == 1)
        return true;
    // The outline must come first, as it turns the entity into the region that the holes are then
    // added to. Its spans have already been refitted by the nested conversion.
    std::unique_ptr<CTLXCurve> outline = CreateCurveFromGeos(context, exterior);
    if (!outline || !entity.MakeRegionFromCurve(*outline))
        return false;
    const int holes = GEOSGetNumInteriorRings_r(context.Handle(), geometry);
    // GEOS reports a failed count as -1, which the loop would otherwise treat as a polygon without
    // holes.
    if (holes < 0)
        return false;
    for (int i = 0; i < holes; ++i) {
        const GEOSGeometry* ring = GEOSGetInteriorRingN_r(context.Handle(), geometry, i);
        // An empty hole removes no area and is skipped. It has to be caught here, because
        // CreateCurveFromGeos gives null for it and that would fail the whole polygon.
        if (ring && GEOSisEmpty_r(context.Handle(), ring) == 1)
            continue;
        std::unique_ptr<CTLXCurve> hole = CreateCurveFromGeos(context, ring);
        if (!hole || !entity.AddRegionHole(*hole, false, false, 0.0))
            return false;
    }
    return true;
}

} // namespace

int GetGeosType(const CTLXCurve& entity, bool withZ)
{
    int type = -1;
    switch (entity.GetKind()) {
    case CTLXCurve::kPoint:
    case CTLXCurve::kRasterImage:
    case CTLXCurve::kBlock:
        type = 1;
        break;
    case CTLXCurve::kLine:
    case CTLXCurve::kArc:
    case CTLXCurve::kCircle:
    case CTLXCurve::kPolyline:
    case CTLXCurve::kSpline:
    case CTLXCurve::kEllipse:
    case CTLXCurve::kEllipticalArc:
    case CTLXCurve::kSmartShape:
        type = 2;
        break;
    case CTLXCurve::kRegion:
        type = 3;
        break;
    default:
        // Returns at once so that -1 keeps its meaning with z too; adding 1000 would give 999. A
        // line with z is 2 + 1000 = 1002.
        return -1;
    }
    return withZ ? type + 1000 : type;
}

GeosGeometryPtr ToGeosGeometry(CGeosContext& context, CTLXCurve& entity, bool withZ)
{
    try {
        // Asks for the type without z so that the cases stay 1 to 3; withZ is passed on
        // separately.
        switch (GetGeosType(entity, false)) {
        case 1:
            return PointGeometry(context, entity, withZ);
        case 2:
            return CurveGeometry(context, entity, withZ);
        case 3:
            return RegionGeometry(context, entity);
        default:
            return OwnGeos(context, nullptr);
        }
    } catch (const std::exception&) {
        context.SetConversionFailed();
        return OwnGeos(context, nullptr);
    }
}

int SetCurveFromGeos(CGeosContext& context, const GEOSGeometry* geometry, CTLXCurve& entity)
{
    entity.Clear(false, false);
    if (!geometry)
        return 0;
    try {
        switch (GEOSGeomTypeId_r(context.Handle(), geometry)) {
        case GEOS_POINT:
            if (!SetPointFromGeos(context, geometry, entity))
                return 0;
            break;
        case GEOS_LINESTRING:
        case GEOS_LINEARRING:
            if (!SetLineFromGeos(context, geometry, entity))
                return 0;
            break;
        case GEOS_POLYGON:
            if (!SetPolygonFromGeos(context, geometry, entity)) {
                // The entity may already be a region with some of its holes, so it is emptied
                // before the failure is returned.
                entity.Clear(false, false);
                return 0;
            }
            break;
        default:
            return 0;
        }
        // Runs for each type that succeeded, so arcs flattened on the way out can become arc spans
        // again within the entity's tolerance.
        entity.RebuildSpans(entity.GetTolerance());
        return 1;
    } catch (const std::exception&) {
        entity.Clear(false, false);
        context.SetConversionFailed();
        return 0;
    }
}

std::unique_ptr<CTLXCurve> CreateCurveFromGeos(CGeosContext& context, const GEOSGeometry* geometry)
{
    // Any answer but 0 gives null, so a failed emptiness test is treated like an empty geometry.
    if (!geometry || GEOSisEmpty_r(context.Handle(), geometry) != 0)
        return nullptr;
    auto entity = std::make_unique<CTLXCurve>(-1);
    if (!SetCurveFromGeos(context, geometry, *entity) || entity->GetKind() == CTLXCurve::kNone)
        return nullptr;
    return entity;
}

bool AppendCurvesFromGeos(CGeosContext& context, const GEOSGeometry* geometry, CTLXCurves& target)
{
    // An error left from an earlier operation would otherwise be taken for a failure of the count
    // below.
    context.ClearError();
    const int parts = GEOSGetNumGeometries_r(context.Handle(), geometry);
    if (context.Failed())
        return false;
    // A simple geometry counts as one part, itself, so single and multi-geometries share this
    // loop.
    for (int i = 0; i < parts; ++i) {
        const GEOSGeometry* part = GEOSGetGeometryN_r(context.Handle(), geometry, i);
        if (!part)
            return false;
        if (GEOSisEmpty_r(context.Handle(), part) == 1)
            continue;
        // The piece joins the target before it is converted, so on failure the unfinished piece is
        // there too, along with the earlier ones.
        CTLXCurve* piece = target.AddNew();
        if (!SetCurveFromGeos(context, part, *piece) || piece->GetKind() == CTLXCurve::kNone)
            return false;
    }
    return true;
}
