// The walk over every kind that reflecting and turning share. Kinds that
// keep their geometry as parameters have each parameter mapped and are
// rebuilt by their own setter.

#include "drawing/entities/TLXCurvePointMap.h"

#include "drawing/entities/AngleHelpers.h"
#include "drawing/entities/CurveAttributeData.h"
#include "drawing/entities/CurveBlockData.h"
#include "drawing/entities/CurveCamData.h"
#include "drawing/entities/CurveSplineData.h"
#include "drawing/entities/CurveTextData.h"
#include "drawing/entities/CurveXRefData.h"
#include "drawing/entities/DimData.h"
#include "drawing/entities/KindTable.h"
#include "drawing/entities/RegionData.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

#include "core/Transform2D.h"
#include "geomlib/gk_curve.h"
#include "geomlib/gk_record.h"

#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <numbers>
#include <utility>

namespace {

// The full turn that ArcAngles adds to bring a reflected arc's end past its start.
constexpr double kTwoPi = 2.0 * std::numbers::pi;
// The quarter turn as the texts compare with it, two units in the last
// place above pi / 2.
constexpr double kTextQuarterTurn = 1.570796326794897;

// Taking the array by reference lets its length come from the type, so all N words are cleared
// whatever the record declares, and a bare pointer does not compile.
template <std::size_t N>
void ClearWords(int32_t (&words)[N])
{
    for (int32_t& word : words)
        word = 0;
}

// The list holds addresses, so the members of the record itself move. A point must be named only
// once in a call: named twice, it would be mapped twice.
void MapPoints(const CCurvePointMap& map, std::initializer_list<CPoint2D*> points)
{
    for (CPoint2D* point : points)
        map.Point(*point);
}

// --- Dimensions: the definition of each record ----------------------------------------

void MapLinearDim(const CCurvePointMap& map, CDimLinearData& d)
{
    ClearWords(d.m_reserved);
    MapPoints(map, {&d.m_defPoint1, &d.m_defPoint2, &d.m_dimLineStart, &d.m_dimLineEnd, &d.m_textPoint});
    // The two angles are independent, so each is mapped alone and neither is ordered against the
    // other.
    map.RecordAngle(d.m_rotation);
    map.RecordAngle(d.m_textAngle);
}

void MapArcAngleDim(const CCurvePointMap& map, CDimArcAngleData& d)
{
    ClearWords(d.m_reserved);
    MapPoints(map, {&d.m_centre, &d.m_textPoint});
    // The pair goes through ArcAngles because a reflection exchanges start and end. Mapping each
    // alone would leave the arc covering the rest of the circle.
    map.ArcAngles(d.m_startAngle, d.m_endAngle);
    map.RecordAngle(d.m_textAngle);
}

// The datum point is the origin measured from; it stays. Only a reflection
// moves a fixed text angle.
void MapOrdinateDim(const CCurvePointMap& map, CDimOrdinateData& d)
{
    ClearWords(d.m_reserved);
    MapPoints(map, {&d.m_featurePoint, &d.m_leaderEnd});
    if (d.m_textAngleFixed && map.ReversesOrientation())
        map.RecordAngle(d.m_textAngle);
}

void MapAngularDim(const CCurvePointMap& map, CDimAngularData& d)
{
    ClearWords(d.m_references);
    MapPoints(map, {&d.m_centre, &d.m_line1Start, &d.m_line1End, &d.m_line2Start, &d.m_line2End,
                    &d.m_textPosition});
    // The five geometric points and the arc angles must move by the same map, or the drawn arc
    // would no longer lie between its two lines.
    map.ArcAngles(d.m_startAngle, d.m_endAngle);
    map.RecordAngle(d.m_textAngle);
}

void MapRadialDim(const CCurvePointMap& map, CDimRadialData& d)
{
    ClearWords(d.m_references);
    MapPoints(map, {&d.m_centre, &d.m_textPosition});
    map.RecordAngle(d.m_angle);
    map.RecordAngle(d.m_textAngle);
}

// Only the anchor and the angle depend on where the frame lies. Whatever else the record holds is
// left as it is.
void MapFrameDim(const CCurvePointMap& map, CDimFrameData& d)
{
    map.Point(d.m_anchor);
    map.RecordAngle(d.m_angle);
}

void MapLeader(const CCurvePointMap& map, CDimLeaderData& d)
{
    map.Points(d.m_vertices);
    // Angle is used here, not RecordAngle as in the other dimension records: the range a reflected
    // leader text ends in is the half turn set below, not [0, 2 pi].
    map.Angle(d.m_textAngle);
    // A reflected leader text is kept readable.
    if (map.ReversesOrientation())
        WrapToRange(d.m_textAngle, -kTextQuarterTurn, kTextQuarterTurn);
}

// --- Per kind ------------------------------------------------------------------------

using KindMap = void (*)(CTLXCurve&, const CCurvePointMap&);

// The fallback for kinds without a row in the table, and the first step of several handlers whose
// outline moves along with their own data.
void MapOutline(CTLXCurve& entity, const CCurvePointMap& map)
{
    map.Geometry(entity, entity.GetGeometry(1));
}

// The line is rebuilt from its two mapped end points. Both are copied out before the setter runs,
// and if either can't be had the entity stays unchanged.
void MapInfiniteLine(CTLXCurve& entity, const CCurvePointMap& map)
{
    GK_CURVE* record = entity.GetGeometry(1);
    CPoint2D start, end;
    if (entity.GetEndPointRec(0, start, record) && entity.GetEndPointRec(1, end, record)) {
        map.Point(start);
        map.Point(end);
        entity.SetLineRecord(start.x, start.y, end.x, end.y);
    }
}

// Only the centre is mapped, since a rigid map keeps lengths. Reflected in the y axis, a circle at
// (3, 2) with radius 5 is set again at (-3, 2) with radius 5.
void MapCircle(CTLXCurve& entity, const CCurvePointMap& map)
{
    GK_CURVE* record = entity.GetGeometry(1);
    GK_POINT centre{};
    double radius = 0.0;
    if (record && gk_arc_get(record, &centre, &radius, nullptr, nullptr, nullptr)) {
        CPoint2D c(centre.x, centre.y);
        map.Point(c);
        entity.SetCircle(c.x, c.y, radius);
    }
}

void MapSpline(CTLXCurve& entity, const CCurvePointMap& map)
{
    const CCurveSplineData* spline = entity.GetSplineData();
    if (!spline)
        return;
    // The map works on a copy, so the setter gets a complete record that does not alias the one
    // held by the entity.
    CCurveSplineData mapped(*spline);
    map.Points(mapped.m_points);
    // Tangents are directions and must not pick up the displacement of the map. For a quarter turn
    // counterclockwise about (10, 0), the tangent (1, 0) becomes (0, 1), while the point (1, 0)
    // would become (10, -9).
    if (mapped.m_fitWithTangents) {
        map.Vector(mapped.m_startTangentX, mapped.m_startTangentY);
        map.Vector(mapped.m_endTangentX, mapped.m_endTangentY);
    }
    SetSplineFromRecord(entity, mapped);
}

// The half axes a and b pass through unchanged and only the centre and the axis angle are mapped.
// Elliptical arcs don't come here; the table sends them to OwnRule.
void MapEllipse(CTLXCurve& entity, const CCurvePointMap& map)
{
    GK_CURVE* record = entity.GetGeometry(1);
    GK_POINT centre{};
    double a = 0.0, b = 0.0, alpha = 0.0;
    if (record && gk_ellipse_get(record, &centre, &a, &b, &alpha)) {
        CPoint2D c(centre.x, centre.y);
        map.Point(c);
        map.Angle(alpha);
        entity.SetEllipse(c.x, c.y, a, b, alpha);
    }
}

void MapByOwnRule(CTLXCurve& entity, const CCurvePointMap& map)
{
    map.OwnRule(entity);
}

// The outline last built from the shape becomes a plain polyline.
void MapSmartShape(CTLXCurve& entity, const CCurvePointMap& map)
{
    // With its parameters dropped and its kind now kPolyline, which has no row in the table, the
    // entity goes straight to MapOutline the next time it is mapped.
    entity.SetKindData(nullptr);
    entity.SetGeometry(entity.GetGeometry(1), false, CTLXCurve::kPolyline);
    MapOutline(entity, map);
}

void MapRegion(CTLXCurve& entity, const CCurvePointMap& map)
{
    MapOutline(entity, map);
    // Boundaries are curves of their own with their own caches. ApplyPointMap refreshes only the
    // region entity at its end, so each boundary has to be invalidated and marked here.
    if (auto* region = entity.GetKindDataAs<CRegionData>()) {
        for (int i = 0; i < region->GetBoundaryCount(); ++i) {
            CTLXCurve* boundary = region->GetBoundary(i);
            map.Geometry(*boundary, boundary->GetGeometry(1));
            boundary->InvalidateCaches();
            boundary->SetGeometryChanged(true);
        }
        CPoint2D reference(region->m_refX, region->m_refY);
        map.Point(reference);
        region->m_refX = reference.x;
        region->m_refY = reference.y;
    }
}

// Until texts are measured, the placement outline is carried along.
void MapText(CTLXCurve& entity, const CCurvePointMap& map)
{
    auto* text = entity.GetKindDataAs<CCurveTextData>();
    if (!text)
        return;
    // Insertion, rotation, width and alignment are copied into the placement, but the style is
    // pointed to, so what the map does to the style lands in the text record at once.
    TextPlacement placement{text->m_insertion, text->m_rotation, text->m_width, text->m_alignment, &text->m_style};
    map.Text(placement);
    // The outline is taken out before SetText and put back after it, so that it survives the call.
    // It is held by an owning pointer in between and handed over by release at the end.
    GkCurvePtr outline(entity.DetachGeometry());
    map.Geometry(entity, outline.get());
    // String and style are copied because SetText works on the entity that owns them. The style is
    // copied after map.Text, so it includes any change made through the placement.
    const CString string = text->m_text;
    const CTextStyle style = text->m_style;
    entity.SetText(string, placement.insertion, placement.rotation, placement.width, style.m_height,
                   placement.alignment, style);
    entity.SetGeometry(outline.release(), false, -1);
}

void MapAttribute(CTLXCurve& entity, const CCurvePointMap& map)
{
    const CCurveAttributeData* attribute = entity.GetAttributeData();
    if (!attribute)
        return;
    // As with texts, the placement points to the style, here the one inside this copy, so a
    // changed style reaches SetAttributeData along with the mapped insertion and rotation.
    CCurveAttributeData mapped(*attribute);
    TextPlacement placement{mapped.m_insertion, mapped.m_rotation, mapped.m_width, mapped.m_alignment,
                            &mapped.m_style};
    map.Text(placement);
    mapped.m_insertion = placement.insertion;
    mapped.m_rotation = placement.rotation;
    GkCurvePtr outline(entity.DetachGeometry());
    map.Geometry(entity, outline.get());
    entity.SetAttributeData(mapped, mapped.m_style.m_height);
    entity.SetGeometry(outline.release(), false, -1);
}

void MapTextPath(CTLXCurve& entity, const CCurvePointMap& map)
{
    // A reflection exchanges the left and the right side of a path. Running the path the other way
    // afterwards exchanges them again, so the text stays on the mirrored side.
    MapOutline(entity, map);
    if (map.ReversesOrientation())
        entity.ReverseDirection();
}

// The generated curves follow the record until the layout replaces them.
template <typename Record, void (*MapRecord)(const CCurvePointMap&, Record&), bool kWithOutline>
void MapDimension(CTLXCurve& entity, const CCurvePointMap& map)
{
    // Ordinate dimensions and leaders are instantiated with false: their outline is not mapped
    // here, and only the record and the generated curves move before the layout.
    if (kWithOutline)
        MapOutline(entity, map);
    if (auto* d = entity.GetKindDataAs<Record>()) {
        MapRecord(map, *d);
        if (d->m_generated)
            map.Curves(*d->m_generated);
    }
    // The layout must come after the record is mapped, since laying out from the old record would
    // put the dimension back in its former place.
    entity.RelayoutDimension();
}

void MapBlock(CTLXCurve& entity, const CCurvePointMap& map)
{
    MapOutline(entity, map);
    // The expansion and the placement are both optional, and each one present has to move, or the
    // block's curves and the transform that places them would disagree.
    if (auto* block = entity.GetKindDataAs<CCurveBlockData>()) {
        if (block->m_expansion)
            map.Curves(*block->m_expansion);
        if (block->m_placement)
            map.Placement(*block->m_placement);
    }
}

void MapXRef(CTLXCurve& entity, const CCurvePointMap& map)
{
    // Outline, referenced curves and placement are three separate holders of position. The last
    // two may be absent and are then passed over.
    MapOutline(entity, map);
    if (CTLXCurves* referenced = entity.GetXRefCurves())
        map.Curves(*referenced);
    if (auto* xref = entity.GetKindDataAs<CCurveXRefData>(); xref && xref->m_placement)
        map.Placement(*xref->m_placement);
}

// Flattening to a fixed tolerance does not change under a rigid map, so the
// outline kept from before, mapped with the entity, is the one a fresh
// flattening gives. Under a reflection an ellipse is made to run the other
// way round and an elliptical arc steps from its other end, so theirs are
// made again.
bool ApproximationFollowsMap(const CTLXCurve& entity, const CCurvePointMap& map)
{
    switch (entity.GetKind()) {
    case CTLXCurve::kConstructionLine:
    case CTLXCurve::kRay:
        return true;
    case CTLXCurve::kSpline:
        // MapSpline leaves a spline without its data where it is, so its outline may be carried
        // along only when the data exists.
        return entity.GetSplineData() != nullptr;
    case CTLXCurve::kEllipse:
    case CTLXCurve::kEllipticalArc:
        return !map.ReversesOrientation();
    default:
        return false;
    }
}

// A print area keeps its place on the sheet.
void KeepPlace(CTLXCurve&, const CCurvePointMap&) {}

// Kinds no row names have their outline mapped.
constexpr CKindTable<KindMap> kMapByKind{{
    {{CTLXCurve::kConstructionLine, CTLXCurve::kRay}, MapInfiniteLine},
    {{CTLXCurve::kCircle}, MapCircle},
    {{CTLXCurve::kSpline}, MapSpline},
    {{CTLXCurve::kEllipse}, MapEllipse},
    {{CTLXCurve::kEllipticalArc, CTLXCurve::kMetafileText, CTLXCurve::kRasterImage}, MapByOwnRule},
    {{CTLXCurve::kSmartShape}, MapSmartShape},
    {{CTLXCurve::kRegion}, MapRegion},
    {{CTLXCurve::kText}, MapText},
    {{CTLXCurve::kTextPath}, MapTextPath},
    {{CTLXCurve::kDimLinear}, MapDimension<CDimLinearData, MapLinearDim, true>},
    {{CTLXCurve::kDimArcAngle}, MapDimension<CDimArcAngleData, MapArcAngleDim, true>},
    {{CTLXCurve::kDimOrdinate}, MapDimension<CDimOrdinateData, MapOrdinateDim, false>},
    {{CTLXCurve::kDimAngular}, MapDimension<CDimAngularData, MapAngularDim, true>},
    {{CTLXCurve::kDimRadial}, MapDimension<CDimRadialData, MapRadialDim, true>},
    {{CTLXCurve::kDimFrame}, MapDimension<CDimFrameData, MapFrameDim, true>},
    {{CTLXCurve::kDimLeader}, MapDimension<CDimLeaderData, MapLeader, false>},
    {{CTLXCurve::kBlock}, MapBlock},
    {{CTLXCurve::kAttribute}, MapAttribute},
    {{CTLXCurve::kXRef}, MapXRef},
    {{CTLXCurve::kPrintArea}, KeepPlace},
}, MapOutline};

} // namespace

