/*
 * Walks a collection of curves and either draws its live entities or appends them to a pattern
 * path. The drawing functions share one CDrawContext: for the length of a pass they lend it the
 * collection's layer table and clear its print area request, and DrawCurves and DrawCurvesAt draw
 * the current print area last if it was requested. AppendCurvesToPatternPath uses the same walk,
 * but sends each entity through an Appender that places its geometry by scale, rotation and
 * offset.
 */
#include "drawing/render/CollectionDrawing.h"

#include "drawing/render/DrawContext.h"
#include "drawing/render/EntityDrawing.h"

#include "drawing/entities/GkCurvePtr.h"
#include "drawing/entities/PatternPath.h"
#include "drawing/entities/RegionData.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

#include "core/Tolerances.h"
#include "core/BoundingBox.h"
#include "geomlib/gk_curve.h"
#include "geomlib/gk_record.h"

#include <cmath>

namespace {


// Puts the context's layer table back, also when it had none: the curves
// may be a temporary entity's own (a dimension's, a copied reference's) and
// go with it.
class CollectionLayers
{
public:
    CollectionLayers(CDrawContext& context, const CTLXCurves& curves)
        : m_context(context), m_previous(context.GetLayers())
    {
        context.SetLayers(&curves.GetLayers());
    }
    ~CollectionLayers() { m_context.SetLayers(m_previous); }
    CollectionLayers(const CollectionLayers&) = delete;
    CollectionLayers& operator=(const CollectionLayers&) = delete;

private:
    CDrawContext& m_context;
    const CTLXLayers* m_previous;
};

// How many turns ahead of its drawing an entity, its geometry record and
// the record's data are fetched, and how many cache lines of the entity.
constexpr size_t kEntityLead = 12;
// The leads must fall from entity to record to data, because each address is read from the level
// before: PrefetchGeometry reads the entity and PrefetchGeometryData the record. The entity at
// index 20 is asked for at turn 8, its records at turn 12 and their data at turn 16, so each level
// has four turns to arrive.
constexpr size_t kRecordLead = 8;
constexpr size_t kDataLead = 4;
constexpr int kEntityLines = 4;
constexpr int kCacheLine = 64;

void Prefetch(const void* address, int lines)
{
    // A prefetch is only a hint and does not fault, so the lines may reach past the end of the
    // object.
    for (int i = 0; i < lines; ++i)
        __builtin_prefetch(static_cast<const char*>(address) + i * kCacheLine);
}

void PrefetchGeometry(const CTLXCurve& entity)
{
    for (const int which : {1, 2})
        if (const GK_CURVE* record = entity.GetGeometry(which))
            Prefetch(record, 1);
}

void PrefetchGeometryData(const CTLXCurve& entity)
{
    for (const int which : {1, 2})
        if (const GK_CURVE* record = entity.GetGeometry(which); record && record->data)
            Prefetch(record->data, 1);
}

// Calls draw in collection order for the entities with an erase stamp below 1; later ones
// therefore come on top of earlier ones.
template <typename Draw>
void DrawLiveEntities(const CTLXCurves& curves, Draw draw)
{
    for (int i = 0; i < curves.GetCount(); ++i) {
        const CTLXCurve& entity = *curves.GetItem(i);
        if (entity.GetEraseStamp() < 1)
            draw(entity);
    }
}

}  // namespace

void DrawCurves(CDrawContext& context, const CTLXCurves& curves)
{
    // The request is remembered here because the pass clears it. The area follows after the inner
    // block, when the context has its previous layer table back, and so lies on top of the curves.
    const bool printArea = context.IsPrintAreaRequested();
    {
        CollectionLayers layers(context, curves);
        context.SetPrintAreaRequested(false);
        DrawLiveEntities(curves, [&](const CTLXCurve& entity) { DrawEntity(context, entity); });
    }
    if (printArea)
        DrawCurrentPrintArea(context, curves);
}

