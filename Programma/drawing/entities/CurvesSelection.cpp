/*
 * Walks a drawing's collection and changes the selection of entities or of their CAM bridges.
 * Window selections take what IsPickable lets through, while layer selection and inversion only
 * pass over erased entities and print areas. The mode handed to SetSelected decides whether grips
 * show: 1 shows them, 0 selects without them. SelectInBox and InvertSelection finish by capping
 * the entities with grips; SelectLayer and SetSelectionMode apply no cap.
 */
#include "drawing/entities/CurvesSelection.h"

#include "drawing/entities/BridgeList.h"
#include "drawing/entities/CurveCamData.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

#include "core/BoundingBox.h"
#include "core/PointArray.h"

#include <cmath>
#include <vector>

namespace {

bool Crosses(CTLXCurve& curve, CTLXCurve& frame)
{
    CPointArray crossings;
    curve.Intersect(frame, crossings);
    return crossings.GetSize() > 0;
}

// A construction line (both ways) or ray (forwards) taken far enough to
// reach past the box from its start.
bool CrossesBox(CTLXCurve& curve, const CBoundingBox& box, CTLXCurve& frame)
{
    // The two points only give the direction; an entity that cannot supply both is not selected.
    CPoint2D start, through;
    if (!curve.GetEndPointRec(0, start, curve.GetGeometry(1)) || !curve.GetEndPointRec(1, through, curve.GetGeometry(1)))
        return false;
    const double length = std::hypot(through.x - start.x, through.y - start.y);
    // No corner of the box is farther from the start than this sum. For a box from (0, 0) to (10,
    // 5) and a start at (-20, 0) it is 20 + 0 + 10 + 5 = 35, while the farthest corner lies about
    // 30.4 away.
    const double reach = std::fabs(box.left - start.x) + std::fabs(box.bottom - start.y) + box.Width() + box.Height();
    // Coinciding points give no direction and would divide by zero below; the negated test also
    // turns away NaN.
    if (!(length > 0.0) || !std::isfinite(reach))
        return false;
    const double ux = (through.x - start.x) / length * reach;
    const double uy = (through.y - start.y) / length * reach;
    // A ray begins at its start point, so nothing is added behind it; a construction line gets the
    // same reach on both sides.
    const double back = curve.GetKind() == CTLXCurve::kRay ? 0.0 : 1.0;
    CTLXCurve line(-1);
    line.SetLine(CPoint2D(start.x - back * ux, start.y - back * uy), CPoint2D(start.x + ux, start.y + uy),
                 CTLXCurve::kLine);
    return Crosses(line, frame);
}

} // namespace

bool IsPickable(CTLXCurves& curves, const CTLXCurve& curve)
{
    if (curve.IsErased() || curve.GetKind() == CTLXCurve::kPrintArea)
        return false;
    return curves.GetLayers().GetLayer(curve.GetLayer()).IsSelectable() &&
           curve.MatchesKindFilter(curves.GetKindFilter());
}

void SelectLayer(CTLXCurves& curves, int layer, bool select, int mode)
{
    for (int i = 0; i < curves.GetCount(); ++i) {
        CTLXCurve& curve = *curves.GetItem(i);
        if (curve.IsErased() || curve.GetKind() == CTLXCurve::kPrintArea)
            continue;
        if (!select || curve.GetLayer() == layer)
            curve.SetSelected(select, mode);
    }
}

void InvertSelection(CTLXCurves& curves)
{
    for (int i = 0; i < curves.GetCount(); ++i) {
        CTLXCurve& curve = *curves.GetItem(i);
        if (curve.IsErased() || curve.GetKind() == CTLXCurve::kPrintArea)
            continue;
        curve.SetSelected(!curve.IsSelected(), 1);
    }
    LimitGripSelection(curves, kMaxGripEntities);
}

void SelectInBox(CTLXCurves& curves, const CBoundingBox& box, bool insideOnly, bool toggle, int mode)
{
    CTLXCurve frame(-1);
    // Zero chamfers make a plain rectangle of the box's edges. With insideOnly the frame stays
    // unset, and no test below reaches it.
    if (!insideOnly)
        frame.SetChamferedRectangle(CPoint2D(box.left, box.bottom), box.Width(), box.Height(), 0.0, 0.0);
    for (int i = 0; i < curves.GetCount(); ++i) {
        CTLXCurve& curve = *curves.GetItem(i);
        if (!IsPickable(curves, curve))
            continue;
        CBoundingBox extents;
        curve.GetExtents(extents);
        // Unbounded lines have no extents: no box holds them, they can only cross it.
        const bool unbounded = curve.IsInfinite();
        bool qualifies = !unbounded && box.ContainsBox(extents);
        // The extents are a cheap first test; the edges decide. A circle of radius 100 centred on
        // a box 10 wide has extents that meet the box, yet it crosses no edge and is not taken.
        if (!qualifies && !insideOnly && (unbounded || extents.Intersects(box)))
            qualifies = unbounded ? CrossesBox(curve, box, frame) : Crosses(curve, frame);
        if (qualifies)
            curve.SetSelected(toggle ? !curve.IsSelected() : true, mode);
    }
    LimitGripSelection(curves, kMaxGripEntities);
}

void LimitGripSelection(CTLXCurves& curves, int n)
{
    std::vector<CTLXCurve*> withGrips;
    for (int i = 0; i < curves.GetCount(); ++i)
        if (curves.GetItem(i)->IsGripSelected())
            withGrips.push_back(curves.GetItem(i));
    // With n = 10, ten entities keep their grips; an eleventh takes them from all eleven, not just
    // from itself.
    if (static_cast<int>(withGrips.size()) <= n)
        return;
    for (CTLXCurve* curve : withGrips)
        curve->SetSelected(true, 0);
}

void SetSelectionMode(CTLXCurves& curves, int mode)
{
    for (int i = 0; i < curves.GetCount(); ++i)
        if (curves.GetItem(i)->IsSelected())
            curves.GetItem(i)->SetSelected(true, mode);
}

void SelectAllBridges(CTLXCurves& curves, bool select)
{
    for (int i = 0; i < curves.GetCount(); ++i) {
        CTLXCurve& curve = *curves.GetItem(i);
        // The pickable test applies only when selecting, so bridges on a layer that has since been
        // switched off can still be deselected.
        if (curve.IsErased() || curve.GetKind() == CTLXCurve::kPrintArea || (select && !IsPickable(curves, curve)))
            continue;
        if (CCurveCamData* cam = curve.GetCamData(false))
            cam->m_bridges.SelectAll(select);
    }
}

void SelectBridgesInWindow(CTLXCurves& curves, const CPoint2D& corner1, const CPoint2D& corner2)
{
    CBoundingBox window;
    window.SetFromCorners(corner1.x, corner1.y, corner2.x, corner2.y);
    for (int i = 0; i < curves.GetCount(); ++i) {
        CTLXCurve& curve = *curves.GetItem(i);
        CCurveCamData* cam = curve.GetCamData(false);
        if (!cam || !IsPickable(curves, curve))
            continue;
        CBoundingBox extents;
        curve.GetExtents(extents);
        // The entity's extents only rule out distant entities; which bridges are taken is left to
        // SelectInWindow.
        if (extents.Intersects(window))
            cam->m_bridges.SelectInWindow(corner1, corner2);
    }
}
