#include "drawing/entities/TLXCurves.h"

#include "drawing/entities/BridgeList.h"
#include "drawing/entities/CurveCamData.h"
#include "drawing/entities/TLXCurve.h"

#include "core/BoundingBox.h"
#include "core/PointArray.h"

#include <cmath>

namespace {

bool IsLive(const CTLXCurve& curve)
{
    return !curve.IsErased() && curve.GetKind() > 0;
}

bool IsLiveSelected(const CTLXCurve& curve)
{
    return IsLive(curve) && curve.IsSelected();
}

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
    CPoint2D start, through;
    if (!curve.GetEndPointRec(0, start, curve.GetGeometry(1)) || !curve.GetEndPointRec(1, through, curve.GetGeometry(1)))
        return false;
    const double length = std::hypot(through.x - start.x, through.y - start.y);
    const double reach = std::fabs(box.left - start.x) + std::fabs(box.bottom - start.y) + box.Width() + box.Height();
    if (!(length > 0.0) || !std::isfinite(reach))
        return false;
    const double ux = (through.x - start.x) / length * reach;
    const double uy = (through.y - start.y) / length * reach;
    const double back = curve.GetKind() == CTLXCurve::kRay ? 0.0 : 1.0;
    CTLXCurve line(-1);
    line.SetLine(CPoint2D(start.x - back * ux, start.y - back * uy), CPoint2D(start.x + ux, start.y + uy),
                 CTLXCurve::kLine);
    return Crosses(line, frame);
}

template <typename Test>
int CountWhere(const CTLXCurves& curves, Test test)
{
    int count = 0;
    for (int i = 0; i < curves.GetCount(); ++i)
        count += test(*curves.GetItem(i)) ? 1 : 0;
    return count;
}

} // namespace

int CTLXCurves::CountAll() const
{
    return CountWhere(*this, IsLive);
}

int CTLXCurves::CountSelected() const
{
    return CountWhere(*this, [](const CTLXCurve& curve) {
        return IsLiveSelected(curve) && curve.GetKind() != CTLXCurve::kPrintArea;
    });
}

int CTLXCurves::CountSelectedOfKind(int kind) const
{
    return CountWhere(*this, [kind](const CTLXCurve& curve) {
        return IsLiveSelected(curve) && curve.GetKind() == kind;
    });
}

int CTLXCurves::CountSelectedInFilter(uint32_t mask) const
{
    return CountWhere(*this, [mask](const CTLXCurve& curve) {
        return IsLiveSelected(curve) && curve.MatchesKindFilter(mask);
    });
}

int CTLXCurves::CountOfKind(int kind) const
{
    return CountWhere(*this, [kind](const CTLXCurve& curve) {
        return IsLive(curve) && curve.GetKind() == kind;
    });
}

int CTLXCurves::CountInFilter(uint32_t mask) const
{
    return CountWhere(*this, [mask](const CTLXCurve& curve) {
        return IsLive(curve) && curve.MatchesKindFilter(mask);
    });
}

int CTLXCurves::CountSelectedBridges() const
{
    int count = 0;
    for (int i = 0; i < GetCount(); ++i)
        if (const CCurveCamData* cam = m_curves.GetAt(i)->GetCamData(false))
            count += cam->m_bridges.CountSelected();
    return count;
}

CTLXCurve* CTLXCurves::GetFirstSelected() const
{
    for (int i = 0; i < GetCount(); ++i)
        if (m_curves.GetAt(i)->IsSelected())
            return m_curves.GetAt(i);
    return nullptr;
}

int CTLXCurves::SelectAll(bool select, int mode)
{
    for (int i = 0; i < GetCount(); ++i) {
        CTLXCurve& curve = *m_curves.GetAt(i);
        if (curve.IsErased() || curve.GetKind() == CTLXCurve::kPrintArea)
            continue;
        if (select) {
            if (!GetLayers().GetLayer(curve.GetLayer()).IsEditable() ||
                !curve.MatchesKindFilter(m_kindFilter))
                continue;
        } else if (CCurveCamData* cam = curve.GetCamData(false)) {
            cam->m_bridges.DeselectAll();
        }
        curve.SetSelected(select, mode);
    }
    return GetCount();
}

void CTLXCurves::DeselectOtherKinds(int kind)
{
    for (int i = 0; i < GetCount(); ++i) {
        CTLXCurve& curve = *m_curves.GetAt(i);
        if (curve.IsSelected() && curve.GetKind() != kind)
            curve.SetSelected(false, 1);
    }
}

