#pragma once

#include "cad/CadViewHost.h"
#include "cad/CadViewTimer.h"
#include "cad/CadViewport.h"
#include "cad/PaintFaultGate.h"
#include "cad/edit/SelectionSummary.h"
#include "core/BoundingBox.h"
#include "core/ViewTransform.h"
#include "drawing/document/CurvesClipboardWatch.h"
#include "drawing/interact/ViewInput.h"
#include "drawing/interact/ZoomHistory.h"
#include "platform/widgets/SplitterWnd.h"
#include "platform/widgets/View.h"
#include "resources/MultiPagePreviewView.h"
#include "resources/PrintJob.h"
#include "resources/SelectObjectDlg.h"

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CCadCanvas;
class CCadCursorSnap;
class CCadPicture;
class CDC;
class CDrawContext;
class CCadDrawing;
class CCadSelectionEdits;
class CDocCad;
class CPrintAreaData;
class CViewCad;
class CViewCad_EditPanel;
class CSnapSettingsDlg;
class CTLXCurve;
class CTLXCurves;
class CTLXLayers;
struct CPressHit;
struct CGripPairs;
struct CGripView;
class CTrackingMarkerArray;
class IFormatBarHost;
class IStatusPaneHost;

// The window of a CAD document: the drawing above, the typed command line
// below. The command language is the view's model; this window answers its
// zoom, selection and undo, scrolls the drawing and paints it into the
// visible box; its edits change the document's drawing.
class CViewCadWindow : public CView, public ICadViewHost, private ICadTimerHost, private IPickedHighlight {
public:
    CViewCadWindow();
    ~CViewCadWindow() override;

    bool Create(CMDIChildWnd& frame, CDocument& document) override;
    void OnInitialUpdate() override;

    CViewCad& Model() { return *m_model; }
    CViewCad_EditPanel* GetEditPanel() const { return m_panel; }
    // The pane the drawing is painted in.
    CWnd* GetCanvas() const;
    CDocCad& GetDocCad() const;
    CCadDrawing& GetDrawing() const;
    // The working area the scroll extent maps.
    const CBoundingBox& GetWorkBox() const { return m_viewport.WorkBox(); }
    const CCadViewport& Viewport() const { return m_viewport; }
    CCadViewTimer& Timer() { return m_timer; }
    // The clock the timers and the mouse read; tests set their own.
    void SetClock(const IViewClock& clock);
    const CZoomHistory& ZoomHistory() const { return m_zoomHistory; }
    CViewTransform Transform() const { return m_viewport.Transform(); }
    void ZoomExtentsCommand();
    // The calculator over this view's evaluator, run modally.
    void ShowCalculator();
    // Help on the running command, or the help contents while none runs.
    void ShowCommandHelp();
    // The layer manager on the drawing's layers; OK puts its table in force
    // and answers true.
    bool ShowLayerManager();
    // Asks for a DXF file name and writes the drawing there; false when
    // cancelled or not written (the writer tells why).
    bool ExportDxf();
    // The options sheet; its Apply reaches every open CAD drawing.
    void ShowOptions();
    // The selection's properties, whose changes become one undo step.
    void EditSelectionProperties();
    // The printing layout sheet on the current layout, as one undo step.
    void EditCurrentPrintLayout();
    // The current layout printed through the print dialog, or saved as a
    // picture when it asks for raster output.
    void PrintLayout();
    // The current layout's pages in the print preview, which the frame
    // shows in place of this view until its Close.
    void PreviewLayout();
    // The preview shown in place of this view; null when there is none.
    CMultiPagePreviewView* GetPrintPreview() const;
    // The current layout's paper turned between portrait and landscape, as
    // one undo step.
    void TurnLayoutPaper();
    // A new snap pane in the host's status bar, in place of the one before;
    // the view keeps it, and takes it out of the status bar when it goes.
    // The first pane leaves room for it within the bar's width.
    void ShowSnapPane(IStatusPaneHost& host, int barWidth);
    // Takes the snap pane out of the status bar.
    void HideSnapPane();
    CSnapSettingsDlg* GetSnapPane() const { return m_snapPane.get(); }
    // The frame became the active one, or stopped being it.
    void Activate(bool active);

