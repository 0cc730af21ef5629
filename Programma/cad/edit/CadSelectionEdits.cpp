/*
 * Applies the CAD view's edits to the selected entities and records what undoes them. Most edits
 * go through ChangeSelection, which takes the entity lock, opens a commit, walks the collection
 * and pushes the step only when something was counted. Transform adds the choice between changing
 * in place and changing copies, and SetProperty adds a filter for values that differ. Erasing and
 * pasting open their own commit in the same order, lock first. Grip drags are left to the grip
 * functions, with the grabbed grips and their transform held here between press and release.
 */
#include "cad/edit/CadSelectionEdits.h"

#include "cad/CommandTranscript.h"
#include "cad/edit/CadEditTexts.h"

#include "drawing/document/CadDrawing.h"
#include "drawing/document/DrawingCommit.h"
#include "drawing/document/UndoStep.h"
#include "drawing/viewtools/GripStretch.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"
#include "drawing/entities/TLXLayers.h"

#include "core/BoundingBox.h"

#include "platform/Reporter.h"

using namespace cadedit;

namespace {

// More selected objects than this ask before they are deleted.
constexpr int kEraseQuestionAbove = 1000;
// More grip-selected entities than this lose their grips after a transform.
constexpr int kGripLimit = 10;

// Print areas are changed along with the rest but are left out of the reported numbers and of the
// clipboard corner.
bool Counts(const CTLXCurve& entity) { return entity.GetKind() != CTLXCurve::kPrintArea; }

} // namespace

CCadSelectionEdits::CCadSelectionEdits(CCadDrawing& drawing, CCommandTranscript& transcript)
    : m_drawing(drawing), m_transcript(transcript)
{
}

void CCadSelectionEdits::Print(const CString& text) const { m_transcript.ShowPrompt(text, false, 1000); }

bool CCadSelectionEdits::LayerLocked(const CTLXCurve& entity) const
{
    // An entity whose layer cannot be found is treated as locked, so it is skipped rather than
    // changed.
    const CTLXLayer* layer = m_drawing.GetLayer(entity.GetLayer());
    return !layer || layer->m_lock;
}

int CCadSelectionEdits::ChangeSelection(int undoType, const std::function<void(CUndoStep&)>& parameters,
                                        const EntityChange& change, unsigned doneId, unsigned undoId,
                                        const EntityFilter& wanted)
{
    return m_drawing.RunCommand([&] {
        CTLXCurves& curves = *m_drawing.GetCurves();
        // The lock is taken first so that a reversal happens under it too.
        auto lock = curves.LockEntities();
        CDrawingCommit commit(m_drawing, undoType);
        if (parameters)
            parameters(commit.Step());
        // Marks from earlier edits are cleared first, so that after the walk only entities handled
        // by this edit carry one.
        curves.SetAllGeometryChanged(false);
        int changed = 0;
        int skipped = 0;
        for (int i = 0; i < curves.GetCount(); ++i) {
            CTLXCurve& entity = *curves.GetItem(i);
            // The filter is asked before the lock: an entity that already has the wanted value
            // stays selected and is not reported as skipped, even on a locked layer.
            if (!entity.IsSelected() || (wanted && !wanted(entity)))
                continue;
            if (LayerLocked(entity)) {
                entity.SetSelected(false, 0);
                ++skipped;
                continue;
            }
            const bool counts = Counts(entity);
            change(entity, commit.Step());
            entity.SetGeometryChanged(true);
            changed += counts ? 1 : 0;
        }
        // The total is rebuilt from both counts: 2 skipped and 3 changed print "2 of 5 objects
        // skipped". This comes before the early return, so a selection that is wholly locked still
        // gets its explanation.
        if (skipped > 0)
            Print(CString::Formatted(CadEditText(IDS_SKIPPED_LOCKED).c_str(), skipped, changed + skipped));
        // Returning before Push means that no step is taken and no done text is printed.
        if (changed == 0)
            return 0;
        commit.Push(CadEditCount(undoId, changed));
        Print(CadEditCount(doneId, changed));
        return changed;
    });
}

