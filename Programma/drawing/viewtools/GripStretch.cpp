/*
 * Ends the two kinds of grip movement as one undoable change each. Both routines first gather what
 * may move and return 0 if that is nothing, then open a commit, save the affected entities, move
 * the grips and push the step. FinishGripStretch adds one displacement to every usable hot grip,
 * while FinishGripDrag sends every usable grabbed grip to the same point. Saving must come before
 * moving, since the undo step needs the old geometry.
 */
#include "drawing/viewtools/GripStretch.h"

#include "drawing/document/DrawingCommit.h"
#include "drawing/document/DrawingObject.h"
#include "drawing/document/UndoStep.h"

#include "drawing/interact/GripDrag.h"
#include "drawing/interact/GripPicking.h"

#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"
#include "drawing/entities/TLXLayer.h"

#include "core/SortedGripArray.h"
#include "core/Tolerances.h"

#include "platform/StringTable.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <unordered_set>
#include <vector>

namespace {

enum : unsigned { kMovingVertices = 64610, kMovedVertices };

// Must run before either text is loaded, so each routine here that needs one calls it; the once
// flag lets the rows be registered a single time.
void RegisterTexts()
{
    static std::once_flag once;
    static constexpr StringRow kRows[] = {
        {kMovingVertices, "Moving %i vertices"},
        {kMovedVertices, "Moved %i vertices"},
    };
    std::call_once(once, [] { RegisterDefaultStrings(kRows, std::size(kRows)); });
}

// A curve whose layer is not found counts as fixed, like one on a locked layer.
bool Movable(CTLXCurves& curves, const CTLXCurve& entity)
{
    if (entity.IsErased())
        return false;
    const CTLXLayer* layer = curves.GetCurveLayer(entity);
    return layer && layer->IsEditable() && !layer->m_lock;
}

CString MovingDescription(int vertices)
{
    RegisterTexts();
    CString description;
    description.Format(LoadResString(kMovingVertices).c_str(), vertices);
    return description;
}

}  // namespace

int FinishGripStretch(CDrawingObject& drawing, CSortedGripArray& hotGrips, const CPoint2D& base,
                      const CPoint2D& final)
{
    const double dx = final.x - base.x;
    const double dy = final.y - base.y;
    if (!std::isfinite(dx) || !std::isfinite(dy) || std::hypot(dx, dy) < kLengthTolMm)
        return 0;
    CTLXCurves& curves = *drawing.GetCurves();
    // Hot grips hold plain entity pointers, so membership is checked by address before Movable
    // reads the entity; the order of the two tests below matters.
    std::unordered_set<const CTLXCurve*> present;
    for (int i = 0; i < curves.GetCount(); ++i)
        present.insert(curves.GetItem(i));
    std::vector<int> moving;
    for (int i = 0; i < hotGrips.GetSize(); ++i) {
        CTLXCurve* entity = hotGrips.GetAt(i).entity;
        if (present.count(entity) && Movable(curves, *entity))
            moving.push_back(i);
    }
    if (moving.empty())
        return 0;

    RegisterTexts();
    CDrawingCommit commit(drawing, CUndoStep::kModify);
    // An entity with several hot grips is saved once. Three grips on two entities give two saves,
    // each passed the count 3.
    std::unordered_set<const CTLXCurve*> saved;
    for (const int i : moving) {
        CTLXCurve* entity = hotGrips.GetAt(i).entity;
        if (saved.insert(entity).second)
            commit.Step().SaveObject(*entity, static_cast<int32_t>(moving.size()));
    }
    for (const int i : moving) {
        // The record is changed through the reference, so the hot grip follows its vertex. From
        // base (10, 0) to final (15, 0) a grip at (2, 3) becomes (7, 3), and MoveGrip gets that
        // absolute position.
        CGripRecord& grip = hotGrips.GetAt(i);
        grip.point.x += dx;
        grip.point.y += dy;
        MoveGrip(*grip.entity, grip.point.x, grip.point.y, grip.gripIndex, CGripFeedback());
        grip.entity->SetGeometryChanged(true);
    }
    commit.Push(MovingDescription(static_cast<int>(moving.size())));
    return static_cast<int>(moving.size());
}

int FinishGripDrag(CDrawingObject& drawing, const CGripPairs& grips, const CGripView& view, const CPoint2D& to)
{
    if (!std::isfinite(to.x) || !std::isfinite(to.y) || !drawing.GetCurves())
        return 0;
    CTLXCurves& curves = *drawing.GetCurves();
    const auto movable = [&](int32_t id) {
        CTLXCurve* entity = curves.FindById(id);
        return entity && Movable(curves, *entity) ? entity : nullptr;
    };
    // An entity named more than once across the three lists is collected once, and so saved once.
    std::vector<CTLXCurve*> entities;
    for (const auto* ids : {&grips.primaryIds, &grips.secondaryIds, &grips.radiusIds})
        for (const int32_t id : *ids)
            if (CTLXCurve* entity = movable(id); entity && std::find(entities.begin(), entities.end(), entity) == entities.end())
                entities.push_back(entity);
    if (entities.empty())
        return 0;

    CDrawingCommit commit(drawing, CUndoStep::kModify);
    for (CTLXCurve* entity : entities)
        commit.Step().SaveObject(*entity, static_cast<int32_t>(entities.size()));
    int moved = 0;
    // Ids and indices are read in pairs up to the end of the shorter list. The count goes up per
    // grip, so two grips of one entity add 2.
    const auto each = [&](const std::vector<int32_t>& ids, const std::vector<int32_t>& indices, auto move) {
        for (size_t k = 0; k < ids.size() && k < indices.size(); ++k) {
            if (CTLXCurve* entity = movable(ids[k])) {
                move(*entity, indices[k]);
                entity->SetGeometryChanged(true);
                entity->SetSelected(true, 1);
                ++moved;
            }
        }
    };
    // The index not being dragged is passed as -1: here the secondary one, in the next call the
    // primary one.
    each(grips.primaryIds, grips.primaryIndices,
         [&](CTLXCurve& entity, int grip) { DragGrip(entity, to.x, to.y, grip, -1, view, CGripFeedback()); });
    each(grips.secondaryIds, grips.secondaryIndices,
         [&](CTLXCurve& entity, int grip) { DragGrip(entity, to.x, to.y, -1, grip, view, CGripFeedback()); });
    each(grips.radiusIds, grips.radiusIndices,
         [&](CTLXCurve& entity, int grip) { DragArcRadius(entity, to.x, to.y, grip, CGripFeedback()); });
    commit.Push(MovingDescription(moved));
    return moved;
}

CString GripStretchMessage(int vertices)
{
    RegisterTexts();
    CString text;
    text.Format(LoadResString(kMovedVertices).c_str(), vertices);
    return text;
}
