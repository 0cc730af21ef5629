/*
 * Turns the entities of a DXF store into curves of a drawing. ImportDxfEntities enters through
 * DxfRunConversion, which locks the store, makes the context and reports a failure, and
 * ConvertDxfEntitySequence then walks the ENTITIES section. ConvertDxfToCurves adds an entity with
 * its properties, lets the converter of its kind give it geometry and removes it again if none
 * came. Inserts, and dimensions that cannot be rebuilt, go through DxfDefineBlock, which calls
 * ConvertDxfToCurves for the block's own entities. In large drawings GeometryRun collects simple
 * kinds and builds their geometry on several threads.
 */
#include "drawing/formats/DxfEntityImport.h"

#include "drawing/formats/DxfBlockExpansion.h"
#include "drawing/formats/DxfBlockReference.h"
#include "drawing/formats/DxfDimensionImport.h"
#include "drawing/formats/DxfSplinePolyline.h"
#include "drawing/formats/DxfStore.h"

#include "drawing/entities/BlockDefArray.h"
#include "drawing/entities/DimStyle.h"
#include "drawing/entities/DimStyleArray.h"
#include "drawing/entities/EntityBatch.h"
#include "drawing/entities/LineTypeTable.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"
#include "drawing/entities/TLXLayers.h"
#include "core/Tolerances.h"
#include "core/WorkerPool.h"
#include "geomlib/gk_tolerance.h"
#include "platform/Reporter.h"
#include "platform/StringTable.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>
#include <numbers>
#include <unordered_map>
#include <vector>