    // From the drawing pane.
    void OnCanvasSize(int cx, int cy);
    // The pane's paint: the cached drawing and the dynamic elements.
    void Paint(CDC& dc, int width, int height, CCadPicture& picture, const std::function<void(CDC&)>& overlay);
    void DrawWindowRegion(CDC& dc, const CPoint2D& first, CPoint cursor);
    // The outline of the selection polygon being picked, on to the cursor.
    void DrawPolygonOutline(CDC& dc, CPoint cursor);
    int64_t NowMilliseconds() const { return m_clock->Milliseconds(); }
    // A command step waits for points: clicks are its points.
    bool CommandTakesPoints() const;
    // The click's pixel through the snaps is the step's point.
    void PointClicked(CPoint pixel, UINT flags);
    // A left press while no command runs, on a grip of the selection: it
    // grabs the grips there, toggles hot grips (Shift) or starts the hot
    // grips' stretch. False when its release is to do nothing.
    // A press on a selected entity arms the drag of the selection instead.
    bool PressGrips(CPoint pixel, UINT flags);
    // A press armed the drag of the selection: moves with the button held drag it.
    bool SelectionDragArmed() const;
    // The selection follows the cursor; the release's point moves it.
    void DragSelection(CPoint pixel, UINT flags);
    // The cursor through the snaps while a step takes points: the model's
    // cursor point becomes the snapped one; otherwise the snap is cleared.
    void SnapCursor(CPoint pixel, UINT flags);
    // What the snaps show over the drawing: tracking lines, the snap marker
    // with its label and the grip under the cursor.
    void DrawSnapOverlay(CDC& dc, CPoint cursor);
    // The cross-hair is not drawn while the object chooser is open.
    // Nor while the dynamic zoom box is moved or sized.
    bool CadCursorHidden() const;
    // The object chooser's current entity, blinking while the chooser is open.
    void DrawPickedHighlight(CDC& dc);
    bool PickedHighlightShown() const { return m_picked != nullptr; }
    // The snap marker at the snapped point and its label beside the cursor.
    void DrawSnapMarker(CDC& dc, CPoint cursor);
    // With the reference lines shown, the measured segment a point step draws
    // from its last point to the cursor.
    void DrawReferenceLines(CDC& dc);
    // A step that takes its point from the one before it (AREA's next
    // vertex, ROTATE's second reference point among them), the drag of the
    // selection and the drag of grips stretch a rubber band from that point to the cursor.
    bool RubberBandStretched() const;
    // The view's own lines, drawn in one colour: the grid and the rubber band.
    static constexpr COLORREF kPenColour = RgbColor(128, 128, 128);
    // The pictures of the pointer while the dynamic zoom box moves, and while it is sized.
    static constexpr unsigned kMoveBoxPointer = 351;
    static constexpr unsigned kSizeBoxPointer = 350;
    // The tracking lines through the points clicked.
    CTrackingMarkerArray& TrackingLines();
    // A press while no command runs lays tracking lines through the cursor.
    void LayTrackingLinesAtCursor();
    // The label the cursor shows, empty when nothing snapped.
    CString SnapTooltip() const;
    // Click selection at the point; false when nothing was hit.
    bool SelectAt(const CPoint2D& point, bool toggle);
    void SelectWindow(const CPoint2D& first, const CPoint2D& second, bool toggle);
    void DoubleClickAt(CPoint pixel);
    // A pan by mouse to the scroll position: the cached picture moves.
    void PanTo(int scrollX, int scrollY);
    void EndPan();
    // The cursor's position in the status bar.
    void ShowCursorReadout();
    void OnTimer(UINT id) override;
    // The keys given to the view go to its command line, where what is typed lands.
    void OnSetFocus() override;
    void NoteCursorPixel(CPoint point)
    {
        m_cursorPixel = point;
        m_cursorNoted = true;
    }
    // A mouse move: the entity under a still cursor becomes the highlight
    // the slow timer blinks.
    void FollowHover(CPoint pixel);
    // The blinking highlight, in XOR.
    void DrawHoverHighlight(CDC& dc);
    void ZoomAtPixel(double factor, CPoint pixel);
    void ZoomAtCursor(double factor) { ZoomAtPixel(factor, m_cursorPixel); }
    void LineScroll(CCadViewport::Bar bar, bool forward);
    // A line of that many pixels, as a pan goes on at an edge of the pane.
    void PanByLine(CCadViewport::Bar bar, bool forward, int pixels);
    void PageScroll(CCadViewport::Bar bar, bool forward);
    void ScrollToEnd(CCadViewport::Bar bar, bool end);
    void ScrollBarTo(CCadViewport::Bar bar, int position);
    // The right button's menu over the drawing, at a screen point.
    void ShowContextMenu(CPoint screenPoint);
    // The main window's Format bar filled for this view, its choices applied
    // to the selection; the bar shows the selection's common values.
    void AttachFormatBar(IFormatBarHost& bar);
    void DetachFormatBar();
    void UpdateFormatBar();
    // The selection as the menu states and the Format bar last saw it: taken
    // again on each redraw, never while they update.
    const CSelectionSummary& Selection() const { return m_selection; }
    // The values the Format bar's choices set with nothing to change.
    struct CurrentProperties {
        int lineColor = -1;
        int fillColor = -1;
        int transparency = 0;
    };
    const CurrentProperties& GetCurrentProperties() const { return m_currentProperties; }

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
    CBoundingBox VisibleRect() const override { return m_viewport.VisibleRect(); }
    void PlaceCursor(const CPoint2D& at) override;
    void SetPointer(CadPointer pointer) override;
    void CaptureMouse(bool capture) override;
    bool CanUndo() const override;
    CString UndoDescription() const override;
    void Undo() override;
    bool CanRedo() const override;
    CString RedoDescription() const override;
    void Redo() override;
    CadGridOptions GetGrid() const override { return m_grid; }
    void SetGrid(const CadGridOptions& grid) override;
    void SnapSwitchesChanged() override;
    void RunMenuWord(const CString& word) override;
    void Redraw() override;
    ICadViewEdits& Edits() override;

protected:
    // The panes paint themselves; the bar between them shows the view's face.
    void OnPaint() override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnDestroy() override;

private:
    // ICadTimerHost
    void AcquireObjectSnap() override;
    bool HoldsRasterBitmap() const override;
    void FreeRasterBitmap() override;
    void RepaintNow() override;
    void UpdateCommandStates() override;
    bool IsZoomHistoryEmpty() const override { return m_zoomHistory.IsEmpty(); }
    void SampleZoomHistory() override;
    bool IsShiftDown() const override;
    void RenderInFull() override { Redraw(); }
    void StartBackupIfDue() override;
    void RepositionCursor() override;
    void ShowInactiveCursor() override;
    bool HasHighlight() const override;
    void BlinkHighlight(bool red) override;

