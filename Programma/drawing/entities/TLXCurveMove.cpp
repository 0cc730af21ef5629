// Moving an entity by an offset, and moving chosen vertices of it.

#include "drawing/entities/TLXCurve.h"

#include "drawing/entities/CurveAttributeData.h"
#include "drawing/entities/CurveBlockData.h"
#include "drawing/entities/CurveCamData.h"
#include "drawing/entities/CurveMetafileTextData.h"
#include "drawing/entities/CurveRasterData.h"
#include "drawing/entities/CurveSmartShapeData.h"
#include "drawing/entities/CurveSplineData.h"
#include "drawing/entities/CurveTextData.h"
#include "drawing/entities/CurveXRefData.h"
#include "drawing/entities/DimData.h"
#include "drawing/entities/PolylineVertices.h"
#include "drawing/entities/PrintAreaData.h"
#include "drawing/entities/RegionData.h"
#include "drawing/entities/TLXCurves.h"

#include "core/Transform2D.h"
#include "geomlib/gk_curve.h"

#include <cmath>
#include <initializer_list>
#include <vector>

namespace {

// Each overload changes its arguments in place and ends in the same addition of dx and dy, so one
// call form serves a point, a list of points, a whole array or a bare x/y pair. The pointers in a
// list are dereferenced unchecked and must be valid.
struct Offset
{
    double dx;
    double dy;