namespace {

// Lines whose ends differ by no more in |dx| + |dy| produce nothing.
constexpr double kLineLengthTol = 1e-7;
// How far the start and end parameters may lie from 0 and a full turn for the ellipse to count as
// whole.
constexpr double kEllipseParamTol = 1e-7;
constexpr double kMinLineTypeScale = 0.001;
// Given to every point alike; the placement does not scale it.
constexpr double kPointSize = 5.0;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kFullTurnTolRad = 1e-12;
// A polyface mesh keeps its first vertex and those from the fifth on.
constexpr int16_t kPolyfaceFlags = 64;
constexpr uint32_t kPolyfaceSkipped = 3;
// Bulges below 1 / 10000 are drawn straight: 0.00005 gives 0.5, below one step, while 0.0002 gives
// 2 and stays an arc.
constexpr double kBulgeResolution = 10000.0;

// Null when the collection keeps its items in another kind of table; callers have to test for it.
CBlockDefArray* BlockTable(CTLXCurves& curves)
{
    return dynamic_cast<CBlockDefArray*>(&curves.GetItemTable());
}

// What a converter works from. It holds references only and lives for a single call.
struct Conversion {
    DxfImportContext& context;
    CTLXCurves& target;
    const DxfEntityHeader& header;
    const DxfEntityData& data;
    const DxfPlacement& placement;
    int16_t color;  // as the entity received it
};

// --- Geometry of each kind --------------------------------------------------

void ConvertLine(Conversion& c, CTLXCurve& e)
{
    const DxfLineRecord& r = c.data.line;
    // Measured in file units, before the placement, and without z, so a line that runs only along
    // z gives nothing either. Returning without geometry is how a converter drops its entity.
    if (std::fabs(r.end.x - r.start.x) + std::fabs(r.end.y - r.start.y) <= kLineLengthTol)
        return;
    e.SetLine(DxfPlace(c.placement, r.start), DxfPlace(c.placement, r.end), CTLXCurve::kLine);
}

void ConvertArc(Conversion& c, CTLXCurve& e)
{
    const DxfArcRecord& r = c.data.arc;
    const double a0 = DxfRadians(r.startAngle);
    double a1 = DxfRadians(r.endAngle);
    // Brings the end past the start by whole turns. From 350 to 10 degrees the difference is 340,
    // which rounds up to one turn, so the end becomes 370 and the sweep 20.
    if (a1 < a0)
        a1 += std::ceil((a0 - a1) / kTwoPi) * kTwoPi;
    const CPoint2D start = DxfPlace(c.placement, r.centre.x + r.radius * std::cos(a0), r.centre.y + r.radius * std::sin(a0));
    CPoint2D end = DxfPlace(c.placement, r.centre.x + r.radius * std::cos(a1), r.centre.y + r.radius * std::sin(a1));
    // A whole turn ends where it starts: no arc.
    const bool wholeTurn = std::fabs(a1 - a0 - kTwoPi) < kFullTurnTolRad;
    // The sine and cosine of a full turn do not come out exactly as those of the start, so the end
    // is set equal to it.
    if (wholeTurn)
        end = start;
    // A placement that turns and scales alike both ways keeps the sweep the
    // angles give: the arc needs nothing measured again from its ends.
    const DxfPlacement& p = c.placement;
    if (ExactlyEqual(p.scaleX, p.scaleY) && p.scaleX > 0.0) {
        // Turns beyond the first are taken off: 0 to 450 degrees leaves a sweep of 90. A whole
        // turn is passed as 0, to go with its equal ends.
        const double sweep = wholeTurn ? 0.0 : std::fmod(a1 - a0, kTwoPi);
        e.SetArcBetween(start, end, std::fabs(r.radius) * p.scaleX, sweep);
        return;
    }
    // With uneven or negative scales the sweep of the angles no longer holds, so the arc is
    // measured from its placed centre and ends.
    e.SetArcThreePoints(start, DxfPlace(c.placement, r.centre), end, nullptr, nullptr, nullptr);
}

void ConvertCircle(Conversion& c, CTLXCurve& e)
{
    const CPoint2D centre = DxfPlace(c.placement, c.data.circle.centre);
    e.SetCircle(centre.x, centre.y, c.data.circle.radius * c.placement.scaleX);
}

void ConvertPoint(Conversion& c, CTLXCurve& e)
{
    const CPoint2D at = DxfPlace(c.placement, c.data.point.point);
    CTLXCurve::PointRecord point;
    point.x = at.x;
    point.y = at.y;
    point.size = kPointSize;
    e.SetPoint(point);
}

void ConvertEllipse(Conversion& c, CTLXCurve& e)
{
    const DxfEllipseRecord& r = c.data.ellipse;
    // The major axis is a vector from the centre and the ratio gives the minor one: (3, 4) with
    // ratio 0.5 makes half axes of 5 and 2.5.
    const double a = std::hypot(r.majorAxis.x, r.majorAxis.y);
    const double b = a * r.ratio;
    const double angle = std::atan2(r.majorAxis.y, r.majorAxis.x);
    const CPoint2D centre = DxfPlace(c.placement, r.centre);
    const double sx = c.placement.scaleX;
    if (std::fabs(r.startParam) < kEllipseParamTol && std::fabs(r.endParam - kTwoPi) < kEllipseParamTol)
        e.SetEllipse(centre.x, centre.y, a * sx, b * sx, angle);
    else
        e.SetEllipticalArc(centre.x, centre.y, a * sx, b * sx, angle, r.startParam, r.endParam, true, true);
}

bool SamePoint(const CPoint2D& a, const CPoint2D& b, double tolerance)
{
    return std::hypot(a.x - b.x, a.y - b.y) <= tolerance;
}

// The closed outline through the corners.
void SetClosedOutline(CTLXCurve& e, const std::vector<CPoint2D>& corners)
{
    e.BeginPolyline(corners.front().x, corners.front().y);
    for (size_t i = 1; i < corners.size(); ++i)
        e.AppendVertex(corners[i].x, corners[i].y);
    // The first corner is repeated exactly, so no gap is left to close.
    e.AppendVertex(corners.front().x, corners.front().y);
}

// A filled triangle or quadrilateral: a region bounded by corners 1, 2, 4
// and 3, a repeated corner taken once (triangles repeat their third). When
// no region can be made of it (fewer than three corners apart, a crossed
// outline) its closed outline through all four corners.
void ConvertSolid(Conversion& c, CTLXCurve& e)
{
    const DxfSolidRecord& r = c.data.solid;
    std::vector<CPoint2D> all;
    // The third and fourth corners change places, as DXF lists them in a zigzag: (0, 0), (1, 0),
    // (0, 1), (1, 1) is the unit square, not a bow tie.
    for (const int corner : {0, 1, 3, 2})
        all.push_back(DxfPlace(c.placement, r.corners[corner]));
    std::vector<CPoint2D> distinct;
    for (const CPoint2D& p : all)
        if (distinct.empty() || !SamePoint(p, distinct.back(), e.GetTolerance()))
            distinct.push_back(p);
    // The loop compares neighbours only, so a last corner that falls on the first is taken off
    // here.
    if (distinct.size() > 1 && SamePoint(distinct.back(), distinct.front(), e.GetTolerance()))
        distinct.pop_back();
    if (distinct.size() >= 3) {
        // The outline is a temporary entity. Nothing is drawn into e until a region has been made,
        // or the fallback below draws the plain outline.
        CTLXCurve outline(-1, e.GetTolerance());
        SetClosedOutline(outline, distinct);
        if (e.MakeRegionFrom(outline, true, false, 0.0))
            return;
    }
    SetClosedOutline(e, all);
}

// Each appended vertex carries the bulge of the span ending at it, which
// the DXF gives at the vertex before.
void AppendPolylineVertex(CTLXCurve& e, const CPoint2D& p, double bulge)
{
    // The bulge truncated at the resolution is 0: |bulge| below one step.
    if (std::fabs(bulge * kBulgeResolution) < 1.0)
        e.AppendVertexFast(p.x, p.y);
    else
        e.AppendVertexBulgeFast(p.x, p.y, bulge);
}

void ConvertPolyline(Conversion& c, CTLXCurve& e)
{
    const DxfPolylineRecord& r = c.data.polyline;
    if (r.count == 0)
        return;
    // The flags must equal 64 as a whole; a polyline with other bits set beside it is read as an
    // ordinary one.
    const bool polyface = r.flags == kPolyfaceFlags;
    const bool closed = (r.flags & 1) != 0;
    const CPoint2D first = DxfPlace(c.placement, r.vertices[0].x, r.vertices[0].y);
    // Room for one vertex more than the record holds, the one that closes the polyline.
    if (!e.CreatePolyline(GK_POINT{first.x, first.y}, static_cast<int32_t>(r.count) + 1))
        return;
    // Follows the last vertex used rather than i - 1. In a polyface mesh the vertex at index 4
    // thus takes its bulge from vertex 0, not from the skipped one at index 3.
    uint32_t previous = 0;
    for (uint32_t i = polyface ? 1 + kPolyfaceSkipped : 1; i < r.count; ++i) {
        AppendPolylineVertex(e, DxfPlace(c.placement, r.vertices[i].x, r.vertices[i].y), r.vertices[previous].bulge);
        previous = i;
    }
    // The closing span runs from the last vertex used back to the first and has the last one's
    // bulge.
    if (closed)
        AppendPolylineVertex(e, first, r.vertices[previous].bulge);
    // The box is brought up to date once, after the last vertex.
    e.UpdateGeometryBox();
}

// A spline with its whole knot vector becomes a polyline along the curve;
// without one, the control polygon is taken as Bezier pieces.
void ConvertControlSpline(Conversion& c, CTLXCurve& e, const CPointArray& controlPoints)
{
    const DxfSplineRecord& r = c.data.spline;
    // A whole knot vector has as many knots as control points plus degree plus 1: a cubic with 7
    // control points needs 11. The curve comes back in file coordinates and is placed point by
    // point below.
    const std::vector<DxfPoint3> curve =
        r.knotCount == r.controlCount + static_cast<uint32_t>(r.degree) + 1 ? DxfSplinePolyline(r)
                                                                           : std::vector<DxfPoint3>{};
    if (curve.empty()) {
        // Never more weights than control points, even if the file gives more.
        const int weights = static_cast<int>(std::min(r.weightCount, r.controlCount));
        e.SetBezierPolyline(controlPoints, r.weights, weights, r.degree, r.flags);
        return;
    }
    const CPoint2D first = DxfPlace(c.placement, curve[0]);
    if (!e.CreatePolyline(GK_POINT{first.x, first.y}, static_cast<int32_t>(curve.size())))
        return;
    for (size_t i = 1; i < curve.size(); ++i) {
        const CPoint2D p = DxfPlace(c.placement, curve[i]);
        e.AppendVertexFast(p.x, p.y);
    }
    e.UpdateGeometryBox();
}

void ConvertSpline(Conversion& c, CTLXCurve& e)
{
    const DxfSplineRecord& r = c.data.spline;
    const bool closed = (r.flags & 1) != 0;
    // Control points are preferred; fit points serve only when there are fewer than two control
    // points.
    const bool byControlPoints = r.controlCount >= 2;
    const DxfPoint3* source = byControlPoints ? r.controlPoints : r.fitPoints;
    uint32_t count = byControlPoints ? r.controlCount : r.fitCount;
    // The last fit point of a closed spline is taken to repeat the first and is left out. With
    // fewer than two points remaining the spline gives nothing.
    if (!byControlPoints && closed && count > 0)
        --count;
    if (count < 2)
        return;
    CPointArray points;
    for (uint32_t i = 0; i < count; ++i)
        points.Add(DxfPlace(c.placement, source[i]));
    if (byControlPoints) {
        ConvertControlSpline(c, e, points);
        return;
    }
    if (closed) {
        e.SetSplineInterpolated(&points);
        return;
    }
    // The end tangents are scaled by the length of the first and last chord: a tangent of (1, 0)
    // between points 5 apart becomes (5, 0). A zero tangent stays zero.
    const double t0 = std::hypot(source[1].x - source[0].x, source[1].y - source[0].y);
    const double t1 = std::hypot(source[count - 1].x - source[count - 2].x, source[count - 1].y - source[count - 2].y);
    e.SetSplineFit(&points, r.startTangent.x * t0, r.startTangent.y * t0, r.endTangent.x * t1, r.endTangent.y * t1);
}

void ConvertLeader(Conversion& c, CTLXCurve& e)
{
    // The result can be ignored, because the caller removes an entity left without geometry.
    DxfMakeLeader(e, c.data.leader, DxfGetDimArrowSize(c.context.Store()));
}

// Looks up by handle, or by name when the handle is 0 or marks a missing block. An unknown block
// and an empty one both give null, so no reference to either is made. The block cursor is left
// where it was for walks in progress.
std::unique_ptr<DxfBlockRecord> FindBlock(DxfStore* store, uint32_t handle, const char* name)
{
    auto block = std::make_unique<DxfBlockRecord>();
    const int cursor = DxfGetBlockCursor(store);
    int mode = DXF_BY_HANDLE;
    block->handle = handle;
    if (handle == kDxfNoBlock || handle == 0) {
        DxfCopyName(block->name, name);
        mode = DXF_BY_NAME;
    }
    const uint32_t found = DxfFindBlock(store, mode, *block);
    DxfSetBlockCursor(store, cursor);
    if (!found || block->entities.count == 0)
        return nullptr;
    return block;
}

}  // namespace