    // The menu commands: those that run a command word, and the view's own.
    void BindCommands();
    void BindWords();
    // The commands that show, hide and bring up the CAD window's bars.
    void BindBarCommands();
    // The main window's bars, null while the window has no main window.
    IFormatBarHost* MainBars() const;
    void BindSnapSwitches();
    void DrawTrackingLines(CDC& dc);
    // The grips as picking and painting see them through the transform,
    // which the caller keeps alive.
    static CGripView GripViewOf(const CViewTransform& transform);
    void DrawGripHover(CDC& dc);
    void DrawHotGrips(CDC& dc);
    void DrawGripDragPreview(CDC& dc);
    void DrawRubberBand(CDC& dc);
    void DrawDynamicZoomBox(CDC& dc);
    bool ArmSelectionDrag(const CPressHit& hit, const CPoint2D& at);
    void TrackGrabbedGrips(CTLXCurves& curves, const CGripPairs& grips, const CGripView& view);
    void DrawSelectionDrag(CDC& dc);
    void DrawStepPreview(CDC& dc);
    // AREA's outline so far, as a translucent region.
    void DrawAreaRegion(CDC& dc);
    // Palette colours, transparency in percent.
    struct RegionLook {
        int lineColour;
        int fillColour;
        int transparency;
    };
    void DrawTemporaryRegion(CDC& dc, const std::vector<CPoint2D>& vertices, const RegionLook& look);
    // The paste's copies at the cursor while PASTECLIP asks where.
    void DrawPastePreview(CDC& dc);
    // Entities drawn dotted over the drawing, moved by (dx, dy).
    void DrawShifted(CDC& dc, const CTLXLayers& layers, double dx, double dy,
                     const std::function<void(CDrawContext&)>& draw);
    // The entity drawn once over the drawing: in dotted pens as a preview,
    // or with a colour in 3-pixel pens of that colour.
    void DrawEntityOnView(CDC& dc, const CTLXCurve& entity, std::optional<COLORREF> colour = std::nullopt);
    // A context drawing on `dc` through `view` within `visible` in the drawing's palette; the
    // caller keeps `view` and `visible` alive while it draws.
    void PrepareContext(CDrawContext& context, CDC& dc, CViewTransform& view, const CBoundingBox& visible);
    // IPickedHighlight: the object chooser's current entity over the drawing.
    void ShowPickedHighlight(const CTLXCurve* entity, COLORREF color) override;
    void RedrawView() override;
    void PruneHotGrips();
    // The states and texts of the edit and background-picture commands, and the latter's handlers.
    void BindMenuStates();
    CCadSelectionEdits& EditsOfDrawing();
    void OnLineColorChosen();
    void OnLayerChosen();
    // The layer box refilled from the drawing's layer table.
    void FillFormatLayerBox();
    void OnHatchColorChosen();
    void OnTransparencyChosen();
    void ApplyFormatChoice(int changed, int& current, int value);
    // The colour picker on the drawing's palette; false when cancelled.
    bool PickColor(int initial, bool fill, int& chosen);
    void SetBackgroundImageLineColor();
    void MakeObjectLayerCurrent();
    void PasteTextToCommandLine();
    void BindDialogs();
    void BindReferenceLines();
    void BindSettings();
    void BindPrinting();
    // The drawing's current printing layout, made when there is none.
    CPrintAreaData* FindPrintLayout();
    // The entity of the layout id the view holds, while it is a live print
    // area: found by id, so menu states never walk the drawing.
    CTLXCurve* GetPrintAreaEntity() const;
    // A held id that no longer finds a print area is replaced by the
    // drawing's current one, made and made current when there is none.
    CTLXCurve* EnsurePrintLayout();
    // The layout's printer becomes the program's; else the message and the
    // layout sheet, and false.
    bool SelectLayoutPrinter(const CPrintAreaData& layout);
    CPrintJob::Painter PrintPainter();
    void OutputRaster(CPrintAreaData& layout);
    void AnswerPreview(CMultiPagePreviewView::Request request);
    // The view back in its frame, as it was before the preview.
    void EndPreview();
    // The one walk over the entities that the states and the Format bar read.
    void TakeSelection();
    void BindCheck(UINT id, const bool& flag);
    void OnZoomExtentsMenu();
    void ZoomAboutCentre(double factor);
    void ToggleSnap(bool& flag);
    void ToggleObjectSnapKind(unsigned bit);
    void OnSnapNone();
    // The view was zoomed or scrolled: bars, and a repaint from the cache.
    void ViewChanged();
    // A fault in painting: told on the next tick, the command ended.
    void NotePaintFault(CCadPicture& picture, const std::exception& fault);
    void RenderPictureMargin();
    // The picture's bands for the drawing; with several, what a render
    // makes on first need is made first, so that the bands only read it.
    void PrepareBands(CCadPicture& picture);
    // A part of the picture rendered since the picture had parts rendered
    // and the clock read start adds to the time of its render.
    void TimeRender(const CCadPicture& picture, int parts, int64_t start);
    // density: device pixels per screen pixel of the picture rendered into.
    void RenderDrawing(CDC& dc, const CViewTransform& transform, const CBoundingBox& visible, const CBoundingBox& part,
                       double density);
    // The background picture and the entities, as the view's switches show
    // them, on screen and on paper.
    void DrawContents(CDrawContext& context);
    void DrawGrid(CDC& dc, const CViewTransform& transform, const CBoundingBox& visible, double density);
    // A zoom may be shown by stretching the cached picture: quick zoom is on,
    // Shift is held (or the zoom asks for it), it has not been held too
    // long, a render is slow, and the stretch shows no more than the limits.
    bool QuickZoomAllowed(const CCadPicture& picture) const;
    // After a zoom: the extents when it would pass the limits (false), else
    // the view shown zoomed.
    bool ZoomShown(CCadViewport::ZoomOutcome outcome);
    void NoteZoomHistory();
    void FitBox(const CBoundingBox& box);
    // The view was zoomed or scrolled: a resize no longer fits the drawing.
    void LeaveFit();