void DrawCurvesAt(CDrawContext& context, const CTLXCurves& curves, const std::vector<int>& positions)
{
    const bool printArea = context.IsPrintAreaRequested();
    {
        CollectionLayers layers(context, curves);
        context.SetPrintAreaRequested(false);
        // Null items are dropped here so that the loop can look ahead without testing for them.
        // The erase stamp is left to the loop: reading it now would touch each entity in memory
        // before its prefetch.
        std::vector<const CTLXCurve*> entities;
        entities.reserve(positions.size());
        for (const int position : positions)
            if (const CTLXCurve* entity = curves.GetItem(position))
                entities.push_back(entity);
        // The entities a view shows lie scattered in memory: each one, its
        // geometry record and the record's data are asked for some turns
        // ahead, so that the waits for them overlap.
        const size_t count = entities.size();
        for (size_t i = 0; i < count; ++i) {
            // The lead is added to i rather than taken from count, because count is unsigned and
            // the difference would wrap with fewer than 12 entities.
            if (i + kEntityLead < count)
                Prefetch(entities[i + kEntityLead], kEntityLines);
            if (i + kRecordLead < count)
                PrefetchGeometry(*entities[i + kRecordLead]);
            if (i + kDataLead < count)
                PrefetchGeometryData(*entities[i + kDataLead]);
            if (entities[i]->GetEraseStamp() < 1)
                DrawEntity(context, *entities[i]);
        }
    }
    if (printArea)
        DrawCurrentPrintArea(context, curves);
}

void DrawCurvesRotated(CDrawContext& context, const CTLXCurves& curves, double angle)
{
    // Sine and cosine are worked out once for the whole pass. The print area request stays cleared
    // afterwards, and no print area is drawn separately.
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    CollectionLayers layers(context, curves);
    context.SetPrintAreaRequested(false);
    DrawLiveEntities(curves, [&](const CTLXCurve& entity) { DrawEntityRotated(context, entity, c, s); });
}

void DrawToolpathCurves(CDrawContext& context, const CTLXCurves& curves, int32_t toolpathId)
{
    {
        CollectionLayers layers(context, curves);
        context.SetPrintAreaRequested(false);
        context.SetToolpathMode(true);
        DrawLiveEntities(curves, [&](const CTLXCurve& entity) {
            // A toolpath's entities are told by their layer, which is its negated id: toolpath 5
            // draws the entities on layer -5.
            if (entity.GetLayer() == -toolpathId)
                DrawEntity(context, entity);
        });
    }
    // The mode is switched off, not put back to an earlier value, so a caller that had it on must
    // set it again.
    context.SetToolpathMode(false);
}

void DrawCurrentPrintArea(CDrawContext& context, const CTLXCurves& curves)
{
    // An id that finds nothing, or an entity of another kind, draws nothing and leaves the request
    // as it was.
    const CTLXCurve* area = curves.FindById(context.Settings().currentPrintAreaId);
    if (!area || area->GetKind() != CTLXCurve::kPrintArea)
        return;
    context.SetPrintAreaRequested(true);
    DrawEntity(context, *area);
}

namespace {

// Holds references to the path and the placement, so both must outlive it; it serves for a single
// call of AppendCurvesToPatternPath.
struct Appender
{
    CPatternPath& path;
    const CPatternPlacement& placement;

    GK_POINT Place(GK_POINT p) const
    {
        // The order is scale, turn, shift. With scale 2, unit axis scales, a quarter turn and
        // offset (10, 0), the point (3, 0) becomes (6, 0), then (0, 6), then (10, 6); shifting
        // earlier would turn and scale the offset as well.
        double x = p.x * placement.scale * placement.scaleX;
        double y = p.y * placement.scale * placement.scaleY;
        if (std::fabs(placement.rotation) > kFactorTol) {
            const double c = std::cos(placement.rotation);
            const double s = std::sin(placement.rotation);
            // Kept apart from x because the next line still needs the unturned value.
            const double turned = x * c - y * s;
            y = x * s + y * c;
            x = turned;
        }
        return GK_POINT{x + placement.offsetX, y + placement.offsetY};
    }
    // Arcs stay arcs only under equal scales; a mirror turns their sweep.
    bool KeepsArcs() const { return std::fabs(placement.scaleX - placement.scaleY) <= kFactorTol; }
    double Mirror() const { return placement.scaleX * placement.scaleY < 0 ? -1.0 : 1.0; }