// Returns the definition of the block's name, making it if there is none. Entities coloured by
// block (0) take byBlockColor; -1 and -2, which inserts may pass on, go through EntityColor
// unchanged, and 0 keeps them by block. A name is defined once, so the colour of the first
// reference is the one that holds.
CBlockDef* DxfDefineBlock(DxfImportContext& context, const DxfBlockRecord& block, int16_t byBlockColor)
{
    CBlockDefArray* table = BlockTable(context.Host());
    if (!table)
        return nullptr;
    // Must come before the search by name: a block being filled is already in the table, and one
    // containing itself would be found there half made.
    if (context.IsBeingDefined(block.name)) {
        context.Fail("The DXF file holds blocks that contain themselves; it cannot be imported.");
        return nullptr;
    }
    if (CBlockDef* existing = table->FindByName(block.name))
        return existing;
    // Entered before the definition is added, so a refusal for depth leaves no empty definition
    // behind. Each successful entry needs its LeaveBlock, also when a failure ends the loop.
    if (!context.EnterBlock(block.name))
        return nullptr;
    CBlockDef* def = table->Add(context.Host(), block.name);
    def->m_name = block.name;
    def->m_basePoint = CPoint2D(block.basePoint.x, block.basePoint.y, 1);
    def->m_texts3[0] = block.secondName;
    // Each level has its own buffers, because converting an insert comes back to this function
    // while the outer walk still needs its own.
    auto header = std::make_unique<DxfEntityHeader>();
    auto data = std::make_unique<DxfEntityData>();
    // The entities stay in the block's own coordinates; scale, turn and position belong to the
    // references.
    const DxfPlacement identity;
    for (int mode = DXF_FIRST; DxfFindEntityInBlock(context.Store(), block.handle, header.get(), data.get(), mode);
         mode = DXF_NEXT) {
        if (header->color == 0)
            header->color = byBlockColor;
        ConvertDxfToCurves(context, def->GetCurves(), *header, *data, identity);
        if (context.Failed())
            break;
    }
    context.LeaveBlock();
    // Extents are computed once all entities are in.
    def->GetCurves().RecalcExtents(false);
    return def;
}