void CTLXCurves::DeselectOutsideFilter(uint32_t mask)
{
    for (int i = 0; i < GetCount(); ++i) {
        CTLXCurve& curve = *m_curves.GetAt(i);
        if (curve.IsSelected() && !curve.MatchesKindFilter(mask))
            curve.SetSelected(false, 1);
    }
}

bool CTLXCurves::ApplySelectionFilter()
{
    bool deselected = false;
    for (int i = 0; i < GetCount(); ++i) {
        CTLXCurve& curve = *m_curves.GetAt(i);
        if (!curve.IsSelected())
            continue;
        const CTLXLayer* layer = GetCurveLayer(curve);
        if (layer && layer->IsEditable() && curve.MatchesKindFilter(m_kindFilter))
            continue;
        curve.SetSelected(false, 1);
        deselected = true;
    }
    return deselected;
}

void CTLXCurves::SetAllGeometryChanged(bool changed)
{
    for (int i = 0; i < GetCount(); ++i)
        m_curves.GetAt(i)->SetGeometryChanged(changed);
}

bool CTLXCurves::IsPickable(const CTLXCurve& curve)
{
    if (curve.IsErased() || curve.GetKind() == CTLXCurve::kPrintArea)
        return false;
    return GetLayers().GetLayer(curve.GetLayer()).IsSelectable() && curve.MatchesKindFilter(m_kindFilter);
}

void CTLXCurves::SelectLayer(int layer, bool select, int mode)
{
    for (int i = 0; i < GetCount(); ++i) {
        CTLXCurve& curve = *m_curves.GetAt(i);
        if (curve.IsErased() || curve.GetKind() == CTLXCurve::kPrintArea)
            continue;
        if (!select || curve.GetLayer() == layer)
            curve.SetSelected(select, mode);
    }
}

void CTLXCurves::InvertSelection()
{
    for (int i = 0; i < GetCount(); ++i) {
        CTLXCurve& curve = *m_curves.GetAt(i);
        if (curve.IsErased() || curve.GetKind() == CTLXCurve::kPrintArea)
            continue;
        curve.SetSelected(!curve.IsSelected(), 1);
    }
    LimitGripSelection(kMaxGripEntities);
}

void CTLXCurves::SelectInBox(const CBoundingBox& box, bool insideOnly, bool toggle, int mode)
{
    CTLXCurve frame(-1);
    if (!insideOnly)
        frame.SetChamferedRectangle(CPoint2D(box.left, box.bottom), box.Width(), box.Height(), 0.0, 0.0);
    for (int i = 0; i < GetCount(); ++i) {
        CTLXCurve& curve = *m_curves.GetAt(i);
        if (!IsPickable(curve))
            continue;
        CBoundingBox extents;
        curve.GetExtents(extents);
        // Unbounded lines have no extents: no box holds them, they can only cross it.
        const bool unbounded = curve.IsInfinite();
        bool qualifies = !unbounded && box.ContainsBox(extents);
        if (!qualifies && !insideOnly && (unbounded || extents.Intersects(box)))
            qualifies = unbounded ? CrossesBox(curve, box, frame) : Crosses(curve, frame);
        if (qualifies)
            curve.SetSelected(toggle ? !curve.IsSelected() : true, mode);
    }
    LimitGripSelection(kMaxGripEntities);
}

void CTLXCurves::LimitGripSelection(int n)
{
    std::vector<CTLXCurve*> withGrips;
    for (int i = 0; i < GetCount(); ++i)
        if (m_curves.GetAt(i)->IsGripSelected())
            withGrips.push_back(m_curves.GetAt(i));
    if (static_cast<int>(withGrips.size()) <= n)
        return;
    for (CTLXCurve* curve : withGrips)
        curve->SetSelected(true, 0);
}

void CTLXCurves::SetSelectionMode(int mode)
{
    for (int i = 0; i < GetCount(); ++i)
        if (m_curves.GetAt(i)->IsSelected())
            m_curves.GetAt(i)->SetSelected(true, mode);
}

void CTLXCurves::SelectAllBridges(bool select)
{
    for (int i = 0; i < GetCount(); ++i) {
        CTLXCurve& curve = *m_curves.GetAt(i);
        if (curve.IsErased() || curve.GetKind() == CTLXCurve::kPrintArea || (select && !IsPickable(curve)))
            continue;
        if (CCurveCamData* cam = curve.GetCamData(false))
            cam->m_bridges.SelectAll(select);
    }
}