CTLXCurve& CCadSelectionEdits::AppendCopy(const CTLXCurve& entity)
{
    CTLXCurves& curves = *m_drawing.GetCurves();
    CTLXCurve& copy = *curves.GetItem(curves.AddCopy(entity, nullptr, CTLXCurves::kKeepLayer));
    // ChangeSelection reads the count afresh on each pass, so its walk reaches this copy too. Were
    // the copy still selected, it would be copied in its turn and the walk would never end.
    copy.SetSelected(false, 0);
    return copy;
}

// The type, the parameters and the first two texts serve only the change in place; the last two
// texts serve only the copies. When copying, the transform is given the appended copy, and the
// original keeps its place and its selection.
int CCadSelectionEdits::Transform(bool copy, int undoType, const std::function<void(CUndoStep&)>& parameters,
                                  const std::function<void(CTLXCurve&)>& transform, unsigned doneId,
                                  unsigned undoId, unsigned copyDoneId, unsigned copyUndoId)
{
    int changed = 0;
    if (copy) {
        // A typeless step: its reversal removes what was appended since it began.
        changed = ChangeSelection(
            CUndoStep::kUnspecified, nullptr, [&](CTLXCurve& entity, CUndoStep&) { transform(AppendCopy(entity)); },
            copyDoneId, copyUndoId);
    } else {
        // The id joins the step once the entity has changed: a reversal
        // undoes only what was done.
        changed = ChangeSelection(
            undoType, parameters,
            [&](CTLXCurve& entity, CUndoStep& step) {
                transform(entity);
                step.AddObjectId(entity.GetId());
            },
            doneId, undoId);
    }
    LimitGrips();
    return changed;
}

void CCadSelectionEdits::LimitGrips() const
{
    CTLXCurves& curves = *m_drawing.GetCurves();
    int withGrips = 0;
    // The count breaks off at 11, which is enough to know that the limit of 10 is passed. Exactly
    // 10 entities keep their grips.
    for (int i = 0; i < curves.GetCount() && withGrips <= kGripLimit; ++i)
        withGrips += curves.GetItem(i)->IsGripSelected() ? 1 : 0;
    if (withGrips <= kGripLimit)
        return;
    // Starts again from the first entity, since the count may have stopped early. The entities
    // stay selected and lose only their grips.
    for (int i = 0; i < curves.GetCount(); ++i)
        if (CTLXCurve& entity = *curves.GetItem(i); entity.IsGripSelected())
            entity.SetSelected(true, 0);
}

bool CCadSelectionEdits::MoveSelection(double dx, double dy)
{
    // Never copies, so the last two texts are not used and merely repeat the first two.
    Transform(
        false, CUndoStep::kMove,
        [&](CUndoStep& step) {
            // The step holds the displacement and the ids that Transform adds, not the entities
            // themselves, so both values must be those passed to MoveBy.
            step.m_a = dx;
            step.m_b = dy;
        },
        [&](CTLXCurve& entity) { entity.MoveBy(dx, dy); }, IDS_MOVED, IDS_MOVING, IDS_MOVED, IDS_MOVING);
    return true;
}

bool CCadSelectionEdits::RotateSelection(const CPoint2D& pivot, double radians, bool copy)
{
    Transform(
        copy, CUndoStep::kRotate,
        [&](CUndoStep& step) {
            // The reversal has only this pivot and angle to go by, so they must be the ones given
            // to Rotate.
            step.m_pointA = pivot;
            step.m_a = radians;
        },
        [&](CTLXCurve& entity) { entity.Rotate(pivot, radians); }, IDS_ROTATED, IDS_ROTATING, IDS_COPIED_ROTATED,
        IDS_COPYING_ROTATING);
    return true;
}