namespace {

void ConvertInsert(Conversion& c, CTLXCurve& e)
{
    const DxfInsertRecord& r = c.data.insert;
    const auto block = FindBlock(c.context.Store(), r.block, r.blockName);
    if (!block)
        return;
    // The definition has to exist before the reference to it. A failure inside it is already noted
    // in the context, and the whole import will end.
    CBlockDef* def = DxfDefineBlock(c.context, *block, c.color);
    if (!def || c.context.Failed())
        return;
    MakeDxfBlockReference(e, *def, c.context.Host(), CPoint2D(r.insertion.x, r.insertion.y, 1), r.xScale,
                          r.yScale, DxfRadians(r.rotation));
}

// A dimension is laid out again from its definition points in its style,
// whether or not its block came with it (files cut down by other programs
// leave the blocks out). One of a type the drawing cannot build comes in as
// its block's geometry, when there is one.
void ConvertDimension(Conversion& c, CTLXCurve& e)
{
    const DxfDimensionRecord& r = c.data.dimension;
    // Styles are looked up in the target collection, so dimension styles have to be imported
    // before entities.
    const CDimStyle style = DxfDimensionStyle(c.target.GetDimensionStyles(), r);
    if (DxfMakeDimension(e, r, style))
        return;
    const auto block = FindBlock(c.context.Store(), r.block, r.blockName);
    if (!block)
        return;
    CBlockDef* def = DxfDefineBlock(c.context, *block, c.color);
    // The block of a dimension is drawn in the coordinates of the drawing, so it is referred to at
    // the origin, unscaled and unturned.
    if (def && !c.context.Failed())
        MakeDxfBlockReference(e, *def, c.context.Host(), CPoint2D(0.0, 0.0, 1), 1.0, 1.0, 0.0);
}

using KindConverter = void (*)(Conversion&, CTLXCurve&);

// Null means the kind makes no entity. TEXT and MTEXT are missing because ConvertDxfToCurves hands
// them on before it asks here.
KindConverter ConverterOf(uint16_t kind)
{
    switch (kind) {
    case DXF_LINE: return ConvertLine;
    case DXF_POINT: return ConvertPoint;
    case DXF_CIRCLE: return ConvertCircle;
    case DXF_ELLIPSE: return ConvertEllipse;
    case DXF_SPLINE: return ConvertSpline;
    case DXF_ARC: return ConvertArc;
    case DXF_SOLID: return ConvertSolid;
    case DXF_INSERT: return ConvertInsert;
    case DXF_POLYLINE: return ConvertPolyline;
    case DXF_DIMENSION: return ConvertDimension;
    case DXF_LEADER: return ConvertLeader;
    default: return nullptr;
    }
}

// --- Properties --------------------------------------------------------------

bool HiddenBy(const DxfLayerRecord* layer)
{
    // An entity whose layer is not in the table is not hidden; it goes on the layer at index 0.
    return layer && (layer->on == 0 || (layer->flags & kDxfLayerFrozen));
}

// DXF 256, by layer, becomes -1 and 0, by block, becomes -2; a colour such as 7 stays 7.
int16_t EntityColor(int16_t color)
{
    if (color == 256)
        return -1;
    if (color == 0)
        return -2;
    return color;
}

int16_t LineTypeIndex(DxfImportContext& context, CTLXCurves& target, const DxfEntityHeader& h,
                      const DxfLayerRecord* layer)
{
    // An entity without a line type of its own takes its layer's. A name the drawing does not know
    // comes back as -1 and is raised to index 0.
    const uint32_t handle = h.lineType != 0 ? h.lineType : layer ? layer->lineType : 0;
    return static_cast<int16_t>(std::max(context.LineTypeIndex(target, handle), 0));
}

// A thickness takes precedence over the line weight and is turned into hundredths: 0.5 gives 50.
// The cap at 32767 keeps the conversion to 16 bits from overflowing. With neither, the weight is
// -1.
int16_t LineWeight(const DxfEntityHeader& h)
{
    int16_t weight = -1;
    if (h.lineWeight > 0)
        weight = h.lineWeight;
    if (h.thickness > 0.0)
        weight = static_cast<int16_t>(std::min(h.thickness * 100.0, double{INT16_MAX}));
    return weight;
}

}  // namespace

