/*
 * Decides what a mouse press starts and records it in a CPressHit. PressHitTest tries the cases in
 * a fixed order: a running command, then grips under the cursor, and only without grips a selected
 * entity. With grips, shift toggles them as hot, existing hot grips start a stretch while grip
 * editing is on, and otherwise the grips are taken for dragging. The press can already change
 * state, since it may deselect entities that cannot move or edit hotGrips.
 */
#include "drawing/viewtools/PressHitTest.h"

#include "drawing/interact/EntityGrips.h"
#include "drawing/interact/EntityHitTest.h"

#include "drawing/entities/EntitySpatialIndex.h"

#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"
#include "drawing/entities/TLXLayer.h"

#include "core/PointArray.h"
#include "core/SortedGripArray.h"

#include <algorithm>
#include <cmath>

namespace {

bool Editable(CTLXCurves& curves, const CTLXCurve& entity)
{
    const CTLXLayer* layer = curves.GetCurveLayer(entity);
    return layer && layer->IsEditable() && !layer->m_lock;
}

// Works over the whole selection, not only the entity that was hit. Of three selected entities
// with one on a locked layer, that one is deselected, skipped goes up by 1 and two ids are armed;
// with all three locked the selection ends empty and the action is kLocked.
void ArmSelectionDrag(CTLXCurves& curves, CPressHit& hit)
{
    for (int i = 0; i < curves.GetCount(); ++i) {
        CTLXCurve& entity = *curves.GetItem(i);
        if (!entity.IsSelected())
            continue;
        if (!Editable(curves, entity)) {
            entity.SetSelected(false, 1);
            ++hit.skipped;
            continue;
        }
        hit.movingIds.push_back(entity.GetId());
    }
    hit.action = hit.movingIds.empty() ? CPressHit::kLocked : CPressHit::kDragSelection;
    hit.dragKind = hit.movingIds.empty() ? 0 : 1;
    hit.result = hit.movingIds.empty() ? 0 : 1;
}

// Only primary grips are toggled; secondary and radius grips under the cursor are left alone.
void ToggleHotGrips(CTLXCurves& curves, const CGripPairs& grips, CSortedGripArray& hotGrips)
{
    for (size_t k = 0; k < grips.primaryIds.size(); ++k) {
        CTLXCurve* entity = curves.FindById(grips.primaryIds[k]);
        if (!entity || !Editable(curves, *entity))
            continue;
        const int grip = grips.primaryIndices[k];
        int found = 0;
        const int at = hotGrips.Find(entity, grip, found);
        if (found) {
            hotGrips.RemoveAt(at);
            continue;
        }
        CPointArray points;
        GetGripPoints(*entity, points, true);
        // An index outside the entity's grip points falls back to the position kept with the
        // picked grips.
        const CPoint2D* point = grip >= 0 && grip < points.GetSize() ? points.GetAt(grip) : nullptr;
        hotGrips.InsertSorted(entity, grip, point ? *point : CPoint2D(grips.x, grips.y));
    }
}

// The entities of the grips under the cursor that may move, each once.
void CollectMovingGrips(CTLXCurves& curves, CPressHit& hit)
{
    bool locked = false;
    const auto take = [&](const std::vector<int32_t>& ids) {
        for (const int32_t id : ids) {
            const CTLXCurve* entity = curves.FindById(id);
            if (!entity)
                continue;
            if (!Editable(curves, *entity)) {
                locked = true;
                continue;
            }
            if (std::find(hit.movingIds.begin(), hit.movingIds.end(), id) == hit.movingIds.end())
                hit.movingIds.push_back(id);
        }
    };
    take(hit.grips.primaryIds);
    take(hit.grips.secondaryIds);
    take(hit.grips.radiusIds);
    if (hit.movingIds.empty()) {
        hit.action = CPressHit::kLocked;
        hit.result = 0;
        return;
    }
    // A flag here, not a count: two locked entities still give 1, where ArmSelectionDrag would add
    // 2.
    hit.skipped = locked ? 1 : 0;
    hit.action = CPressHit::kDragGrips;
    hit.dragKind = 2;
}

// A selected entity under the cursor, whatever its layer: a press on a
// locked one is told so rather than taken for a click on empty space.
bool HitsSelected(CTLXCurves& curves, const CEntitySpatialIndex* index, const CPoint2D& cursor, double aperture)
{
    std::vector<int> positions;
    // A null index is allowed and, like one not built for this collection, leads to a test of
    // every position.
    if (index && index->IsBuiltFor(curves)) {
        index->QueryNear(cursor.x, cursor.y, aperture, positions);
    } else {
        positions.resize(curves.GetCount());
        for (int i = 0; i < curves.GetCount(); ++i)
            positions[i] = i;
    }
    for (const int i : positions) {
        CTLXCurve* entity = curves.GetItem(i);
        if (entity && entity->IsSelected() && HitTestCurve(*entity, cursor.x, cursor.y, aperture, false))
            return true;
    }
    return false;
}

}  // namespace

CPressHit PressHitTest(CTLXCurves& curves, const CEntitySpatialIndex* index, const CPoint2D& cursor,
                       double clickAperture, double gripTolerance, const CGripView& view, bool commandRuns,
                       bool shift, bool gripEditing, CSortedGripArray& hotGrips)
{
    CPressHit hit;
    // While a command runs, the default record goes back and neither the selection nor the hot
    // grips change.
    if (commandRuns)
        return hit;
    hit.action = CPressHit::kNothing;
    if (!std::isfinite(cursor.x) || !std::isfinite(cursor.y))
        return hit;
    CollectGripsAt(curves, cursor.x, cursor.y, gripTolerance, hit.grips, view);
    if (hit.grips.IsEmpty()) {
        // Without a selected entity under the cursor the action stays kNothing.
        if (HitsSelected(curves, index, cursor, clickAperture))
            ArmSelectionDrag(curves, hit);
        return hit;
    }
    // Tested before the stretch, so that grips can still be added or removed once some are hot.
    if (shift) {
        ToggleHotGrips(curves, hit.grips, hotGrips);
        hit.action = CPressHit::kToggleHotGrips;
        hit.dragKind = 2;
        return hit;
    }
    // Any grip under the cursor will do; it need not be a hot one itself.
    if (gripEditing && hotGrips.GetSize() > 0) {
        hit.action = CPressHit::kStartStretch;
        hit.dragKind = 2;
        hit.result = 0;
        return hit;
    }
    CollectMovingGrips(curves, hit);
    return hit;
}
