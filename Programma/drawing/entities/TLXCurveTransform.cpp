// The general affine transform of one entity, kind by kind. A similarity
// (any rotation times a uniform scale, with or without a reflection) keeps
// circles, arcs and arc spans as they are; any other map turns them into
// ellipses, elliptical arcs or chords.

#include "drawing/entities/TLXCurve.h"

#include "drawing/entities/AngleHelpers.h"
#include "drawing/entities/ArcSpanRecord.h"
#include "drawing/entities/CurveAttributeData.h"
#include "drawing/entities/CurveBlockData.h"
#include "drawing/entities/CurveCamData.h"
#include "drawing/entities/CurveFlatten.h"
#include "drawing/entities/CurveMetafileTextData.h"
#include "drawing/entities/CurvePointData.h"
#include "drawing/entities/CurveRasterData.h"
#include "drawing/entities/CurveRecordTransform.h"
#include "drawing/entities/CurveSmartShapeData.h"
#include "drawing/entities/CurveSplineData.h"
#include "drawing/entities/CurveTextData.h"
#include "drawing/entities/CurveXRefData.h"
#include "drawing/entities/DimTransform.h"
#include "drawing/entities/KindTable.h"
#include "drawing/entities/LineArc.h"
#include "drawing/entities/RegionData.h"
#include "drawing/entities/ReplacedEntity.h"
#include "drawing/entities/TLXCurves.h"
#include "drawing/entities/TextPlacementTransform.h"
#include "drawing/entities/UndoRecorder.h"

#include "core/Tolerances.h"
#include "core/Transform2D.h"
#include "geomlib/gk_curve.h"
#include "geomlib/gk_record.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <utility>