// --- Context ---------------------------------------------------------------------

namespace {

// An index found in a target's table, with the table it was found in.
struct TableIndex {
    const void* table;
    int index;
};

// Indices found in targets' tables by handle, with the last one asked for
// kept aside: entities in a row mostly name the same layer and line type.
struct IndexCache {
    // One entry per handle. When another table is asked about the same handle, its answer replaces
    // the former one.
    std::unordered_map<uint32_t, TableIndex> indices;
    const void* lastTable = nullptr;
    uint32_t lastHandle = 0;
    int lastIndex = 0;
};

// Tries the last answer, then the map, and only then calls find. A fresh cache cannot match by
// accident, because its table is null and callers pass the address of a real one.
template <typename Find>
int CachedIndex(IndexCache& cache, const void* table, uint32_t handle, Find&& find)
{
    if (cache.lastTable == table && cache.lastHandle == handle)
        return cache.lastIndex;
    auto [it, added] = cache.indices.try_emplace(handle, TableIndex{table, 0});
    if (added || it->second.table != table)
        it->second = {table, find()};
    cache.lastTable = table;
    cache.lastHandle = handle;
    cache.lastIndex = it->second.index;
    return cache.lastIndex;
}

}  // namespace

struct DxfImportContext::Tables {
    std::unordered_map<uint32_t, DxfLayerRecord> layers;
    std::unordered_map<uint32_t, DxfTextStyleRecord> textStyles;
    std::unordered_map<uint32_t, std::string> lineTypes;
    IndexCache layerIndices;
    IndexCache lineTypeIndices;
    // The layer last asked for (the tables never change once read).
    bool lastLayerKnown = false;
    uint32_t lastLayerHandle = 0;
    // Points into the layers map. That stays valid because the map is filled by the constructor
    // alone.
    const DxfLayerRecord* lastLayer = nullptr;
};

DxfImportContext::DxfImportContext(DxfStore* store, CTLXCurves& host, bool showProgress)
    : m_store(store), m_host(host), m_showProgress(showProgress), m_tables(std::make_unique<Tables>())
{
    // The three tables are read whole at the start, so entities are resolved without searching the
    // store each time. If a handle occurs twice, the first record is kept.
    auto record = std::make_unique<DxfTableRecord>();
    for (int mode = DXF_FIRST; DxfFindTableEntry(store, DXF_TABLE_LAYER, mode, *record); mode = DXF_NEXT)
        m_tables->layers.emplace(record->layer.handle, record->layer);
    for (int mode = DXF_FIRST; DxfFindTableEntry(store, DXF_TABLE_STYLE, mode, *record); mode = DXF_NEXT)
        m_tables->textStyles.emplace(record->textStyle.handle, record->textStyle);
    for (int mode = DXF_FIRST; DxfFindTableEntry(store, DXF_TABLE_LTYPE, mode, *record); mode = DXF_NEXT)
        m_tables->lineTypes.emplace(record->lineType.handle, record->lineType.name);
}

// Defined here because Tables is a complete type only in this file.
DxfImportContext::~DxfImportContext() = default;

const DxfLayerRecord* DxfImportContext::Layer(uint32_t handle) const
{
    // Although const, this updates the remembered layer through the pointer, so it must not be
    // called from several threads at once.
    Tables& t = *m_tables;
    // The flag is needed because null is a valid remembered answer and 0 a handle that may be
    // asked for.
    if (!t.lastLayerKnown || t.lastLayerHandle != handle) {
        const auto it = t.layers.find(handle);
        t.lastLayer = it == t.layers.end() ? nullptr : &it->second;
        t.lastLayerHandle = handle;
        t.lastLayerKnown = true;
    }
    return t.lastLayer;
}

const DxfTextStyleRecord* DxfImportContext::TextStyle(uint32_t handle) const
{
    const auto it = m_tables->textStyles.find(handle);
    return it == m_tables->textStyles.end() ? nullptr : &it->second;
}