bool CCadSelectionEdits::ScaleSelection(const CPoint2D& pivot, double factor, bool copy)
{
    if (copy) {
        // For copies the step has no type, and undoing it removes them; nothing has to be saved,
        // because the originals are not scaled.
        Transform(
            true, CUndoStep::kUnspecified, nullptr, [&](CTLXCurve& entity) { entity.Scale(pivot, factor); },
            IDS_SCALED, IDS_SCALING, IDS_COPIED_SCALED, IDS_COPYING_SCALING);
        return true;
    }
    // Undone from the saved entities, so that the undo is exact.
    ChangeSelection(
        CUndoStep::kModify, nullptr,
        [&](CTLXCurve& entity, CUndoStep& step) {
            // Must come before Scale, or the step would save the scaled entity and the undo would
            // bring back the wrong size.
            step.SaveObject(entity, 1);
            entity.Scale(pivot, factor);
        },
        IDS_SCALED, IDS_SCALING);
    // This branch calls ChangeSelection directly, so the grip limit that Transform applies has to
    // be applied here.
    LimitGrips();
    return true;
}

bool CCadSelectionEdits::MirrorSelection(const CPoint2D& first, const CPoint2D& second, bool copy)
{
    Transform(
        copy, CUndoStep::kMirror,
        [&](CUndoStep& step) {
            // The two points of the mirror line are all the step needs besides the ids: mirroring
            // again about the same line restores each entity.
            step.m_pointA = first;
            step.m_pointB = second;
        },
        [&](CTLXCurve& entity) { entity.Mirror(first, second); }, IDS_MIRRORED, IDS_MIRRORING,
        IDS_COPIED_MIRRORED, IDS_COPYING_MIRRORING);
    return true;
}

bool CCadSelectionEdits::InsertCopies(double dx, double dy)
{
    // The originals stay in place and selected; only the appended copies move by the displacement.
    const int copied = ChangeSelection(
        CUndoStep::kUnspecified, nullptr,
        [&](CTLXCurve& entity, CUndoStep&) { AppendCopy(entity).MoveBy(dx, dy); }, IDS_COPIED, IDS_COPY_OF);
    // Reached with an empty selection and also when every selected entity was on a locked layer;
    // the latter prints the skipped message first.
    if (copied == 0)
        Print(CadEditText(IDS_NOT_COMPLETED));
    return true;
}

int CCadSelectionEdits::EraseSelected(unsigned doneId, unsigned undoId)
{
    return m_drawing.RunCommand([&] {
        CTLXCurves& curves = *m_drawing.GetCurves();
        auto lock = curves.LockEntities();
        // Opened after the lock and before the erase, so that the erase falls within the step.
        // When nothing was erased, the step is dropped without a Push.
        CDrawingCommit commit(m_drawing, CUndoStep::kErase);
        const int erased = m_drawing.EraseSelected(false);
        if (erased == 0)
            return 0;
        commit.Push(CadEditCount(undoId, erased));
        Print(CadEditCount(doneId, erased));
        return erased;
    });
}

bool CCadSelectionEdits::DeleteSelection()
{
    CTLXCurves& curves = *m_drawing.GetCurves();
    const int count = curves.CountSelected();
    if (count == 0)
        return true;
    // 1000 objects are erased without a question, 1001 ask. An answer other than Yes does not call
    // the deletion off: it goes on to the erase below, which can be undone.
    if (count > kEraseQuestionAbove &&
        AfxMessageBox(CadEditCount(IDS_DELETE_FOR_GOOD, count), MessageKind::Question) == Answer::Yes) {
        // No commit is opened here, so no undo step is made. The spatial index and the modified
        // state are therefore updated by hand in the next lines.
        const int deleted = m_drawing.RunCommand([&] { return curves.DeleteSelected(false); });
        m_drawing.InvalidateSpatialIndex();
        m_drawing.SetModified();
        Print(CadEditCount(IDS_DELETED, deleted));
        return true;
    }
    EraseSelected(IDS_DELETED, IDS_RESTORED);
    return true;
}

bool CCadSelectionEdits::CutToClipboard()
{
    // The copy comes first: if the clipboard cannot be written, nothing is erased and the drawing
    // stays as it was.
    if (!CopyToClipboard())
        return false;
    EraseSelected(IDS_CUT, IDS_CUTTING);
    return true;
}