namespace {

// Applies an affine map to one entity, in place or, for a polyline with arcs, by replacing it with
// pieces. TransformInto sends polylines to TransformPolyline and finds the handler for other kinds
// in kTransformByKind. A handler gets the map and the call's context in a TransformJob, and either
// maps the geometry record directly or computes new values and rebuilds the entity through its
// setters. Since setters may clear state, TransformInto holds CAM data, flags and erase stamp
// aside meanwhile. The undo snapshot has to precede the first change.
constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * kPi;

// Holds what a handler needs for one call. It refers to the caller's map without copying it, so it
// must not outlive that call.
struct TransformJob
{
    const CTransform2D& m;
    // May be null; then arcs that cannot be kept become chords in the entity itself.
    CTLXCurves* pieces;
    // Null in the job TransformInto builds, because the entity is already saved by then.
    CUndoRecorder* undo;
    int32_t index;
    // Worked out once from the map; it decides whether circles and arcs can keep their form.
    bool similarity;
};

// Takes the point by value, so the caller's point keeps its old position.
CPoint2D Mapped(const CTransform2D& m, CPoint2D p)
{
    m.TransformPoint(p);
    return p;
}

CPoint2D Mapped(const CTransform2D& m, const GK_POINT& p)
{
    return Mapped(m, CPoint2D(p.x, p.y));
}

// The result lies between -pi and pi, so callers still have to bring a pair of angles into order.
double AngleFrom(const CPoint2D& from, const CPoint2D& to)
{
    return std::atan2(to.y - from.y, to.x - from.x);
}

// False for a null record and for anything but a polyline record, so callers need no check of
// their own.
bool HasArcSpan(CTLXCurve& entity, GK_CURVE* record)
{
    return record && record->tag == GK_TAG_PLINE && !entity.IsAllStraight(record);
}

// A record with arc spans becomes chords first unless the map keeps arcs.
void MapOutline(CTLXCurve& owner, GK_CURVE* record, const TransformJob& job)
{
    if (!record)
        return;
    if (!job.similarity && HasArcSpan(owner, record)) {
        owner.SetGeometry(
            FlattenCurveToPolylineAndFree(owner.DetachGeometry(), owner.GetTolerance()), false,
            -1);
        // Flattening freed the record passed in, so the pointer is fetched again before it is
        // mapped.
        record = owner.GetGeometry(1);
    }
    TransformCurveRecord(record, job.m);
}

void TransformLine(CTLXCurve& e, const TransformJob& job)
{
    // Lines, construction lines and rays share this handler: both defining points are mapped and
    // the kind is passed back unchanged. If either point cannot be read, the entity stays as it
    // is.
    GK_CURVE* line = e.GetGeometry(1);
    GK_POINT s{}, t{};
    if (line && gk_curve_start_point(line, &s) && gk_curve_end_point(line, &t))
        e.SetLine(Mapped(job.m, s), Mapped(job.m, t), e.GetKind());
}

// An arc under a map that is not a similarity: the elliptical arc from the
// image of its start to the image of its end, counter-clockwise.
void ArcToEllipticalArc(CTLXCurve& e, const ArcSpanRecord& arc, const CTransform2D& m)
{
    // A scratch entity carries the full circle through the map, and the ellipse that results
    // supplies the axes and their rotation for the arc.
    CTLXCurve circle(-1);
    circle.SetEllipse(arc.centre.x, arc.centre.y, arc.radius, arc.radius, 0.0);
    TransformCurveRecord(circle.GetGeometry(1), m);
    GK_POINT c{};
    double a = 0.0, b = 0.0, rho = 0.0;
    if (!gk_ellipse_get(circle.GetGeometry(1), &c, &a, &b, &rho))
        return;
    const CPoint2D centre = Mapped(m, arc.centre);
    CPoint2D start = Mapped(m, arc.start);
    CPoint2D end = Mapped(m, arc.end);
    // The result has to run counter-clockwise. A clockwise arc under a plain map and a
    // counter-clockwise arc under a reflection both come out clockwise, so their ends are
    // exchanged; a clockwise arc under a reflection already comes out right.
    if (arc.counterClockwise != static_cast<bool>(m.IsOrientationPreserving()))
        std::swap(start, end);
    // Angles are taken at the mapped centre and reduced by rho, which makes them relative to the
    // ellipse's own axis.
    const double first = AngleFrom(centre, start) - rho;
    double last = AngleFrom(centre, end) - rho;
    NormalizeAngleFrom(last, first);
    e.SetEllipticalArc(centre.x, centre.y, std::fabs(a), std::fabs(b), rho, first, last, false,
                       false);
}

void TransformArc(CTLXCurve& e, const TransformJob& job)
{
    // A similarity maps the arc's record as it stands, so the entity remains an arc.
    if (job.similarity) {
        TransformCurveRecord(e.GetGeometry(1), job.m);
        return;
    }
    ArcSpanRecord arc;
    // A record that cannot be read as a single arc span leaves the entity unmapped.
    if (ReadArcSpanRecord(e.GetGeometry(1), arc))
        ArcToEllipticalArc(e, arc, job.m);
}

void TransformCircle(CTLXCurve& e, const TransformJob& job)
{
    GK_POINT centre{};
    double r = 0.0;
    if (!e.GetGeometry(1) || !gk_arc_get(e.GetGeometry(1), &centre, &r, nullptr, nullptr, nullptr))
        return;
    const CPoint2D c = Mapped(job.m, centre);
    if (job.similarity) {
        // A similarity stretches every direction alike, so the radius can be measured along angle
        // 0: radius 2 under a scale of 3 becomes 6.
        double angle = 0.0;
        job.m.TransformPolar(angle, r);
        e.SetCircle(c.x, c.y, r);
        return;
    }
    // The ellipse is set up at the old centre, not at c, because the next line maps the whole
    // record and would otherwise move the centre twice.
    e.SetEllipse(centre.x, centre.y, r, r, 0.0);
    TransformCurveRecord(e.GetGeometry(1), job.m);
}

void TransformSpline(CTLXCurve& e, const TransformJob& job)
{
    const CCurveSplineData* spline = e.GetSplineData();
    if (!spline)
        return;
    // Works on a copy, so the entity's own data stays intact until SetSplineFromRecord rebuilds
    // the curve from the mapped values.
    CCurveSplineData mapped(*spline);
    for (int i = 0; i < mapped.m_points.GetSize(); ++i)
        job.m.TransformPoint(*mapped.m_points.GetAt(i));
    if (mapped.m_fitWithTangents) {
        // Tangents are directions, so they go through the vector form of the map and not the point
        // form.
        job.m.TransformVector(mapped.m_startTangentX, mapped.m_startTangentY);
        job.m.TransformVector(mapped.m_endTangentX, mapped.m_endTangentY);
    }
    SetSplineFromRecord(e, mapped);
}

void TransformEllipse(CTLXCurve& e, const TransformJob& job)
{
    TransformCurveRecord(e.GetGeometry(1), job.m);
    // The approximation was made from the ellipse before the map and would no longer fit it.
    e.FreeApproximation();
}

void TransformEllipticalArc(CTLXCurve& e, const TransformJob& job)
{
    CPoint2D start, end;
    GK_CURVE* record = e.GetGeometry(1);
    // The end points are read before the record is mapped, since they are needed in their old
    // position for the mapping below.
    if (!record || !e.GetEndPointRec(0, start) || !e.GetEndPointRec(1, end))
        return;
    TransformCurveRecord(record, job.m);
    GK_POINT c{};
    double a = 0.0, b = 0.0, rho = 0.0;
    if (!gk_ellipse_get(record, &c, &a, &b, &rho))
        return;
    const CPoint2D centre(c.x, c.y);
    const bool keeps = job.m.IsOrientationPreserving();
    // A reflection turns the direction of travel round, so the old end then supplies the first
    // angle and the old start the last.
    double first = AngleFrom(centre, Mapped(job.m, keeps ? start : end)) - rho;
    double last = AngleFrom(centre, Mapped(job.m, keeps ? end : start)) - rho;
    // The first angle is settled before the last, which is normalised relative to it.
    WrapToRange(first, 0.0, kTwoPi);
    NormalizeAngleFrom(last, first);
    e.SetEllipticalArc(c.x, c.y, std::fabs(a), std::fabs(b), rho, first, last, false, false);
}

void TransformPointEntity(CTLXCurve& e, const TransformJob& job)
{
    GK_POINT position{};
    if (!e.GetGeometry(1) || !gk_arc_get_centre(e.GetGeometry(1), &position))
        return;
    // SetPoint takes a whole record, so style, size, label and rotation are carried over along
    // with the mapped position.
    CTLXCurve::PointRecord point;
    const CPoint2D p = Mapped(job.m, position);
    point.x = p.x;
    point.y = p.y;
    point.style = e.GetPointStyle();
    point.sizeMode = e.GetPointSizeMode();
    point.size = e.GetPointSize();
    point.label = e.GetPointLabel();
    if (const auto* data = e.GetKindDataAs<CCurvePointData>())
        point.rotation = data->m_rotation;
    job.m.TransformAngle(point.rotation);
    // Only a symbol sized in drawing units grows with the drawing.
    if (point.style != 0 && point.sizeMode == 1) {
        double angle = 0.0;
        job.m.TransformPolar(angle, point.size);
    }
    e.SetPoint(point);
}

void TransformSmartShape(CTLXCurve& e, const TransformJob& job)
{
    // Off-diagonal elements near zero mean no turn and no shear. A quarter turn fails this test
    // too, and such a shape becomes a polyline.
    const bool axisAligned = std::fabs(job.m.GetElement(0, 1)) < kFactorTol &&
                             std::fabs(job.m.GetElement(1, 0)) < kFactorTol;
    const CCurveSmartShapeData* shape = e.GetSmartShapeData();
    if (job.similarity && axisAligned && shape) {
        CCurveSmartShapeData mapped(*shape);
        for (int i = 0; i < mapped.m_corners.GetSize(); ++i)
            job.m.TransformPoint(*mapped.m_corners.GetAt(i));
        // The first four values scale with the x factor and the last four with the y factor. The
        // absolute value keeps sizes positive under a mirror: 5 under a factor of -2 becomes 10.
        for (int i = 0; i < 8; ++i)
            mapped.m_values[i] *= std::fabs(job.m.GetElement(i < 4 ? 0 : 1, i < 4 ? 0 : 1));
        e.SetSmartShape(mapped);
        return;
    }
    // The outline last built from the shape becomes a plain polyline.
    e.SetGeometry(e.GetGeometry(1), false, CTLXCurve::kPolyline);
    // The shape's parameters no longer describe the outline, so they go before it is mapped as a
    // polyline.
    e.SetKindData(nullptr);
    // No undo recorder is passed, because TransformInto has already saved the entity. With a piece
    // list the polyline may be replaced here.
    e.TransformPolyline(job.m, job.pieces, nullptr, job.index);
}

void TransformRegion(CTLXCurve& e, const TransformJob& job)
{
    MapOutline(e, e.GetGeometry(1), job);
    auto* region = e.GetKindDataAs<CRegionData>();
    if (!region)
        return;
    for (int i = 0; i < region->GetBoundaryCount(); ++i) {
        // Boundaries are entities with caches of their own, which the invalidation of the region
        // in TransformInto is not relied on to reach.
        CTLXCurve& boundary = *region->GetBoundary(i);
        MapOutline(boundary, boundary.GetGeometry(1), job);
        boundary.InvalidateCaches();
    }
    // The reference point moves with the outline, so it keeps its place relative to the region.
    CPoint2D seed(region->m_refX, region->m_refY);
    job.m.TransformPoint(seed);
    region->m_refX = seed.x;
    region->m_refY = seed.y;
}

// The text's placement outline, mapped, stands in until texts are measured.
template <typename Remake>
void RemakeText(CTLXCurve& e, const TransformJob& job, Remake remake)
{
    // The old outline is taken out first because the setters called by remake free the entity's
    // geometry. It is put back, mapped, if they leave no frame; otherwise it is released on
    // return.
    GkCurvePtr outline(e.DetachGeometry());
    TransformCurveRecord(outline.get(), job.m);
    remake();
    if (!e.GetGeometry(1) && outline)
        e.SetGeometry(outline.release(), false, -1);
}

void TransformText(CTLXCurve& e, const TransformJob& job)
{
    const auto* text = e.GetKindDataAs<CCurveTextData>();
    if (!text)
        return;
    // SetText overwrites the entity's record, so the new values are prepared in a copy.
    CCurveTextData mapped(*text);
    TextPlacementValues placement{mapped.m_insertion, mapped.m_rotation, mapped.m_width};
    TransformTextPlacement(placement, mapped.m_style, job.m);
    job.m.TransformPoint(mapped.m_second);
    RemakeText(e, job, [&] {
        e.SetText(mapped.m_text, placement.insertion, placement.rotation, placement.width,
                  mapped.m_style.m_height, mapped.m_alignment, mapped.m_style);
        // Building the frame writes m_second anew, so the mapped point is stored after SetText.
        e.GetKindDataAs<CCurveTextData>()->m_second = mapped.m_second;
    });
}

void TransformAttribute(CTLXCurve& e, const TransformJob& job)
{
    const CCurveAttributeData* attribute = e.GetAttributeData();
    if (!attribute)
        return;
    // The copy carries the mapped placement into SetAttributeData, which would skip copying if it
    // were handed the entity's own record.
    CCurveAttributeData mapped(*attribute);
    TextPlacementValues placement{mapped.m_insertion, mapped.m_rotation, mapped.m_width};
    TransformTextPlacement(placement, mapped.m_style, job.m);
    mapped.m_insertion = placement.insertion;
    mapped.m_rotation = placement.rotation;
    mapped.m_width = placement.width;
    job.m.TransformPoint(mapped.m_second);
    RemakeText(e, job, [&] { e.SetAttributeData(mapped, mapped.m_style.m_height); });
}

void TransformTextPath(CTLXCurve& e, const TransformJob& job)
{
    if (auto* text = e.GetKindDataAs<CCurveTextData>()) {
        // The height is stretched like a length at angle 0. For a map that doubles x and leaves y,
        // height 5 becomes 10.
        double angle = 0.0;
        double height = text->m_style.m_height;
        job.m.TransformPolar(angle, height);
        text->m_style.m_height = static_cast<float>(height);
    }
    MapOutline(e, e.GetGeometry(1), job);
    // The fit follows the mapped path and height.
    e.FitText14();
    // This has to follow the fit, since the offset depends on the final height.
    e.RebuildText14();
}

// A box (centre, width, height, rotation and an extra transform) under the
// map: a turn and a uniform scale move into the rotation and the sizes;
// anything else (reflections included) goes into the extra transform.
struct BoxFields
{
    // The fields are references, so TransformBox writes straight into the record of the rich text
    // or raster image that supplied them.
    double& centreX;
    double& centreY;
    double& width;
    double& height;
    double& rotation;
    std::unique_ptr<CTransform2D>& extra;
};

void TransformBox(BoxFields box, const TransformJob& job)
{
    CPoint2D centre = Mapped(job.m, CPoint2D(box.centreX, box.centreY));
    box.centreX = centre.x;
    box.centreY = centre.y;
    // Both branches below may assume the extra transform exists.
    if (!box.extra)
        box.extra = std::make_unique<CTransform2D>();
    if (job.similarity && job.m.IsOrientationPreserving()) {
        // Width is measured along the box's rotation and height at a right angle to it. A box of
        // 40 by 10 at rotation 0, under a quarter turn with scale 2, becomes 80 by 20 at rotation
        // pi/2.
        double along = box.rotation;
        job.m.TransformPolar(along, box.width);
        double across = box.rotation + kPi / 2.0;
        job.m.TransformPolar(across, box.height);
        box.rotation = along;
        return;
    }
    // The part of the old rotation that the field gives up is moved into the extra transform. With
    // an extra transform already in use, a rotation of 0.5 becomes 0 in the field and the 0.5 goes
    // into the transform.
    const double old = box.rotation;
    if (box.extra->IsIdentity())
        job.m.TransformAngle(box.rotation);
    else
        box.rotation = 0.0;
    // The translation is cleared because the centre has already been moved by the full map.
    CTransform2D linear(job.m);
    linear.SetElement(0, 2, 0.0);
    linear.SetElement(1, 2, 0.0);
    box.extra->RotateAbout(CPoint2D(0.0, 0.0), old - box.rotation);
    box.extra->Multiply(linear);
}

void TransformMetafileText(CTLXCurve& e, const TransformJob& job)
{
    if (auto* text = e.GetKindDataAs<CCurveMetafileTextData>()) {
        TransformBox({text->m_centreX, text->m_centreY, text->m_width, text->m_height,
                      text->m_rotation, text->m_transform},
                     job);
        // The outline is derived from the box fields, so it is built again and not mapped itself.
        e.RebuildMetafileTextOutline();
    }
}

void TransformRaster(CTLXCurve& e, const TransformJob& job)
{
    if (auto* raster = e.GetKindDataAs<CCurveRasterData>()) {
        raster->m_option = 0;
        TransformBox({raster->m_reference.x, raster->m_reference.y, raster->m_width,
                      raster->m_height, raster->m_rotation, raster->m_transform},
                     job);
        e.RebuildRasterOutline();
    }
}

void TransformDimension(CTLXCurve& e, const TransformJob& job)
{
    TransformDimensionRecord(e, job.m);
}

void TransformBlock(CTLXCurve& e, const TransformJob& job)
{
    // The map goes into the block's data, and the reference is then expanded again from it.
    if (auto* block = e.GetKindDataAs<CCurveBlockData>()) {
        block->TransformBy(job.m);
        e.ExpandBlockReference(nullptr, 0, -1, -1, -1, nullptr);
    }
}

void TransformXRef(CTLXCurve& e, const TransformJob& job)
{
    if (auto* xref = e.GetKindDataAs<CCurveXRefData>()) {
        // The map is stored in the reference's data first, so both the rebuilt outline and a
        // reload start from the new placement.
        xref->ApplyTransform(job.m);
        if (xref->m_loaded)
            e.RebuildXRefOutline();
        else
            e.ReloadXRef("");
    }
}

void TransformGeometryOnly(CTLXCurve& e, const TransformJob& job)
{
    MapOutline(e, e.GetGeometry(1), job);
}

// Having an entry differs from having none: TransformInto still maps the CAM data and marks the
// geometry changed for these kinds.
void LeaveAlone(CTLXCurve&, const TransformJob&) {}

using KindTransform = void (*)(CTLXCurve&, const TransformJob&);

// A polyline has its own member; kinds out of range are left alone.
constexpr CKindTable<KindTransform> kTransformByKind{{
    {{CTLXCurve::kNone, CTLXCurve::kPrintArea}, LeaveAlone},
    {{CTLXCurve::kLine, CTLXCurve::kConstructionLine, CTLXCurve::kRay}, TransformLine},
    {{CTLXCurve::kArc}, TransformArc},
    {{CTLXCurve::kCircle}, TransformCircle},
    {{CTLXCurve::kSpline}, TransformSpline},
    {{CTLXCurve::kEllipse}, TransformEllipse},
    {{CTLXCurve::kEllipticalArc}, TransformEllipticalArc},
    {{CTLXCurve::kPoint}, TransformPointEntity},
    {{CTLXCurve::kSmartShape}, TransformSmartShape},
    {{CTLXCurve::kRegion}, TransformRegion},
    {{CTLXCurve::kText}, TransformText},
    {{CTLXCurve::kTextPath}, TransformTextPath},
    {{CTLXCurve::kMetafileText}, TransformMetafileText},
    {{CTLXCurve::kRasterImage}, TransformRaster},
    {{CTLXCurve::kDimLinear, CTLXCurve::kDimArcAngle, CTLXCurve::kDimOrdinate, CTLXCurve::kDimAngular,
      CTLXCurve::kDimRadial, CTLXCurve::kDimFrame, CTLXCurve::kDimLeader},
     TransformDimension},
    {{CTLXCurve::kUnused}, TransformGeometryOnly},
    {{CTLXCurve::kBlock}, TransformBlock},
    {{CTLXCurve::kAttribute}, TransformAttribute},
    {{CTLXCurve::kXRef}, TransformXRef},
}};

// Bridges follow the outline; toolpaths are computed again.
void TransformCam(CCurveCamData* cam, const CTransform2D& m)
{
    if (!cam)
        return;
    // Bridges are mapped in place, whereas the three path lists are emptied, and a list may be
    // missing.
    cam->m_bridges.Transform(m);
    for (CTLXCurves* paths : {cam->m_paths.get(), cam->m_workPaths.get(),
                              cam->m_plungePoints.get()})
        if (paths)
            paths->RemoveAll();
}

} // namespace

