#pragma once

#include "core/BoundingBox.h"
#include "core/Point2D.h"
#include "platform/CString.h"

#include <vector>

// The layer flags of one selected entity that a command checks; exists is
// false when the entity's layer index names no layer.
struct CadLayerFlags {
    bool exists = true;
    bool add = true;
    bool lock = false;
};

// The grid a CAD drawing keeps in its options (angle in radians).
struct CadGridOptions {
    double sizeX = 10.0;
    double sizeY = 10.0;
    double offsetX = 0.0;
    double offsetY = 0.0;
    double angle = 0.0;
};

// What the view's edits do to the drawing. The editing words run all their
// steps and end in one of these calls; false: the edit could not be applied.
class ICadViewEdits {
public:
    virtual ~ICadViewEdits() = default;
    virtual bool MoveSelection(double dx, double dy) = 0;
    virtual bool RotateSelection(const CPoint2D& pivot, double radians, bool copy) = 0;
    virtual bool ScaleSelection(const CPoint2D& pivot, double factor, bool copy) = 0;
    virtual bool MirrorSelection(const CPoint2D& first, const CPoint2D& second, bool copy) = 0;
    virtual bool DeleteSelection() = 0;
    // COPY: copies of the selection moved by (dx, dy) join the drawing.
    virtual bool InsertCopies(double dx, double dy) = 0;
    // CUTCLIP and COPYCLIP: the selection into the curves clipboard, its base
    // the lower-left corner of the selection's extents; COPYBASE: the base
    // point given.
    virtual bool CutToClipboard() = 0;
    virtual bool CopyToClipboard() = 0;
    virtual bool CopyWithBasePoint(const CPoint2D& base) = 0;
    // The clipboard's copies with their base point at the point, or where
    // they were copied (atOrigin).
    virtual bool PasteAt(const CPoint2D& point, bool atOrigin) = 0;
    // The grips a press on grips grabbed, moved to the point as one step;
    // the number of grips moved.
    virtual int MoveGrabbedGrips(const CPoint2D& to) = 0;
    // The hot grips moved by final minus base as one step; the number moved.
    virtual int StretchHotGrips(const CPoint2D& base, const CPoint2D& final) = 0;
    // The hot grips are let go.
    virtual void DropHotGrips() = 0;
};

// The pointer's shape over the drawing: the cross-hair's, or the dynamic
// zoom box's while it is moved or sized.
enum class CadPointer { CrossHair, MoveBox, SizeBox };

// What a CAD view's command language needs of its window and drawing: the
// selection, zoom, undo, the grid options, the dialogs and menu commands.
class ICadViewHost {
public:
    virtual ~ICadViewHost() = default;

    virtual int CountSelected() const = 0;
    // Each returns the number of selected objects afterwards.
    virtual int SelectAll() = 0;
    virtual int SelectAllInCurrentLayer() = 0;
    virtual int InvertSelection() = 0;
    virtual int SelectLastEdited() = 0;
    virtual void UnselectAll() = 0;
    virtual void SetSelectionMode(int mode) = 0;
    // The polygon selection: inside the outline (window), or crossing it too.
    virtual int SelectInPolygon(const std::vector<CPoint2D>& outline, bool window) = 0;
    virtual bool HasCurrentLayer() const = 0;
    // The layers of the selected entities, in index order.
    virtual std::vector<CadLayerFlags> SelectedLayers() const = 0;

    virtual void ZoomExtents() = 0;
    virtual void ZoomPrevious() = 0;
    virtual void ZoomByFactor(double factor, const CPoint2D& about) = 0;
    virtual void ZoomToWindow(const CBoundingBox& box) = 0;
    virtual CBoundingBox VisibleRect() const = 0;
    // The mouse pointer goes to the point of the drawing.
    virtual void PlaceCursor(const CPoint2D&) {}
    virtual void SetPointer(CadPointer) {}
    // The view holds the mouse wherever the pointer goes, or lets it go.
    virtual void CaptureMouse(bool) {}

    virtual bool CanUndo() const = 0;
    virtual CString UndoDescription() const = 0;
    virtual void Undo() = 0;
    virtual bool CanRedo() const = 0;
    virtual CString RedoDescription() const = 0;
    virtual void Redo() = 0;

    virtual CadGridOptions GetGrid() const = 0;
    virtual void SetGrid(const CadGridOptions& grid) = 0;
    // A switch of the snap pane changed.
    virtual void SnapSwitchesChanged() = 0;

    // Menu commands and dialogs reached by a word (ENDP, VER, MID, NEA, NON,
    // LWEIGHT_T, REGEN, COLOR, LAYER, LAYOUT, OPTIONS, PROPERTY, HELP).
    virtual void RunMenuWord(const CString& word) = 0;
    virtual void Redraw() = 0;

    virtual ICadViewEdits& Edits() = 0;
};