    const IViewClock* m_clock;
    std::unique_ptr<CCadCursorSnap> m_cursorSnap;
    std::unique_ptr<CViewCad> m_model;
    CPaintFaultGate m_paintFaults;
    CString m_pendingPaintFault;
    // How long the last full render of the drawing took.
    int64_t m_lastRenderMs = 0;
    // The picture's render m_lastRenderMs timed.
    int m_timedRender = -1;
    // Set while a zoom repaints at once by stretching the cached picture.
    bool m_quickZoomWithoutShift = false;
    CSplitterWnd m_splitter;
    CCadCanvas* m_canvas = nullptr;
    CViewCad_EditPanel* m_panel = nullptr;
    CCadViewport m_viewport;
    std::optional<CBoundingBox> m_fittedBox;
    CCadViewTimer m_timer;
    CZoomHistory m_zoomHistory;
    CPoint m_cursorPixel;
    // Where the view last put the pointer, until the next move: the move
    // that putting it there causes keeps the drawing point put.
    struct PlacedPointer
    {
        CPoint pixel;
        CPoint2D point;
    };
    std::optional<PlacedPointer> m_placedPointer;
    bool m_cursorNoted = false;
    // The entity under a still cursor, and the pixel of the last move.
    struct Hover {
        int id = -1;
        int position = -1;
    };
    Hover m_hover;
    CPoint m_lastHoverPixel{-1000, -1000};
    bool m_highlightRed = true;
    CadGridOptions m_grid;
    std::unique_ptr<CCadSelectionEdits> m_edits;
    IFormatBarHost* m_formatBar = nullptr;
    // The view whose handlers the bar's boxes hold.
    static inline const CViewCadWindow* s_formatBarOwner = nullptr;
    std::weak_ptr<void> m_formatBarPresence;
    CurrentProperties m_currentProperties;
    CSelectionSummary m_selection;
    CCurvesClipboardWatch m_clipboard;
    IStatusPaneHost* m_snapPaneHost = nullptr;
    std::weak_ptr<void> m_snapPaneHostPresence;
    std::unique_ptr<CSnapSettingsDlg> m_snapPane;
    // The entities a drag of the selection moves.
    std::vector<int32_t> m_movingIds;
    // What PASTECLIP would paste, read once for the command that asks.
    struct PastePreview {
        unsigned commandSerial = 0;
        std::unique_ptr<CTLXCurves> curves;
        CPoint2D anchor;
    };
    PastePreview m_pastePreview;
    // The entities MOVE, COPY, MIRROR, ROTATE or SCALE would change, taken
    // for the command that asks, and the width plus height of their extents.
    struct StepPreviewEntities {
        unsigned commandSerial = 0;
        bool taken = false;
        std::vector<int32_t> ids;
        double span = 0.0;
    };
    StepPreviewEntities m_stepPreview;
    bool m_cadCursorHidden = false;
    const CTLXCurve* m_picked = nullptr;
    COLORREF m_pickedColour = 0;
    int32_t m_printLayoutId = 0;
    // A print preview standing in place of the view, with the job it shows.
    struct PrintPreview
    {
        PrintPreview(const CPrintAreaData& layout, double pageWidthMm, double pageHeightMm,
                     CMultiPagePreviewView::PagePainter paint, CMultiPagePreviewView::RequestHandler request)
            : job(layout, pageWidthMm, pageHeightMm), view(job, std::move(paint), std::move(request))
        {
        }
        CPrintJob job;
        CMultiPagePreviewView view;
    };
    std::unique_ptr<PrintPreview> m_preview;
    // The preview closed last: the handler that closed it may still run.
    std::unique_ptr<PrintPreview> m_closedPreview;
};