void CCurvePointMap::Points(CPointArray& points) const
{
    for (int i = 0; i < points.GetSize(); ++i)
        Point(*points.GetAt(i));
}

void CCurvePointMap::ArcAngles(double& start, double& end) const
{
    RecordAngle(start);
    RecordAngle(end);
    if (!ReversesOrientation())
        return;
    // Reflected in the vertical axis, an arc from 30 to 240 degrees gets the angles 150 and 300.
    // Exchanged, it runs from 300 to 150; the end lies before the start, so one full turn is added
    // and it becomes 510. The sweep is 210 degrees, as before.
    std::swap(start, end);
    if (start > end)
        end += std::ceil((start - end) / kTwoPi) * kTwoPi;
}

void CTLXCurve::ApplyPointMap(const CCurvePointMap& map)
{
    GkCurvePtr kept;
    // The approximation is taken out before the handler runs, so nothing the handler does to the
    // entity can touch it. It is then mapped exactly once and put back.
    if (ApproximationFollowsMap(*this, map))
        kept = m_approximation.Release();
    kMapByKind.Find(m_kind)(*this, map);
    if (kept) {
        map.Geometry(*this, kept.get());
        m_approximation.Reset(std::move(kept));
    }

    // Machining data lies in the same plane as the entity, so bridges and paths get the same map.
    // Any of the three path lists may be null.
    if (CCurveCamData* cam = GetCamData(false)) {
        map.Bridges(cam->m_bridges);
        for (CTLXCurves* paths : {cam->m_paths.get(), cam->m_workPaths.get(),
                                  cam->m_plungePoints.get()})
            if (paths)
                map.Curves(*paths);
    }
    // This runs for every kind once all parts have moved, even for a print area, whose handler
    // does nothing.
    InvalidateCaches();
    SetGeometryChanged(true);
}
