/*
 * Joins a CViewCad to a real CCadDrawing so that tests can type command words and check the
 * curves, the undo history and the transcript. Type hands a line to the transcript and has the
 * view execute it; the view calls back through the ICadViewHost overrides, and reaches the edits
 * through Edits(). Edits and view share one drawing and one transcript. Entities added directly
 * must pass through Open before a command runs, which Type sees to.
 */
#pragma once

#include "cad/CadViewHost.h"
#include "cad/ViewCad.h"
#include "cad/edit/CadSelectionEdits.h"

#include "drawing/document/CadDrawing.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"
#include "drawing/entities/TLXLayers.h"

#include "platform/Reporter.h"

#include <cmath>
#include <cstdio>
#include <string>

// A CAD view over a real drawing and its edits, without a window: the
// selection and undo of the drawing, zoom and menus left out.
class CDrawingCadHost : public ICadViewHost {
public:
    // Member order matters from here on: scope needs the reporter, and edits needs both the
    // drawing and the view's transcript, so each is declared after what it uses.
    CRecordingReporter reporter;
    CScopedReporter scope{reporter};
    // Mutable because const overrides such as CanUndo reach the undo manager and the curves
    // through it.
    mutable CCadDrawing drawing;
    CViewCad view{*this, 1.0};
    CCadSelectionEdits edits{drawing, view.Transcript()};

    // A new drawing, its undo history begun.
    CDrawingCadHost() { drawing.SetCurves("", nullptr); }

    CTLXCurves& Curves() { return *drawing.GetCurves(); }
    // What was added becomes the drawing as a document opens it, before
    // any command: its undo history begins after it.
    void Open()
    {
        drawing.SetCurves("", Curves().MakeSnapshot());
        added = false;
    }
    // Adds behind the undo history's back, hence the flag. The returned reference lets a test set
    // colour or layer before the drawing is opened.
    CTLXCurve& AddLine(double x1, double y1, double x2, double y2, bool selected = true)
    {
        added = true;
        CTLXCurve& line = *Curves().AddNew();
        line.SetLine(CPoint2D(x1, y1), CPoint2D(x2, y2), CTLXCurve::kLine);
        line.SetSelected(selected, 0);
        return line;
    }
    void Type(const std::string& line)
    {
        // Adding lines between two commands opens the drawing again, so the undo steps of the
        // earlier command are gone.
        if (added)
            Open();
        view.Transcript().Type(CString(line));
        view.ExecuteCommandLine();
    }
    std::string Text() const { return view.Transcript().GetText().str(); }
    bool Shows(const std::string& text) const { return Text().find(text) != std::string::npos; }

    int CountSelected() const override { return drawing.GetCurves()->CountSelected(); }
    int SelectAll() override { return Curves().SelectAll(true, 0); }
    // This and the similar overrides below leave the selection as it is and report its present
    // size.
    int SelectAllInCurrentLayer() override { return CountSelected(); }
    int InvertSelection() override { return CountSelected(); }
    int SelectLastEdited() override { return CountSelected(); }
    void UnselectAll() override { Curves().SelectAll(false, 0); }
    void SetSelectionMode(int) override {}
    int SelectInPolygon(const std::vector<CPoint2D>&, bool) override { return CountSelected(); }
    bool HasCurrentLayer() const override { return drawing.GetCurves()->GetLayers().GetCurrentLayer(); }
    std::vector<CadLayerFlags> SelectedLayers() const override
    {
        // One entry per selected entity, in drawing order, so a layer holding three of them
        // appears three times. An entity whose layer is not found gives three false flags.
        std::vector<CadLayerFlags> layers;
        const CTLXCurves& curves = *drawing.GetCurves();
        for (int i = 0; i < curves.GetCount(); ++i) {
            if (!curves.GetItem(i)->IsSelected())
                continue;
            const CTLXLayer* layer = drawing.GetLayer(curves.GetItem(i)->GetLayer());
            layers.push_back(layer ? CadLayerFlags{true, layer->m_add != 0, layer->m_lock != 0}
                                   : CadLayerFlags{false, false, false});
        }
        return layers;
    }
    void ZoomExtents() override {}
    void ZoomPrevious() override {}
    void ZoomByFactor(double, const CPoint2D&) override {}
    void ZoomToWindow(const CBoundingBox&) override {}
    CBoundingBox VisibleRect() const override { return CBoundingBox(); }
    bool CanUndo() const override { return drawing.GetUndoManager().CanUndo(); }
    CString UndoDescription() const override
    {
        return drawing.GetUndoManager().GetUndoDescription();
    }
    void Undo() override { drawing.Undo(); }
    bool CanRedo() const override { return drawing.GetUndoManager().CanRedo(); }
    CString RedoDescription() const override
    {
        return drawing.GetUndoManager().GetRedoDescription();
    }
    void Redo() override { drawing.Redo(); }
    CadGridOptions GetGrid() const override { return {}; }
    void SetGrid(const CadGridOptions&) override {}
    void SnapSwitchesChanged() override {}
    void RunMenuWord(const CString&) override {}
    void Redraw() override {}
    ICadViewEdits& Edits() override { return edits; }

private:
    // True from an AddLine until the next Open.
    bool added = false;
};

// "(x1,y1)-(x2,y2)" of a line, rounded to 1e-9.
inline std::string Ends(const CTLXCurve& line)
{
    CPoint2D a;
    CPoint2D b;
    line.GetEndPointRec(0, a);
    line.GetEndPointRec(1, b);
    auto n = [](double v) {
        char text[32];
        // Tiny values print as 0, so a quarter turn leaving 1e-16 or a negative zero still matches
        // "0". %g keeps six significant digits: 112.7 prints whole, but 1234567 would print as
        // 1.23457e+06.
        std::snprintf(text, sizeof text, "%g", std::abs(v) < 1e-9 ? 0.0 : std::round(v * 1e9) / 1e9);
        return std::string(text);
    };
    return "(" + n(a.x) + "," + n(a.y) + ")-(" + n(b.x) + "," + n(b.y) + ")";
}
