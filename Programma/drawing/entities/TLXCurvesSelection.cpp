/*
 * Counts entities and changes their selection, walking the collection from first to last. The
 * entity counters pass a test to CountWhere, and each test starts from the same idea of a live
 * entity: not erased and of a kind above 0. SelectAll selects only what lies on an editable layer
 * and passes m_kindFilter; ApplySelectionFilter checks the same two conditions later and drops
 * what no longer meets them.
 */
#include "drawing/entities/TLXCurves.h"

#include "drawing/entities/BridgeList.h"
#include "drawing/entities/CurveCamData.h"
#include "drawing/entities/TLXCurve.h"

namespace {

bool IsLive(const CTLXCurve& curve)
{
    return !curve.IsErased() && curve.GetKind() > 0;
}

bool IsLiveSelected(const CTLXCurve& curve)
{
    return IsLive(curve) && curve.IsSelected();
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
    // The print area is left out: two selected lines and a selected print area give 2, although
    // CountSelectedOfKind(kPrintArea) gives 1.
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

// Bridges carry a selection of their own, so they count here whether or not their curve is
// selected.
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
            // Only selecting is restricted. Deselecting also reaches entities on layers that
            // cannot be edited or outside the filter, so a layer that changed after the selection
            // does not keep its entities selected.
            if (!GetLayers().GetLayer(curve.GetLayer()).IsEditable() ||
                !curve.MatchesKindFilter(m_kindFilter))
                continue;
        } else if (CCurveCamData* cam = curve.GetCamData(false)) {
            cam->m_bridges.DeselectAll();
        }
        curve.SetSelected(select, mode);
    }
    // The size of the collection, not the number of entities changed.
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
        // An entity without a layer is treated like one on a layer that cannot be edited, and
        // loses its selection.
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