void CTLXCurve::TransformInto(const CTransform2D& m, CTLXCurves* pieces, CUndoRecorder* undo,
                              int32_t index)
{
    // The undo recorder is passed on because TransformPolyline saves the entity itself; saving
    // here as well would record it twice.
    if (m_kind == kPolyline) {
        TransformPolyline(m, pieces, undo, index);
        TransformCam(GetCamData(false), m);
        return;
    }
    if (undo)
        undo->SaveObject(*this, index);
    // A kind without an entry returns here, before any state has been moved aside.
    const KindTransform transform = kTransformByKind.Find(m_kind);
    if (!transform)
        return;
    // Setters below may start from a cleared entity: what the map must not
    // touch is kept across them.
    std::unique_ptr<CCurveCamData> cam = std::move(m_camData);
    const uint16_t flags = GetFlags();
    const int16_t eraseStamp = m_eraseStamp;
    const TransformJob job{m, pieces, nullptr, index, m.IsSimilarity() != 0};
    transform(*this, job);
    m_camData = std::move(cam);
    // If a handler had the entity replaced by pieces, its erase stamp has changed to a new
    // non-zero value. The stamp and flags set then must survive, so the old ones are restored just
    // in the other cases.
    if (m_eraseStamp == 0 || m_eraseStamp == eraseStamp) {
        RestoreFlags(flags);
        m_eraseStamp = eraseStamp;
    }
    // The CAM data is back in the entity by now and is mapped once, apart from the handlers.
    TransformCam(m_camData.get(), m);
    InvalidateCaches();
    SetGeometryChanged(true);
}