    void operator()(CPoint2D& p) const
    {
        p.x += dx;
        p.y += dy;
    }
    void operator()(std::initializer_list<CPoint2D*> points) const
    {
        for (CPoint2D* p : points)
            (*this)(*p);
    }
    void operator()(CPointArray& points) const
    {
        for (int i = 0; i < points.GetSize(); ++i)
            (*this)(*points.GetAt(i));
    }
    void operator()(double& x, double& y) const
    {
        x += dx;
        y += dy;
    }
};

// The elements are taken by reference; by value the loop would zero temporaries and leave the
// record unchanged.
template <typename Words>
void Clear(Words& words)
{
    for (auto& word : words)
        word = 0;
}

// The dimension's definition points; its generated curves and text box
// follow until it is laid out again. An ordinate measures from a datum that
// stays, so it is laid out and its text made again at once.
void MoveDimension(CTLXCurve& e, const Offset& move)
{
    // Kinds that break out of the switch share the tail below, which carries the generated curves
    // and the text box along. Kinds that return skip it.
    switch (e.GetKind()) {
    case CTLXCurve::kDimLinear:
        if (auto* d = e.GetKindDataAs<CDimLinearData>()) {
            Clear(d->m_reserved);
            move({&d->m_defPoint1, &d->m_defPoint2, &d->m_dimLineStart, &d->m_dimLineEnd,
                  &d->m_pieceEnd1, &d->m_pieceEnd2, &d->m_textPoint});
        }
        break;
    case CTLXCurve::kDimArcAngle:
        if (auto* d = e.GetKindDataAs<CDimArcAngleData>()) {
            Clear(d->m_reserved);
            move({&d->m_centre, &d->m_textPoint});
        }
        break;
    case CTLXCurve::kDimOrdinate:
        if (auto* d = e.GetKindDataAs<CDimOrdinateData>()) {
            Clear(d->m_reserved);
            move({&d->m_featurePoint, &d->m_leaderEnd});
            e.RebuildOrdinateDim();
            e.GenerateOrdinateDimCurves();
        }
        // The curves have just been generated again from the shifted points, so the shared tail
        // would add the offset to them a second time.
        return;
    case CTLXCurve::kDimAngular:
        if (auto* d = e.GetKindDataAs<CDimAngularData>()) {
            Clear(d->m_references);
            move({&d->m_line1Start, &d->m_line1End, &d->m_line2Start, &d->m_line2End,
                  &d->m_centre, &d->m_textPosition});
        }
        break;
    case CTLXCurve::kDimRadial:
        if (auto* d = e.GetKindDataAs<CDimRadialData>()) {
            Clear(d->m_references);
            move({&d->m_centre, &d->m_textPosition});
        }
        break;
    case CTLXCurve::kDimFrame:
        if (auto* d = e.GetKindDataAs<CDimFrameData>())
            move(d->m_anchor);
        break;
    case CTLXCurve::kDimLeader:
        if (auto* d = e.GetKindDataAs<CDimLeaderData>())
            move(d->m_vertices);
        break;
    // MoveKindData sends every kind without a case of its own here, plain lines and circles
    // included, so an unlisted kind is accepted and left as it is.
    default:
        return;
    }
    // Both parts are optional. Shifting them by the same offset keeps them in step with the
    // definition points without a new layout.
    if (auto* dim = e.GetKindDataAs<CDimData>()) {
        if (dim->m_generated)
            dim->m_generated->MoveAll(move.dx, move.dy);
        const GK_POINT v{move.dx, move.dy};
        if (dim->m_textBox)
            gk_curve_move(dim->m_textBox.get(), &v);
    }
}

// Shifts only the coordinates held in the kind's own record. The entity's main geometry is the
// caller's business: MoveBy moves it directly, while MoveVertices rebuilds the outline afterwards.
void MoveKindData(CTLXCurve& e, const Offset& move)
{
    switch (e.GetKind()) {
    case CTLXCurve::kSpline:
        if (CCurveSplineData* spline = e.GetSplineData())
            move(spline->m_points);
        break;
    case CTLXCurve::kSmartShape:
        if (CCurveSmartShapeData* shape = e.GetSmartShapeData())
            move(shape->m_corners);
        break;
    case CTLXCurve::kRegion:
        if (auto* region = e.GetKindDataAs<CRegionData>()) {
            move(region->m_refX, region->m_refY);
            // Boundaries are entities in their own right, so each goes through MoveBy, which also
            // shifts its approximation and kind data and invalidates its caches.
            for (int i = 0; i < region->GetBoundaryCount(); ++i)
                region->GetBoundary(i)->MoveBy(move.dx, move.dy);
        }
        break;
    case CTLXCurve::kText:
    case CTLXCurve::kTextPath:
        if (auto* text = e.GetKindDataAs<CCurveTextData>())
            move({&text->m_insertion, &text->m_second});
        break;
    case CTLXCurve::kMetafileText:
        if (auto* text = e.GetKindDataAs<CCurveMetafileTextData>())
            move(text->m_centreX, text->m_centreY);
        break;
    case CTLXCurve::kRasterImage:
        if (auto* raster = e.GetKindDataAs<CCurveRasterData>())
            move(raster->m_reference);
        break;
    case CTLXCurve::kBlock:
        if (auto* block = e.GetKindDataAs<CCurveBlockData>()) {
            // The transform and the expanded curves must take the same offset, or they would
            // disagree about where the block lies. Both are expected to exist here, whereas the
            // external reference below tolerates a missing one.
            block->m_placement->Translate(move.dx, move.dy);
            block->m_expansion->MoveAll(move.dx, move.dy);
        }
        break;
    case CTLXCurve::kAttribute:
        if (CCurveAttributeData* attribute = e.GetAttributeData())
            move({&attribute->m_insertion, &attribute->m_second});
        break;
    case CTLXCurve::kXRef:
        if (auto* xref = e.GetKindDataAs<CCurveXRefData>()) {
            // Without a placement there would be nothing to record the translation in, so one is
            // created on the first move.
            if (!xref->m_placement)
                xref->m_placement = std::make_unique<CTransform2D>();
            xref->m_placement->Translate(move.dx, move.dy);
            if (xref->m_curves)
                xref->m_curves->MoveAll(move.dx, move.dy);
        }
        break;
    case CTLXCurve::kPrintArea:
        if (auto* area = e.GetKindDataAs<CPrintAreaData>(); area && !area->m_printFullDrawing)
            move(area->m_centre);
        break;
    default:
        MoveDimension(e, move);
        break;
    }
}

// One vertex moved in a polyline record; with firstFollows the first
// vertex goes with the closing one.
void MoveRecordVertex(GK_CURVE* record, int index, const Offset& move, bool firstFollows)
{
    // The vertices are edited in a copy and written back in one go, so an index out of range
    // leaves the record untouched.
    std::vector<GK_VERTEX> vertices = GetPolylineVertices(record);
    const int n = static_cast<int>(vertices.size());
    if (index < 0 || index >= n)
        return;
    move(vertices[index].x, vertices[index].y);
    // In a closed record of five vertices, moving index 4 also moves vertex 0, which keeps the
    // outline closed. Any other index moves alone.
    if (firstFollows && index == n - 1 && n > 2 && gk_curve_is_closed(record))
        move(vertices[0].x, vertices[0].y);
    SetPolylineVertices(record, vertices);
}

void MoveSplinePoints(CTLXCurve& e, const Offset& move, const std::vector<int>& vertices)
{
    const CCurveSplineData* spline = e.GetSplineData();
    if (!spline)
        return;
    // All edits go to this copy; the entity itself changes only through the one setter call at the
    // end, which also takes its flags and tangents from the copy.
    CCurveSplineData moved(*spline);
    CPointArray& points = moved.m_points;
    for (int index : vertices) {
        if (index < 0 || index >= points.GetSize())
            continue;
        CPoint2D p = *points.GetAt(index);
        move(p);
        // The point is compared with the one before it, and index 0 with point 1. Earlier indices
        // in the list have already been applied, so with 2 then 3, point 3 is measured against the
        // moved point 2.
        const int neighbour = index > 0 ? index - 1 : 1;
        if (neighbour < points.GetSize() && neighbour != index) {
            const CPoint2D& n = *points.GetAt(neighbour);
            // A move that would bring the two points closer than the tolerance is dropped for this
            // point alone; the rest of the list is still applied.
            if (std::hypot(p.x - n.x, p.y - n.y) < e.GetTolerance())
                continue;
        }
        *points.GetAt(index) = p;
    }
    // A closed spline is set from its points alone, even if the tangent flag is set too; the
    // tangents count only for an open one.
    if (moved.m_closed)
        e.SetSplineInterpolated(&points);
    else if (moved.m_fitWithTangents)
        e.SetSplineFit(&points, moved.m_startTangentX, moved.m_startTangentY, moved.m_endTangentX,
                       moved.m_endTangentY);
    else
        e.SetSpline(&points);
}

} // namespace