bool CCadSelectionEdits::SelectionCorner(CPoint2D& corner) const
{
    const CTLXCurves& curves = *m_drawing.GetCurves();
    CBoundingBox extents;
    bool any = false;
    for (int i = 0; i < curves.GetCount(); ++i) {
        const CTLXCurve& entity = *curves.GetItem(i);
        if (!entity.IsSelected() || !Counts(entity))
            continue;
        CBoundingBox box;
        entity.GetExtents(box);
        // The first box replaces the default extents instead of joining them, so that the result
        // covers nothing but the boxes of the selection.
        if (any)
            extents.Union(extents, box);
        else
            extents = box;
        any = true;
    }
    // Set even when nothing was found, so callers must go by the return value before they use the
    // corner.
    corner = CPoint2D(extents.left, extents.bottom);
    return any;
}

bool CCadSelectionEdits::WriteClipboard(const CPoint2D& offset)
{
    return m_drawing.RunCommand([&] {
        auto lock = m_drawing.GetCurves()->LockEntities();
        return m_drawing.CopyToClipboard(offset);
    });
}

// With a zero offset the paste anchor is the lower-left corner of the copied objects.
bool CCadSelectionEdits::CopyToClipboard() { return WriteClipboard(CPoint2D(0, 0)); }

bool CCadSelectionEdits::CopyWithBasePoint(const CPoint2D& base)
{
    CPoint2D corner;
    // False for an empty selection and for one of print areas alone; the clipboard is then left
    // untouched.
    const bool any = m_drawing.RunCommand([&] { return SelectionCorner(corner); });
    if (!any)
        return false;
    // Stored relative to the corner, for PasteAnchor to add back. A base of (10, 10) with the
    // corner at (7, 4) gives the offset (3, 6), and pasted objects with that same corner get (10,
    // 10) as their anchor again.
    const bool written = WriteClipboard(CPoint2D(base.x - corner.x, base.y - corner.y));
    if (written)
        Print(CadEditCount(IDS_COPIED, m_drawing.GetCurves()->CountSelected()));
    return written;
}

CPoint2D PasteAnchor(const CTLXCurves& pasted, const CPoint2D& base)
{
    const CBoundingBox box = pasted.MeasureExtents();
    return CPoint2D(box.left + base.x, box.bottom + base.y);
}

bool CCadSelectionEdits::PasteAt(const CPoint2D& point, bool atOrigin)
{
    // The clipboard is read into a collection of its own, before the lock and the commit, so a
    // failed or empty read leaves the drawing alone.
    CTLXCurves pasted;
    CPoint2D base;
    if (!m_drawing.PasteFromClipboard(pasted, base) || pasted.GetCount() == 0) {
        Print(CadEditText(IDS_NOT_COMPLETED));
        return true;
    }
    const int added = m_drawing.RunCommand([&] {
        CTLXCurves& curves = *m_drawing.GetCurves();
        const CPoint2D anchor = PasteAnchor(pasted, base);
        // With the anchor at (10, 10) and the insertion point at (25, 12) everything moves by (15,
        // 2). Pasting at the origin moves nothing, so the objects keep the coordinates they were
        // copied with.
        const double dx = atOrigin ? 0.0 : point.x - anchor.x;
        const double dy = atOrigin ? 0.0 : point.y - anchor.y;
        auto lock = curves.LockEntities();
        CDrawingCommit commit(m_drawing, CUndoStep::kUnspecified);
        // Taken before copying: the new entities are appended, so those from this index on are the
        // pasted ones, and the loop moves no others.
        const int first = curves.GetCount();
        const int copied = curves.CopyCurvesFrom(pasted, false, nullptr, CTLXCurves::kKeepLayer, true);
        for (int i = first; i < curves.GetCount(); ++i) {
            CTLXCurve& entity = *curves.GetItem(i);
            entity.SetSelected(false, 0);
            entity.MoveBy(dx, dy);
        }
        if (copied == 0)
            return 0;
        commit.Push(CadEditCount(IDS_PASTING, copied));
        return copied;
    });
    Print(added > 0 ? CadEditCount(IDS_PASTED, added) : CadEditText(IDS_NOT_COMPLETED));
    return true;
}

// Entities that already have the value are filtered out, so choosing the colour the whole
// selection has returns 0 and leaves no empty step in the undo list.
int CCadSelectionEdits::SetProperty(const EntityFilter& differs, const EntityChange& change, unsigned doneId,
                                    unsigned undoId)
{
    // Each previous value is recorded before the change: putting it back is
    // right whether or not the change was made.
    return ChangeSelection(CUndoStep::kProperties, nullptr, change, doneId, undoId, differs);
}

