#pragma once

#include "cad/CadViewHost.h"
#include "core/BoundingBox.h"
#include "core/ViewTransform.h"
#include "platform/widgets/SplitterWnd.h"
#include "platform/widgets/View.h"

#include <memory>

class CCadDrawing;
class CDocCad;
class CViewCad;
class CViewCad_EditPanel;
class CSnapSettingsDlg;
class IStatusPaneHost;

// The window of a CAD document: the drawing above, the typed command line
// below. The command language is the view's model; this window answers its
// zoom, selection and undo, and paints the drawing into the visible box.
// Edits are refused until the view can apply them.
class CViewCadWindow : public CView, public ICadViewHost {
public:
    CViewCadWindow();
    ~CViewCadWindow() override;

    bool Create(CMDIChildWnd& frame, CDocument& document) override;
    void OnInitialUpdate() override;

    CViewCad& Model() { return *m_model; }
    CViewCad_EditPanel* GetEditPanel() const { return m_panel; }
    // The pane the drawing is painted in.
    CWnd* GetCanvas() const { return m_canvas; }
    CDocCad& GetDocCad() const;
    CCadDrawing& GetDrawing() const;
    // The drawing box shown, fitted to the drawing pane's shape.
    const CBoundingBox& GetWorkBox() const { return m_workBox; }
    CViewTransform Transform() const;
    void ZoomExtentsCommand();
    // The calculator over this view's evaluator, run modally.
    void ShowCalculator();
    // A new snap pane in the host's status bar, in place of the one before;
    // the view keeps it, and takes it out of the status bar when it goes.
    void ShowSnapPane(IStatusPaneHost& host);
    // Takes the snap pane out of the status bar.
    void HideSnapPane();
    CSnapSettingsDlg* GetSnapPane() const { return m_snapPane.get(); }

    // ICadViewHost
    int CountSelected() const override;
    int SelectAll() override;
    int SelectAllInCurrentLayer() override;
    int InvertSelection() override;
    int SelectLastEdited() override;
    void UnselectAll() override;
    void SetSelectionMode(int mode) override;
    int SelectInPolygon(const std::vector<CPoint2D>& outline, bool window) override;
    bool HasCurrentLayer() const override;
    std::vector<CadLayerFlags> SelectedLayers() const override;
    void ZoomExtents() override;
    void ZoomPrevious() override;
    void ZoomByFactor(double factor, const CPoint2D& about) override;
    void ZoomToWindow(const CBoundingBox& box) override;
    CBoundingBox VisibleRect() const override { return m_workBox; }
    bool CanUndo() const override;
    CString UndoDescription() const override;
    void Undo() override;
    bool CanRedo() const override;
    CString RedoDescription() const override;
    void Redo() override;
    CadGridOptions GetGrid() const override { return m_grid; }
    void SetGrid(const CadGridOptions& grid) override { m_grid = grid; }
    void SnapSwitchesChanged() override;
    void RunMenuWord(const CString& word) override;
    void Redraw() override;
    ICadViewEdits& Edits() override { return m_edits; }

protected:
    void OnSize(UINT type, int cx, int cy) override;

private:
    friend class CCadCanvas;
    void FitToPane();
    // The menu commands: those that run a command word, and the view's own.
    void BindCommands();
    void BindWords();
    void BindSnapSwitches();
    void BindCheck(UINT id, const bool& flag);
    void OnZoomExtentsMenu();
    void ZoomAboutCentre(double factor);
    void ToggleSnap(bool& flag);
    void ToggleObjectSnapKind(unsigned bit);
    void OnSnapNone();

    std::unique_ptr<CViewCad> m_model;
    CSplitterWnd m_splitter;
    CWnd* m_canvas = nullptr;
    CViewCad_EditPanel* m_panel = nullptr;
    // What the last zoom asked to show, and that box grown to the pane's shape.
    CBoundingBox m_zoomBox;
    CBoundingBox m_workBox;
    CBoundingBox m_previousBox;
    CadGridOptions m_grid;
    CUnavailableEdits m_edits;
    IStatusPaneHost* m_snapPaneHost = nullptr;
    std::weak_ptr<void> m_snapPaneHostPresence;
    std::unique_ptr<CSnapSettingsDlg> m_snapPane;
};
