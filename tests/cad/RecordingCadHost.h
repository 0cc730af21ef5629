/*
 * Stands in for the drawing behind a CViewCad, so that tests can compare what a typed line asked
 * for with a list of strings. Calls that act append their name and arguments to one list, while
 * queries answer from fields a test sets beforehand and leave no trace. The object is its own edit
 * interface, so edits and view changes land in that list in the order they were made. Edits pass
 * through one helper that records first and then answers whether the edit applied.
 */
#pragma once

#include "cad/CadViewHost.h"

#include <string>
#include <vector>

// A CAD view's host that records every call the command language makes, as text.
class CRecordingCadHost : public ICadViewHost, public ICadViewEdits {
public:
    std::vector<std::string> calls;
    // The answer of CountSelected; the selecting calls below overwrite it with fixed counts.
    int selected = 0;
    bool currentLayer = true;
    std::vector<CadLayerFlags> layers;
    // When false, the edits report failure but are still recorded.
    bool editsApply = true;
    CadGridOptions grid;
    CBoundingBox visible;
    bool canUndo = false;
    CString undoDescription;

    // The size matters to zoom tests: the height of 210 is offered as the default window height,
    // and 297 to 210 is the ratio a typed height is widened by.
    CRecordingCadHost() { visible.SetFromCorners(0, 0, 297, 210); }

    void Record(std::string call) { calls.push_back(std::move(call)); }
    // %g keeps six significant digits and drops trailing zeros: a quarter turn in radians reads
    // "1.5708" and 10.0 reads "10". Expected strings must be written that way, and differences
    // beyond the sixth digit do not show.
    static std::string Num(double v)
    {
        char text[64];
        std::snprintf(text, sizeof text, "%g", v);
        return text;
    }
    static std::string Pt(const CPoint2D& p) { return "(" + Num(p.x) + "," + Num(p.y) + ")"; }
    // Only the calls that change the drawing or the view, in order.
    std::vector<std::string> Changes() const
    {
        // SetSelectionMode carries its mode in the text, so it is matched by its start, where
        // rfind with position 0 looks only at the beginning; the other three are compared whole.
        std::vector<std::string> changes;
        for (const std::string& c : calls)
            if (c != "Redraw" && c.rfind("SetSelectionMode", 0) != 0 && c != "UnselectAll" &&
                c != "SnapSwitchesChanged")
                changes.push_back(c);
        return changes;
    }

    int CountSelected() const override { return selected; }
    // The pretend drawing holds 7 objects, a number InvertSelection relies on.
    int SelectAll() override { Record("SelectAll"); return selected = 7; }
    int SelectAllInCurrentLayer() override { Record("SelectAllInCurrentLayer"); return selected = 3; }
    // After SelectAllInCurrentLayer has set 3, this leaves 4; a test should keep selected between
    // 0 and 7.
    int InvertSelection() override { Record("InvertSelection"); return selected = 7 - selected; }
    int SelectLastEdited() override { Record("SelectLastEdited"); return selected; }
    void UnselectAll() override { Record("UnselectAll"); selected = 0; }
    void SetSelectionMode(int mode) override { Record("SetSelectionMode(" + std::to_string(mode) + ")"); }
    // Records how many corners the outline has, not where they are, and reports 2 objects whatever
    // its shape.
    int SelectInPolygon(const std::vector<CPoint2D>& outline, bool window) override
    {
        Record("SelectInPolygon(" + std::to_string(outline.size()) + (window ? ",window)" : ",crossing)"));
        return selected = 2;
    }
    bool HasCurrentLayer() const override { return currentLayer; }
    std::vector<CadLayerFlags> SelectedLayers() const override { return layers; }