    void Spans(const GK_CURVE* record, int16_t color)
    {
        GK_POINT start;
        if (!record || record->tag != GK_TAG_PLINE || !gk_curve_start_point(record, &start))
            return;
        // The placed end of one span becomes the start of the next, so neighbouring spans meet in
        // exactly the same point.
        GK_POINT from = Place(start);
        const int32_t spans = gk_pline_vertex_count(record) - 1;
        // True while the last piece added is a line that AddLineTo can carry on. Line, line, arc,
        // line becomes AddLine, AddLineTo, AddArc, AddLine: after an arc a new line has to be
        // started.
        bool joined = false;
        for (int32_t i = 0; i < spans; ++i) {
            bool arc = false;
            GK_POINT centre, end;
            double radius = 0.0, angle = 0.0, sweep = 0.0;
            // A span that cannot be read ends the walk; the pieces appended before it stay in the
            // path.
            if (!gk_pline_get_span(record, i, &arc, &centre, &end, &radius, &angle, &sweep, nullptr))
                return;
            const GK_POINT to = Place(end);
            if (arc && KeepsArcs()) {
                const GK_POINT placed = Place(centre);
                // Taken from the placed points, the start angle already contains the placement's
                // rotation, and the span's own angle is not needed.
                const double startAngle = std::atan2(from.y - placed.y, from.x - placed.x);
                path.AddArc(placed.x, placed.y, radius * std::fabs(placement.scale * placement.scaleX),
                            startAngle, sweep * Mirror(), color);
                joined = false;
            } else if (joined) {
                path.AddLineTo(to.x, to.y);
            } else {
                path.AddLine(from.x, from.y, to.x, to.y, color);
                joined = true;
            }
            from = to;
        }
    }

    void Line(const GK_CURVE* record, int16_t color)
    {
        GK_POINT a, b;
        if (!gk_curve_start_point(record, &a) || !gk_curve_end_point(record, &b))
            return;
        const GK_POINT from = Place(a);
        const GK_POINT to = Place(b);
        path.AddLine(from.x, from.y, to.x, to.y, color);
    }

    void Circle(const CTLXCurve& entity, int16_t color)
    {
        GK_POINT centre;
        double radius = 0.0;
        if (!gk_arc_read(entity.GetGeometry(1), &centre, &radius, nullptr, nullptr, nullptr))
            return;
        const GK_POINT placed = Place(centre);
        path.AddCircle(placed.x, placed.y, radius * std::fabs(placement.scale), color);
    }

    void Region(const CTLXCurve& entity, int16_t color)
    {
        Spans(entity.GetGeometry(1), color);
        // The outline is appended even without region data; holes and the fill point need that
        // data.
        const auto* region = entity.GetKindDataAs<CRegionData>();
        if (!region)
            return;
        for (int i = 0; i < region->GetBoundaryCount(); ++i)
            if (const CTLXCurve* hole = region->GetBoundary(i))
                Spans(hole->GetGeometry(1), color);
        CBoundingBox box;
        entity.GetExtents(box);
        const GK_POINT seed = Place(GK_POINT{region->m_refX, region->m_refY});
        const double size = std::fabs(placement.scale);
        // The fill point carries the region's placed size as absolute values: extents of 4 by 3
        // with scale 2 and axis scales 1 and 0.5 give 8 by 3. The rotation does not enter into it.
        path.AddFillPoint(seed.x, seed.y, region->m_fillColor, box.Width() * size * std::fabs(placement.scaleX),
                          box.Height() * size * std::fabs(placement.scaleY));
    }

    void Entity(const CTLXCurve& entity)
    {
        // Any negative colour is passed on as -1.
        const int16_t color = entity.GetColor() >= 0 ? entity.GetColor() : int16_t(-1);
        switch (entity.GetKind()) {
        case CTLXCurve::kLine: Line(entity.GetGeometry(1), color); break;
        case CTLXCurve::kArc:
        case CTLXCurve::kPolyline: Spans(entity.GetGeometry(1), color); break;
        case CTLXCurve::kCircle: Circle(entity, color); break;
        // These kinds are read from geometry 0 instead of 1. Spans accepts polyline records only,
        // so an entity without one there adds nothing.
        case CTLXCurve::kSpline:
        case CTLXCurve::kEllipse:
        case CTLXCurve::kEllipticalArc:
        case CTLXCurve::kSmartShape: Spans(entity.GetGeometry(0), color); break;
        case CTLXCurve::kRegion: Region(entity, color); break;
        default: break;
        }
    }
};

}  // namespace

void AppendCurvesToPatternPath(const CTLXCurves& curves, CPatternPath& path, const CPatternPlacement& placement)
{
    Appender appender{path, placement};
    DrawLiveEntities(curves, [&](const CTLXCurve& entity) { appender.Entity(entity); });
}