const char* DxfImportContext::LineTypeName(uint32_t handle) const
{
    const auto it = m_tables->lineTypes.find(handle);
    return it == m_tables->lineTypes.end() ? nullptr : it->second.c_str();
}

int16_t DxfImportContext::LayerIndex(CTLXCurves& target, uint32_t layer)
{
    const CTLXLayers& layers = target.GetLayers();
    return static_cast<int16_t>(CachedIndex(m_tables->layerIndices, &layers, layer, [&] {
        // A layer missing from the store or from the target gives index 0.
        const DxfLayerRecord* record = Layer(layer);
        bool found = false;
        const int index = record ? layers.FindIndexByName(record->name, found) : 0;
        return found ? index : 0;
    }));
}

int DxfImportContext::LineTypeIndex(CTLXCurves& target, uint32_t lineType)
{
    const CLineTypeTable& lineTypes = target.GetLineTypes();
    return CachedIndex(m_tables->lineTypeIndices, &lineTypes, lineType, [&] {
        const char* name = LineTypeName(lineType);
        // Here -1 means unknown; the free function LineTypeIndex turns that into 0.
        return name ? lineTypes.Lookup(name) : -1;
    });
}

bool DxfImportContext::EnterBlock(const char* name)
{
    // Refusing stores the failure and adds no name, so a caller that gets false must not call
    // LeaveBlock.
    if (static_cast<int>(m_defining.size()) >= kMaxBlockNesting) {
        Fail(CString::Formatted("The DXF file holds blocks nested more than %d deep; it cannot be imported.",
                                kMaxBlockNesting));
        return false;
    }
    m_defining.emplace_back(name);
    return true;
}

bool DxfImportContext::IsBeingDefined(const char* name) const
{
    // Case does not matter: "Door" and "DOOR" are the same block.
    return std::any_of(m_defining.begin(), m_defining.end(),
                       [&](const CString& defining) { return defining.CompareNoCase(name) == 0; });
}

int DxfImportContext::Percent() const
{
    const uint32_t last = DxfGetEntityLastOffset(m_store);
    // The product is taken in 64 bits, since an offset above some 42 million times 100 would
    // overflow 32. Offset 500 of 2000 gives 25; an empty store counts as done, 100.
    return last ? static_cast<int>(uint64_t{DxfGetEntityCursor(m_store)} * 100 / last) : 100;
}

bool DxfImportContext::ProgressDue() const
{
    // Due only when the whole percentage has risen, which keeps reports few however many entities
    // there are.
    return m_showProgress && Percent() > m_lastPercent;
}

bool DxfImportContext::ReportProgress()
{
    if (!ProgressDue())
        return true;
    const int percent = Percent();
    m_lastPercent = percent;
    // The reporter's answer goes back to the walk, which stops on false.
    return Reporter().Progress(percent, LoadResString(IDS_LOADING_IN_PROGRESS));
}

void DxfImportContext::Fail(const CString& message)
{
    // The first message is kept; later ones do not replace it.
    if (m_failure.IsEmpty())
        m_failure = message;
}

// --- Entities built apart ---------------------------------------------------------

namespace {

// The entity a record becomes, added with its properties; null when it makes
// none (a kind not converted, a layer that is off or frozen).
[[gnu::always_inline]] inline CTLXCurve* AddWithProperties(DxfImportContext& context, CTLXCurves& target,
                                                         const DxfEntityHeader& header)
{
    const DxfLayerRecord* layer = context.Layer(header.layer);
    if (!ConverterOf(header.kind) || HiddenBy(layer))
        return nullptr;
    // The entity stands in the target before it has geometry. Whoever calls this must remove it
    // again if none can be made.
    CTLXCurve& entity = *target.AddNew();
    entity.SetLayer(layer ? context.LayerIndex(target, header.layer) : int16_t{0});
    entity.SetColor(EntityColor(header.color));
    entity.SetLineType(LineTypeIndex(context, target, header, layer));
    entity.SetLineWeight(LineWeight(header));
    // The sign is dropped and a lower limit set: -2 becomes 2, and 0 becomes 0.001.
    entity.SetLineTypeScale(static_cast<float>(std::max(std::fabs(header.lineTypeScale), kMinLineTypeScale)));
    return &entity;
}

// Kinds whose geometry is built from the record and the placement alone,
// touching neither the drawing nor the store nor the context.
bool BuiltApart(uint16_t kind)
{
    return kind == DXF_LINE || kind == DXF_ARC || kind == DXF_CIRCLE || kind == DXF_POINT || kind == DXF_POLYLINE;
}

// Holds just the records of the kinds BuiltApart accepts, so that a waiting job need not carry a
// whole DxfEntityData. A kind added there needs a member here.
union ApartRecord {
    DxfLineRecord line;
    DxfArcRecord arc;
    DxfCircleRecord circle;
    DxfPointRecord point;
    DxfPolylineRecord polyline;
};

// Entities of those kinds, added in the walk's order with their properties,
// whose geometry is built on several threads when a run of them is full or
// another kind than a text comes; each is built by the same calls as one by
// one, and those left without geometry go as one by one they would.
class GeometryRun {
public:
    GeometryRun(DxfImportContext& context, CTLXCurves& target, unsigned threads)
        : m_context(context), m_target(target), m_threads(threads)
    {
    }
    ~GeometryRun() = default;
    GeometryRun(const GeometryRun&) = delete;
    GeometryRun& operator=(const GeometryRun&) = delete;

