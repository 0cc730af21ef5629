/*
 * Turns clicks, two-corner windows and polygons into changes of the entities' selected state. A
 * click gathers the hits within an aperture and asks the chooser only when there are several,
 * while a polygon is built as a temporary closed curve that the entities are tested against. Both
 * end in ApplySelection, so toggling behaves alike in them; a window hands its box to SelectInBox
 * instead. The drag direction read by IsCrossingWindow decides both what a window takes and how
 * its region is drawn.
 */
#include "drawing/viewtools/SelectionRules.h"

#include "drawing/viewtools/IndexedPicking.h"

#include "drawing/interact/GripPicking.h"

#include "drawing/entities/CurveKindName.h"
#include "drawing/entities/CurvesSelection.h"
#include "drawing/entities/EntitySpatialIndex.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

#include "core/BoundingBox.h"
#include "core/DrawingOptions.h"
#include "core/PointArray.h"
#include "core/SortedGripArray.h"
#include "core/Tolerances.h"
#include "core/ViewTransform.h"

#include <cmath>
#include <numeric>

namespace {

bool Finite(const CPoint2D& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

bool SamePoint(const CPoint2D& a, const CPoint2D& b)
{
    // The tolerance holds for each axis separately, so points a little farther apart on a diagonal
    // still count as one.
    return std::fabs(a.x - b.x) < kLengthTolMm && std::fabs(a.y - b.y) < kLengthTolMm;
}

// The polygon's distinct vertices, a closing copy of the first dropped.
std::vector<CPoint2D> Outline(const std::vector<CPoint2D>& vertices)
{
    // A single vertex that is not finite empties the whole outline, which the caller then rejects
    // as too short. Only neighbours are merged: (0,0), (0,0), (4,0), (4,3), (0,0) becomes (0,0),
    // (4,0), (4,3), while a vertex revisited later on the way stays.
    std::vector<CPoint2D> outline;
    for (const CPoint2D& v : vertices) {
        if (!Finite(v))
            return {};
        if (outline.empty() || !SamePoint(outline.back(), v))
            outline.push_back(v);
    }
    while (outline.size() > 1 && SamePoint(outline.front(), outline.back()))
        outline.pop_back();
    return outline;
}

void ApplySelection(CTLXCurve& entity, bool toggle, int mode)
{
    entity.SetSelected(toggle ? !entity.IsSelected() : true, mode);
}

}  // namespace

double ClickAperture(const CViewTransform& view, const CDrawingOptions& options, bool ctrl)
{
    // With a pick box of 4 pixels and 0.5 drawing units a pixel this gives 5 * 0.5 = 2.5, and a
    // magnify factor of 3 with Ctrl makes it 7.5. The absolute value keeps it positive whatever
    // the sign of the view's scale.
    double aperture = std::fabs(view.ToWorldLengthX(options.m_PickBoxSizePixel + 1));
    if (ctrl && options.m_MagnifyFactor > 0)
        aperture *= options.m_MagnifyFactor;
    return std::isfinite(aperture) ? aperture : 0.0;
}

std::vector<CString> ObjectChooserLines(const CTLXCurves& curves, const CHitList& hits)
{
    std::vector<CString> lines;
    for (size_t k = 0; k < hits.ids.size(); ++k) {
        // An id no longer found still gets a line, with the name of kind 0 and an empty layer, so
        // that line k stays hit k and the chooser's answer can index the hit list.
        const CTLXCurve* entity = curves.FindById(hits.ids[k]);
        CString line;
        line.Format("%s (%d) - %s", GetCurveKindName(entity ? entity->GetKind() : 0).c_str(), hits.ids[k],
                    entity ? curves.GetLayerName(entity->GetLayer()).c_str() : "");
        lines.push_back(line);
    }
    return lines;
}

int SelectByClick(CTLXCurves& curves, const CEntitySpatialIndex* index, const CPoint2D& point, double aperture,
                  bool toggle, int mode, IObjectChooser& chooser, CSortedGripArray* gripPoints, CClickPick& pick)
{
    // Reset first, so that every return without a selection leaves the pick at -1.
    pick = CClickPick();
    if (!Finite(point) || !std::isfinite(aperture))
        return 0;
    CHitList hits;
    if (index)
        HitTestAllNear(curves, *index, point.x, point.y, aperture, hits, false);
    else
        HitTestAll(curves, point.x, point.y, aperture, hits, false);
    if (hits.ids.empty())
        return 0;
    int chosen = 0;
    if (hits.ids.size() > 1) {
        chosen = chooser.Choose(curves, hits);
        // An answer outside the list counts as a cancel, which keeps the indexing below within the
        // hit arrays.
        if (chosen < 0 || chosen >= static_cast<int>(hits.ids.size()))
            return -1;
    }
    CTLXCurve* entity = curves.FindById(hits.ids[chosen]);
    if (!entity)
        return 0;
    pick.id = hits.ids[chosen];
    pick.vertex = hits.spans[chosen];
    pick.point = hits.points[chosen];
    ApplySelection(*entity, toggle, mode);
    // Tested after the change, since only a toggle can leave the entity unselected; its hot grips
    // must not outlive its selection.
    if (gripPoints && !entity->IsSelected())
        gripPoints->RemoveEntity(entity);
    return 1;
}

bool IsCrossingWindow(const CPoint2D& first, const CPoint2D& cursor)
{
    // Equal x counts as crossing, and the y order plays no part.
    return !(first.x < cursor.x);
}

int SelectByWindow(CTLXCurves& curves, const CPoint2D& first, const CPoint2D& second, bool toggle, int mode)
{
    // Corners that are not finite leave the selection as it was, but the current count is still
    // returned.
    if (Finite(first) && Finite(second)) {
        CBoundingBox box;
        box.SetFromCorners(first.x, first.y, second.x, second.y);
        SelectInBox(curves, box, !IsCrossingWindow(first, second), toggle, mode);
    }
    return curves.CountSelected();
}

CWindowRegionStyle WindowRegionStyle(const CPoint2D& first, const CPoint2D& cursor, bool zoomWindow)
{
    CWindowRegionStyle style;
    if (zoomWindow) {
        style.fillColor = 2;
        style.lineColor = 7;
    } else if (IsCrossingWindow(first, cursor)) {
        style.fillColor = 1;
        style.selected = true;
    }
    return style;
}

int SelectByPolygon(CTLXCurves& curves, const CEntitySpatialIndex* index, const std::vector<CPoint2D>& vertices,
                    bool insideForm, bool invert)
{
    // The closing copy is dropped here and put back once below, so the polygon closes the same way
    // whether or not the caller repeated the first vertex.
    const std::vector<CPoint2D> outline = Outline(vertices);
    if (outline.size() < 3)
        return 0;
    CTLXCurve polygon(-1);
    polygon.BeginPolyline(outline[0].x, outline[0].y);
    for (size_t k = 1; k < outline.size(); ++k)
        polygon.AppendVertex(outline[k].x, outline[k].y);
    polygon.AppendVertex(outline[0].x, outline[0].y);
    polygon.ClosePolyline();
    CBoundingBox area;
    polygon.GetExtents(area);

    std::vector<int> positions;
    // The positions are indices into curves, so an index built for another state of it would name
    // the wrong entities; every position is tested instead.
    if (index && index->IsBuiltFor(curves)) {
        index->Query(area, positions);
    } else {
        positions.resize(curves.GetCount());
        std::iota(positions.begin(), positions.end(), 0);
    }
    int taken = 0;
    for (const int i : positions) {
        CTLXCurve* entity = curves.GetItem(i);
        if (!entity || !IsPickable(curves, *entity))
            continue;
        CBoundingBox box;
        entity->GetExtents(box);
        bool takes = false;
        if (insideForm) {
            // The box test is a cheap refusal before the exact containment test. An infinite
            // entity can never lie inside.
            takes = !entity->IsInfinite() && area.ContainsBox(box) && polygon.ContainsCurve(*entity);
        } else if (entity->IsInfinite() || box.Intersects(area)) {
            // Infinite entities skip the box test. An entity wholly inside has no crossings with
            // the outline, so containment is asked as well.
            CPointArray crossings;
            entity->Intersect(polygon, crossings);
            takes = crossings.GetSize() > 0 || polygon.ContainsCurve(*entity);
        }
        if (!takes)
            continue;
        ApplySelection(*entity, invert, 1);
        ++taken;
    }
    // Done once after the loop, when the final number of selected entities is known. The returned
    // count includes entities that invert has just deselected.
    LimitGripSelection(curves, kMaxGripEntities);
    return taken;
}