    void ZoomExtents() override { Record("ZoomExtents"); }
    void ZoomPrevious() override { Record("ZoomPrevious"); }
    void ZoomByFactor(double factor, const CPoint2D& about) override
    {
        Record("ZoomByFactor(" + Num(factor) + "," + Pt(about) + ")");
    }
    void ZoomToWindow(const CBoundingBox& box) override
    {
        Record("ZoomToWindow(" + Num(box.left) + "," + Num(box.bottom) + "," + Num(box.right) + "," + Num(box.top) + ")");
    }
    CBoundingBox VisibleRect() const override { return visible; }

    bool CanUndo() const override { return canUndo; }
    CString UndoDescription() const override { return undoDescription; }
    void Undo() override { Record("Undo"); }
    bool CanRedo() const override { return false; }
    CString RedoDescription() const override { return ""; }
    void Redo() override { Record("Redo"); }

    CadGridOptions GetGrid() const override { return grid; }
    // The options are stored as well as recorded, so the next GetGrid sees them and two changes in
    // a row build on each other: X set to 2 and then Y to 3 gives (2,10) and then (2,3).
    void SetGrid(const CadGridOptions& g) override
    {
        grid = g;
        Record("SetGrid(" + Num(g.sizeX) + "," + Num(g.sizeY) + "," + Num(g.offsetX) + "," + Num(g.offsetY) + "," +
               Num(g.angle) + ")");
    }
    void SnapSwitchesChanged() override { Record("SnapSwitchesChanged"); }
    void RunMenuWord(const CString& word) override { Record(std::string("Menu:") + word.c_str()); }
    void Redraw() override { Record("Redraw"); }
    // Returning the host itself keeps edits and view calls in one ordered list.
    ICadViewEdits& Edits() override { return *this; }

    bool MoveSelection(double dx, double dy) override { return Edit("MoveSelection(" + Num(dx) + "," + Num(dy) + ")"); }
    bool RotateSelection(const CPoint2D& pivot, double radians, bool copy) override
    {
        return Edit("RotateSelection(" + Pt(pivot) + "," + Num(radians) + (copy ? ",copy)" : ")"));
    }
    bool ScaleSelection(const CPoint2D& pivot, double factor, bool copy) override
    {
        return Edit("ScaleSelection(" + Pt(pivot) + "," + Num(factor) + (copy ? ",copy)" : ")"));
    }
    bool MirrorSelection(const CPoint2D& a, const CPoint2D& b, bool copy) override
    {
        return Edit("MirrorSelection(" + Pt(a) + "," + Pt(b) + (copy ? ",copy)" : ")"));
    }
    bool DeleteSelection() override { return Edit("DeleteSelection"); }
    bool InsertCopies(double dx, double dy) override { return Edit("InsertCopies(" + Num(dx) + "," + Num(dy) + ")"); }
    bool CutToClipboard() override { return Edit("CutToClipboard"); }
    bool CopyToClipboard() override { return Edit("CopyToClipboard"); }
    bool CopyWithBasePoint(const CPoint2D& p) override { return Edit("CopyWithBasePoint(" + Pt(p) + ")"); }
    bool PasteAt(const CPoint2D& p, bool atOrigin) override
    {
        return Edit("PasteAt(" + Pt(p) + (atOrigin ? ",origin)" : ")"));
    }
    // The result is a number of grips, so an applied edit counts as one and a refused one as none.
    int MoveGrabbedGrips(const CPoint2D& to) override { return Edit("MoveGrabbedGrips(" + Pt(to) + ")") ? 1 : 0; }
    int StretchHotGrips(const CPoint2D& base, const CPoint2D& final) override
    {
        return Edit("StretchHotGrips(" + Pt(base) + "," + Pt(final) + ")") ? 1 : 0;
    }
    // There is no result to refuse, so this bypasses Edit and ignores editsApply.
    void DropHotGrips() override { Record("DropHotGrips"); }

private:
    // Recording comes before the answer, so a refused edit still appears in Changes().
    bool Edit(std::string call)
    {
        Record(std::move(call));
        return editsApply;
    }
};