void CTLXCurve::MoveBy(double dx, double dy)
{
    // An entity without geometry is left wholly unchanged: its kind data stays put and no change
    // is flagged.
    if (!m_geometry)
        return;
    const GK_POINT v{dx, dy};
    gk_curve_move(m_geometry.get(), &v);
    if (GK_CURVE* approximation = m_approximation.Get())
        gk_curve_move(approximation, &v);
    const Offset move{dx, dy};
    MoveKindData(*this, move);
    if (CCurveCamData* cam = GetCamData(false)) {
        cam->m_bridges.Translate(dx, dy);
        // Each of the three path collections may be absent, so each is tested on its own.
        for (CTLXCurves* paths : {cam->m_paths.get(), cam->m_workPaths.get(),
                                  cam->m_plungePoints.get()})
            if (paths)
                paths->MoveAll(dx, dy);
    }
    SetGeometryChanged(true);
    InvalidateCaches();
}

void CTLXCurve::MoveVertices(double dx, double dy, const std::vector<int>& vertices)
{
    const Offset move{dx, dy};
    switch (m_kind) {
    case kPrintArea:
        return;
    // Single vertices have no meaning for these kinds, so the index list is ignored and the whole
    // entity moves. MoveBy flags the change itself, hence the return.
    case kBlock:
    case kXRef:
        MoveBy(dx, dy);
        return;
    case kLine: {
        CPoint2D start, end;
        if (!GetEndPointRec(0, start, m_geometry.get()) || !GetEndPointRec(1, end, m_geometry.get()))
            return;
        // Index 0 is the start and any other index the end, so the list 0, 1 shifts the whole line
        // without changing its direction.
        for (int index : vertices)
            move(index == 0 ? start : end);
        SetLine(start, end, kLine);
        break;
    }
    case kSpline:
        MoveSplinePoints(*this, move, vertices);
        break;
    case kRegion:
        for (int index : vertices) {
            RegionBoundaryRef where;
            // Region indices run on across the boundaries, while the record counts from its own
            // start: index 7 in a record starting at 5 is its vertex 2.
            if (LocateRegionVertex(index, where))
                MoveRecordVertex(where.geometry, index - where.start, move, true);
        }
        if (auto* region = GetKindDataAs<CRegionData>())
            region->m_flag = 0;
        break;
    case kMetafileText:
    case kRasterImage:
        // These kinds have no vertices to move singly. Their reference point moves first, because
        // the outline is then rebuilt from the shifted data.
        MoveKindData(*this, move);
        if (m_kind == kMetafileText)
            RebuildMetafileTextOutline();
        else
            RebuildRasterOutline();
        break;
    case kDimLeader:
        if (auto* leader = GetKindDataAs<CDimLeaderData>()) {
            for (int index : vertices)
                if (index >= 0 && index < leader->m_vertices.GetSize())
                    move(*leader->m_vertices.GetAt(index));
            leader->FreeCaches();
        }
        break;
    default:
        // Kinds whose geometry is not a polyline record keep their shape here, though they still
        // reach the invalidation below.
        if (m_geometry && m_geometry->tag == GK_TAG_PLINE)
            for (int index : vertices)
                MoveRecordVertex(m_geometry.get(), index, move, false);
        break;
    }
    InvalidateCaches();
    SetGeometryChanged(true);
}