int CCadSelectionEdits::SetLineColor(int16_t color)
{
    return SetProperty([&](const CTLXCurve& e) { return e.GetColor() != color; },
                       [&](CTLXCurve& e, CUndoStep& step) {
                           step.m_propertyChanges.AddColorChange(e.GetId(), e.GetColor());
                           e.SetColor(color);
                       },
                       IDS_MODIFIED_COLOR, IDS_MODIFYING_COLOR);
}

int CCadSelectionEdits::SetLayer(int16_t layer)
{
    return SetProperty([&](const CTLXCurve& e) { return e.GetLayer() != layer; },
                       [&](CTLXCurve& e, CUndoStep& step) {
                           step.m_propertyChanges.AddLayerChange(e.GetId(), e.GetLayer());
                           e.SetLayer(layer);
                       },
                       IDS_MODIFIED_LAYER, IDS_MODIFYING_LAYER);
}

int CCadSelectionEdits::SetFillColor(int16_t color)
{
    // The kind is tested first, so the fill is compared only for regions, and other selected
    // entities are passed over without a message.
    return SetProperty(
        [&](const CTLXCurve& e) { return e.GetKind() == CTLXCurve::kRegion && e.GetFillColor() != color; },
        [&](CTLXCurve& e, CUndoStep& step) {
            step.m_propertyChanges.AddFillColorChange(e.GetId(), e.GetFillColor());
            e.SetFillColor(color);
        },
        IDS_MODIFIED_COLOR, IDS_MODIFYING_COLOR);
}

int CCadSelectionEdits::SetFillTransparency(int16_t percent)
{
    // Transparency shares the colour texts: changing 4 regions prints "Modified Color in 4
    // objects".
    return SetProperty(
        [&](const CTLXCurve& e) { return e.GetKind() == CTLXCurve::kRegion && e.GetFillTransparency() != percent; },
        [&](CTLXCurve& e, CUndoStep& step) {
            step.m_propertyChanges.AddFillTransparencyChange(e.GetId(),
                                                             static_cast<int16_t>(e.GetFillTransparency()));
            e.SetFillTransparency(percent);
        },
        IDS_MODIFIED_COLOR, IDS_MODIFYING_COLOR);
}

// Keeps the transform of the moment of the press, so that a zoom or pan during the drag does not
// alter how the grabbed grips are read on release.
void CCadSelectionEdits::GrabGrips(const CGripPairs& grips, const CViewTransform& transform, int polylineThreshold)
{
    m_grabbed = grips;
    m_grabTransform = transform;
    m_grabThreshold = polylineThreshold;
}

int CCadSelectionEdits::ReportGripsMoved(int moved) const
{
    if (moved > 0)
        Print(GripStretchMessage(moved));
    return moved;
}

int CCadSelectionEdits::MoveGrabbedGrips(const CPoint2D& to)
{
    CGripView view;
    // The view only points to the stored transform, which must stay unchanged until the drag is
    // finished.
    view.transform = &m_grabTransform;
    view.polylineThreshold = m_grabThreshold;
    if (!m_drawing.GetCurves())
        return 0;
    const int moved = m_drawing.RunCommand([&] {
        auto lock = m_drawing.GetCurves()->LockEntities();
        return FinishGripDrag(m_drawing, m_grabbed, view, to);
    });
    // The grab is used up even when nothing moved, so a later call without a new GrabGrips has no
    // grips to move.
    m_grabbed = CGripPairs();
    return ReportGripsMoved(moved);
}

int CCadSelectionEdits::StretchHotGrips(const CPoint2D& base, const CPoint2D& final)
{
    if (!m_drawing.GetCurves())
        return 0;
    const int moved = m_drawing.RunCommand([&] {
        auto lock = m_drawing.GetCurves()->LockEntities();
        // Unlike the grabbed grips, the hot ones are not cleared afterwards here; DropHotGrips
        // does that.
        return FinishGripStretch(m_drawing, m_hotGrips, base, final);
    });
    return ReportGripsMoved(moved);
}
