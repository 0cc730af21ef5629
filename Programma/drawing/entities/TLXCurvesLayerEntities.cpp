/*
 * Deletes, moves or selects the entities of one layer by comparing each entity's layer index with
 * the wanted one. Where the layer comes as a name, it is looked up first, and an unknown name
 * changes nothing. Deleting and moving hold the entity lock and then recompute the extents;
 * selecting does neither.
 */
#include "drawing/entities/TLXCurves.h"

#include "drawing/entities/TLXCurve.h"

#include <vector>

int CTLXCurves::DeleteLayerCurves(const char* layerName)
{
    bool found = false;
    const int layer = GetLayers().FindIndexByName(layerName, found);
    if (!found)
        return 0;
    WaitWhileBusy();
    auto lock = LockEntities();
    // Entities are only flagged here and go in one call afterwards, so no index shifts during the
    // loop.
    std::vector<char> removed(GetCount(), 0);
    for (int i = 0; i < GetCount(); ++i)
        removed[i] = GetItem(i)->GetLayer() == layer;
    const int count = m_curves.RemoveAndDeleteFlagged(removed);
    RecalcExtents(false);
    return count;
}

void CTLXCurves::MoveLayerCurves(int layer, double dx, double dy)
{
    auto lock = LockEntities();
    for (int i = 0; i < GetCount(); ++i) {
        CTLXCurve& curve = *GetItem(i);
        if (curve.GetLayer() == layer)
            curve.MoveBy(dx, dy);
    }
    RecalcExtents(false);
}

void CTLXCurves::SelectLayerByName(const char* layerName, bool select, int mode)
{
    bool found = false;
    const int layer = GetLayers().FindIndexByName(layerName, found);
    if (!found)
        return;
    for (int i = 0; i < GetCount(); ++i) {
        CTLXCurve& curve = *GetItem(i);
        if (curve.GetLayer() == layer && !curve.IsErased())
            curve.SetSelected(select, mode);
    }
}
