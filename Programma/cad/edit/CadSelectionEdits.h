#pragma once

#include "cad/CadViewHost.h"
#include "core/SortedGripArray.h"
#include "core/ViewTransform.h"
#include "drawing/interact/EntityGrips.h"
#include "drawing/interact/GripPicking.h"

#include <cstdint>
#include <functional>

class CCadDrawing;
class CCommandTranscript;
class CTLXCurve;
class CTLXCurves;
class CUndoStep;

// The point of pasted copies that lands on the insertion point: their
// lower-left corner plus the clipboard's base offset.
CPoint2D PasteAnchor(const CTLXCurves& pasted, const CPoint2D& base);

// The CAD view's edits applied to its drawing. Each is one undo step made
// under the entity lock: it is whole or, when an exception leaves it midway,
// reversed with no step taken (the exception goes on to the caller). An
// empty selection changes nothing and takes no step. Results and skipped
// objects are printed on the command line.
class CCadSelectionEdits : public ICadViewEdits {
public:
    // What one selected entity undergoes; the step records what reverses it.
    using EntityChange = std::function<void(CTLXCurve& entity, CUndoStep& step)>;
    using EntityFilter = std::function<bool(const CTLXCurve& entity)>;

    CCadSelectionEdits(CCadDrawing& drawing, CCommandTranscript& transcript);

    bool MoveSelection(double dx, double dy) override;
    bool RotateSelection(const CPoint2D& pivot, double radians, bool copy) override;
    bool ScaleSelection(const CPoint2D& pivot, double factor, bool copy) override;
    bool MirrorSelection(const CPoint2D& first, const CPoint2D& second, bool copy) override;
    // More than 1,000 objects ask whether to delete them for good, with no undo.
    bool DeleteSelection() override;
    bool InsertCopies(double dx, double dy) override;
    bool CutToClipboard() override;
    bool CopyToClipboard() override;
    bool CopyWithBasePoint(const CPoint2D& base) override;
    // Nothing to paste: "Action cannot be completed".
    bool PasteAt(const CPoint2D& point, bool atOrigin) override;
    // "Moved %i vertices" is printed when any moved.
    int MoveGrabbedGrips(const CPoint2D& to) override;
    int StretchHotGrips(const CPoint2D& base, const CPoint2D& final) override;
    void DropHotGrips() override { m_hotGrips.RemoveAll(); }

    // The grips a press grabbed, seen through the view's transform then.
    void GrabGrips(const CGripPairs& grips, const CViewTransform& transform, int polylineThreshold);
    const CGripPairs& GrabbedGrips() const { return m_grabbed; }
    // The hot grips: picked with Shift, stretched together.
    CSortedGripArray& HotGrips() { return m_hotGrips; }

    // The Format toolbar's choices: the selected entities whose value
    // differs take it (fill colour and transparency: regions only). The
    // number changed; 0 takes no step.
    int SetLineColor(int16_t color);
    int SetLayer(int16_t layer);
    int SetFillColor(int16_t color);
    int SetFillTransparency(int16_t percent);

    // Every selected entity the filter wants (null: all), in index order,
    // changed as one step of the type (parameters set on the step first),
    // described by the undo text formatted with the number changed, whose
    // done text is printed. One on a locked layer is deselected and reported
    // instead. Copies the change appends deselected are passed over. The
    // number changed, print areas not counted.
    int ChangeSelection(int undoType, const std::function<void(CUndoStep&)>& parameters,
                        const EntityChange& change, unsigned doneId, unsigned undoId,
                        const EntityFilter& wanted = nullptr);

private:
    // The selected entity copied at the end of the collection, unselected.
    CTLXCurve& AppendCopy(const CTLXCurve& entity);
    int Transform(bool copy, int undoType, const std::function<void(CUndoStep&)>& parameters,
                  const std::function<void(CTLXCurve&)>& transform, unsigned doneId, unsigned undoId,
                  unsigned copyDoneId, unsigned copyUndoId);
    // The selected entities whose value differs take the new one.
    int SetProperty(const EntityFilter& differs, const EntityChange& change, unsigned doneId, unsigned undoId);
    int EraseSelected(unsigned doneId, unsigned undoId);
    // The clipboard file with the base point's offset from the lower-left
    // corner of the selection's extents.
    bool WriteClipboard(const CPoint2D& offset);
    bool SelectionCorner(CPoint2D& corner) const;
    bool LayerLocked(const CTLXCurve& entity) const;
    void LimitGrips() const;
    void Print(const CString& text) const;

    int ReportGripsMoved(int moved) const;

    CCadDrawing& m_drawing;
    CCommandTranscript& m_transcript;
    CGripPairs m_grabbed;
    CViewTransform m_grabTransform;
    int m_grabThreshold = 100;
    CSortedGripArray m_hotGrips;
};