    // Jobs keep a pointer to the entity and its index, so until Build has run the target must
    // neither move its entities nor remove an earlier one.
    void Add(CTLXCurve& entity, int index, const DxfEntityHeader& header, const DxfEntityData& data)
    {
        Job& job = m_jobs.emplace_back(Job{&entity, index, header, {}});
        // Copies from the start of data, where the record of each of these kinds has to lie. Of a
        // polyline only the pointer to its vertices is copied; they must stay in place until the
        // run is built.
        std::memcpy(&job.record, &data, sizeof job.record);
        if (m_jobs.size() == kRunLength)
            Build();
    }
    void Build();

private:
    // Limits how many records wait in memory at a time.
    static constexpr size_t kRunLength = 16384;
    // Fewer entities than this to a thread are built by fewer threads.
    static constexpr size_t kLeastPerThread = 256;

    struct Job {
        CTLXCurve* entity;
        int index;
        DxfEntityHeader header;
        ApartRecord record;
    };

    void BuildJobs(size_t first, size_t last);

    DxfImportContext& m_context;
    CTLXCurves& m_target;
    unsigned m_threads;
    std::vector<Job> m_jobs;
};

// Runs on a worker thread. It touches only its own jobs and their entities and has its own data
// buffer, so slices need no lock between them. The placement is the identity, so a run can only
// take entities that need no other.
void GeometryRun::BuildJobs(size_t first, size_t last)
{
    const DxfPlacement identity;
    auto data = std::make_unique<DxfEntityData>();
    for (size_t i = first; i < last; ++i) {
        Job& job = m_jobs[i];
        std::memcpy(data.get(), &job.record, sizeof job.record);
        Conversion conversion{m_context, m_target, job.header, *data, identity, job.entity->GetColor()};
        ConverterOf(job.header.kind)(conversion, *job.entity);
    }
}

// The slices are shared out over the program's worker pool, each built
// under this thread's library tolerances; a failure is passed on once every
// slice is done.
void GeometryRun::Build()
{
    if (m_jobs.empty())
        return;
    const size_t count = m_jobs.size();
    // 1000 jobs give 1000 / 256 = 3 slices, 100 give 0, raised to 1, and a full run gives 64, cut
    // to the thread count. That count must be at least 1 for the clamp to be valid.
    const size_t slices = std::clamp<size_t>(count / kLeastPerThread, 1, m_threads);
    const GkToleranceValues tolerances = gk_get_tolerances();
    CWorkerPool::Shared().Run(static_cast<int>(slices), [&](int slice) {
        const GkToleranceScope scope(tolerances);
        // Neighbouring slices share their bound, so no job is lost or built twice: 1000 jobs in 3
        // slices split at 333 and 666.
        BuildJobs(count * slice / slices, count * (slice + 1) / slices);
    });
    std::vector<int> empty;
    // Entities without geometry are only noted here and removed together afterwards, since
    // removing one at a time would shift the indices still to come.
    for (const Job& job : m_jobs)
        if (!job.entity->GetGeometry(1))
            empty.push_back(job.index);
    m_target.RemoveAtAll(empty);
    m_jobs.clear();
}

}  // namespace

// --- Entry points -------------------------------------------------------------------

void ConvertDxfToCurves(DxfImportContext& context, CTLXCurves& target, const DxfEntityHeader& header,
                        const DxfEntityData& data, const DxfPlacement& placement)
{
    if (header.deleted != 0)
        return;
    // Texts take their own path and add their entities to the target themselves, so they skip the
    // properties and the check below.
    if (header.kind == DXF_TEXT) {
        ConvertDxfText(context, target, header, data.text, placement);
        return;
    }
    if (header.kind == DXF_MTEXT) {
        ConvertDxfMText(context, target, header, data.text, placement);
        return;
    }
    CTLXCurve* entity = AddWithProperties(context, target, header);
    if (!entity)
        return;
    Conversion conversion{context, target, header, data, placement, entity->GetColor()};
    ConverterOf(header.kind)(conversion, *entity);
    // The converters add nothing to this target themselves, a block's entities going into its
    // definition, so the last entity is still the one added above.
    if (!target.GetLast() || !target.GetLast()->GetGeometry(1))
        target.RemoveLast();
}