void CTLXCurve::TransformPolyline(const CTransform2D& m, CTLXCurves* pieces, CUndoRecorder* undo,
                                  int32_t index)
{
    GK_CURVE* record = m_geometry.get();
    if (!record)
        return;
    // Saved before any of the three routes below changes or erases the polyline.
    if (undo)
        undo->SaveObject(*this, index);
    // A polyline of straight spans keeps its form under any affine map, so mapping the record is
    // enough.
    if (m.IsSimilarity() || !HasArcSpan(*this, record)) {
        TransformCurveRecord(record, m);
    } else if (!pieces) {
        // Nowhere to put pieces: the arcs become chords in place.
        SetGeometry(FlattenCurveToPolylineAndFree(DetachGeometry(), m_tolerance), false, -1);
        TransformCurveRecord(m_geometry.get(), m);
    } else {
        // The pieces are cut from the unmapped polyline and mapped one by one, which turns the
        // arcs into elliptical arcs and leaves straight runs as polylines. They are new, so they
        // get no undo recorder; the erased original does.
        const int firstNew = AppendStraightRunsAndArcs(*pieces, m_geometry.get());
        if (firstNew >= 0)
            for (int i = firstNew, lastNew = pieces->GetCount(); i < lastNew; ++i)
                pieces->GetItem(i)->TransformInto(m, pieces, nullptr, index);
        EraseReplacedEntity(*this, *pieces, undo);
        return;
    }
    InvalidateCaches();
    SetGeometryChanged(true);
}

// Cuts a polyline into separate arcs and runs of joined straight spans, in order, and returns the
// index of the first new piece. Two lines, an arc and a line give three pieces: a run with three
// vertices, the arc and a run with two. The result is -1, with nothing added, when no spans can be
// listed.
int CTLXCurve::AppendStraightRunsAndArcs(CTLXCurves& pieces, GK_CURVE* record)
{
    CLineArcArray spans;
    if (GetSegmentList(spans, false, record) == 0)
        return -1;
    const int firstNew = pieces.GetCount();
    CTLXCurve* run = nullptr;
    for (int i = 0; i < spans.GetSize(); ++i) {
        const CLineArc& s = *spans.GetAt(i);
        if (s.IsArc()) {
            CTLXCurve* arc = pieces.AddNew();
            arc->SetArc(CPoint2D(s.m_centreX, s.m_centreY), s.m_radius, s.m_startAngle, s.m_sweep,
                        s.GetDirection());
            arc->CopyDisplayProperties(*this);
            // An arc ends the current run, so the next straight span starts a new polyline at its
            // own start point.
            run = nullptr;
            continue;
        }
        if (!run) {
            run = pieces.AddNew();
            run->BeginPolyline(s.m_startX, s.m_startY);
            run->CopyDisplayProperties(*this);
        }
        // Later spans of a run add just their end, as each starts where the one before it stopped.
        run->AppendVertex(s.m_endX, s.m_endY);
    }
    return firstNew;
}