// Walks block 0, the ENTITIES section, in file order. The result is 1 even when the user stops or
// a conversion fails; a failure is read from the context.
int ConvertDxfEntitySequence(DxfImportContext& context, CTLXCurves& target, unsigned threads)
{
    auto header = std::make_unique<DxfEntityHeader>();
    auto data = std::make_unique<DxfEntityData>();
    const DxfPlacement identity;
    GeometryRun run(context, target, threads);
    const bool apart = threads > 1;
    for (int mode = DXF_FIRST; DxfFindEntityInBlock(context.Store(), 0, header.get(), data.get(), mode);
         mode = DXF_NEXT) {
        // A report may show the drawing: what came before is whole by then.
        if (apart && context.ProgressDue())
            run.Build();
        // Acted on only at the end of the step, so the entity in hand is still converted when the
        // user stops.
        const bool goOn = context.ReportProgress();
        if (apart && BuiltApart(header->kind)) {
            CTLXCurve* entity = header->deleted == 0 ? AddWithProperties(context, target, *header) : nullptr;
            // The entity was just added, so its index is the last one.
            if (entity)
                run.Add(*entity, target.GetCount() - 1, *header, *data);
        } else {
            if (apart && header->kind != DXF_TEXT && header->kind != DXF_MTEXT)
                run.Build();
            ConvertDxfToCurves(context, target, *header, *data, identity);
        }
        if (!goOn || context.Failed())
            break;
    }
    // Runs after an early stop too: entities already added must get their geometry or be removed.
    run.Build();
    return 1;
}

unsigned DxfConversionThreads()
{
    constexpr int kMostThreads = 4;
    // A narrower pool gives fewer threads than four.
    return static_cast<unsigned>(std::min(CWorkerPool::Shared().Width(), kMostThreads));
}

// Frame for every conversion: convert runs under the store lock, and only if the block expansion
// check passes. Running out of memory becomes a message, while other exceptions pass on to the
// caller. Entities converted before a failure are not taken back here.
int DxfRunConversion(DxfStore* store, CTLXCurves& host, bool showProgress,
                     const std::function<void(DxfImportContext&)>& convert)
{
    if (!store)
        return 0;
    CString failure;
    try {
        DxfStoreLock lock(store);
        // The import owns the drawing it fills: one lock, slots a run at a time.
        const CEntityBatch batch(host);
        DxfImportContext context(store, host, showProgress);
        if (DxfCheckBlockExpansion(context))
            convert(context);
        // Checked over the finished table as well, because DxfDefineBlock reuses definitions by
        // name without looking at what they contain.
        const CBlockDefArray* blocks = BlockTable(host);
        if (!context.Failed() && blocks && !blocks->IsNestingValid())
            context.Fail("The DXF file holds blocks that contain themselves; it cannot be imported.");
        // Copied out because the context ends with the block. The message is shown after that,
        // when the lock and the batch have been released.
        failure = context.Failure();
    } catch (const std::bad_alloc&) {
        failure = "There is not enough memory to import the DXF file.";
    }
    if (!failure.IsEmpty()) {
        Reporter().ShowMessage(failure, MessageKind::Error);
        return 0;
    }
    return 1;
}

int ImportDxfEntities(DxfStore* store, CTLXCurves& target, bool showProgress)
{
    return DxfRunConversion(store, target, showProgress, [&](DxfImportContext& context) {
        if (showProgress)
            Reporter().Progress(0, LoadResString(IDS_LOADING_IN_PROGRESS));
        // Most entities of a file come in as one entity each.
        const uint32_t count = DxfGetEntityCount(store, 0);
        // Only a reservation, so a count beyond the range of int can be cut to it.
        target.ReserveMore(static_cast<int>(std::min<uint32_t>(count, std::numeric_limits<int>::max())));
        // Threads pay for their start and their cold memory only in large
        // drawings (measured: slower at 100,000 entities, faster at 1,000,000).
        constexpr uint32_t kLeastForThreads = 250000;
        // With one thread the sequence converts each entity at once and no run is collected.
        ConvertDxfEntitySequence(context, target, count >= kLeastForThreads ? DxfConversionThreads() : 1);
    });
}

double DxfRadians(double degrees)
{
    return degrees * std::numbers::pi / 180.0;
}

// Scales first, then turns, then shifts. Scale 2, rotation 90 and offset (10, 0) take (1, 0) to
// (2, 0), then (0, 2), then (10, 2).
CPoint2D DxfPlaceTurned(const DxfPlacement& p, double x, double y)
{
    const double r = DxfRadians(p.rotation);
    const double c = std::cos(r);
    const double s = std::sin(r);
    return CPoint2D(p.offsetX + p.scaleX * x * c - p.scaleY * y * s,
                    p.offsetY + p.scaleX * x * s + p.scaleY * y * c, 1);
}

// Cuts at the first dot: "arial.ttf" gives "arial". A name without a dot is kept whole, and null
// gives an empty name.
CString DxfFontFace(const char* fontFile)
{
    const std::string file(fontFile ? fontFile : "");
    return CString(file.substr(0, file.find('.')));
}

// The high byte holds the vertical and the low byte the horizontal justification: 0x0102 is
// vertical 1 with horizontal 2 and gives 15. Combinations not listed, 0 among them, give 2.
int32_t DxfAlignmentCode(int16_t justification)
{
    switch (justification) {
    case 0x0001: return 3;
    case 0x0002: return 5;
    case 0x0004: return 4;
    case 0x0100: return 13;
    case 0x0101: return 14;
    case 0x0102: return 15;
    case 0x0200: return 10;
    case 0x0201: return 11;
    case 0x0202: return 12;
    case 0x0300: return 7;
    case 0x0301: return 8;
    case 0x0302: return 9;
    default: return 2;
    }
}
