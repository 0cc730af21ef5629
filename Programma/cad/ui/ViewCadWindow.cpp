#include "cad/ui/ViewCadWindow.h"

#include "cad/ui/CadCanvas.h"
#include "cad/ui/CalculatorDlg.h"
#include "cad/ui/SystemViewClock.h"
#include "cad/ui/SnapSettingsDlg.h"
#include "ui/StatusPaneHost.h"
#include "cad/ViewCad.h"
#include "cad/edit/CadSelectionEdits.h"
#include "cad/ui/CadWindowCommands.h"
#include "cad/ui/DocCad.h"
#include "cad/ui/ViewCadEditPanel.h"
#include "core/CommandAliases.h"
#include "drawing/document/CadDrawing.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"
#include "drawing/entities/TLXLayer.h"
#include "drawing/entities/TLXLayers.h"
#include "drawing/document/RasterDisplay.h"
#include "platform/widgets/HandlerGuard.h"
#include "platform/widgets/KeyState.h"
#include "platform/widgets/MDIChildWnd.h"
#include "platform/widgets/MDIFrameWnd.h"
#include "platform/widgets/WinApp.h"

#include <cmath>
#include <ctime>

namespace {

constexpr UINT kSplitterId = 59648;
constexpr int kCommandLineHeight = 60;

}  // namespace

// The typed line knows the program's aliases; its faults go to the program's report.
CViewCadWindow::CViewCadWindow()
    : m_clock(&SystemViewClock()),
      m_model(std::make_unique<CViewCad>(*this, 1.0)),
      m_timer(m_clock->Milliseconds())
{
    m_model->SetAliasLookup(
        [](const CString& token, CString& word) { return g_CommandAliases.LookupAlias(token, word); });
    m_model->SetFaultReport(ReportHandlerException);
    BindCommands();
}

CViewCadWindow::~CViewCadWindow() { HideSnapPane(); }

CWnd* CViewCadWindow::GetCanvas() const { return m_canvas; }

CDocCad& CViewCadWindow::GetDocCad() const { return static_cast<CDocCad&>(*GetDocument()); }

CCadDrawing& CViewCadWindow::GetDrawing() const { return GetDocCad().GetDrawing(); }

bool CViewCadWindow::Create(CMDIChildWnd& frame, CDocument& document)
{
    if (!dynamic_cast<CDocCad*>(&document) || !CView::Create(frame, document))
        return false;
    if (!m_splitter.CreateStatic(this, 2, 1, kSplitterId))
        return false;
    m_splitter.CreateView(0, 0, [this](CWnd& splitter) {
        auto canvas = std::make_unique<CCadCanvas>(*this);
        canvas->Create(&splitter, 0, CRect{0, 0, 1000, 1000}, true);
        canvas->ShowScrollBar(SB_HORIZONTAL, true);
        canvas->ShowScrollBar(SB_VERTICAL, true);
        m_canvas = canvas.get();
        return canvas;
    }, CSize{1000, 1000});
    m_splitter.CreateView(1, 0, [this](CWnd& splitter) {
        auto panel = std::make_unique<CViewCad_EditPanel>(*m_model);
        panel->Create(&splitter, 0, CRect{0, 0, 1000, kCommandLineHeight});
        m_panel = panel.get();
        return panel;
    }, CSize{1000, kCommandLineHeight});
    m_splitter.SetRowInfo(1, kCommandLineHeight, 0);
    return m_canvas && m_panel;
}

void CViewCadWindow::OnInitialUpdate()
{
    if (const CTLXCurves* curves = GetDrawing().GetCurves())
        m_model->SetUnitFactor(curves->GetUnitFactor());
    CBoundingBox extents;
    GetDrawing().GetZoomExtents(extents);
    FitBox(extents);
    if (m_canvas) {
        m_canvas->SetTimer(CCadViewTimer::kFastTimer, CCadViewTimer::kFastMilliseconds);
        m_canvas->SetTimer(CCadViewTimer::kSlowTimer, CCadViewTimer::kSlowMilliseconds);
    }
    m_model->EndCommand(false, false, false, false);
    CView::OnInitialUpdate();
}

void CViewCadWindow::OnDestroy()
{
    if (m_canvas) {
        m_canvas->KillTimer(CCadViewTimer::kFastTimer);
        m_canvas->KillTimer(CCadViewTimer::kSlowTimer);
    }
    CView::OnDestroy();
}

void CViewCadWindow::OnSize(UINT type, int cx, int cy)
{
    CView::OnSize(type, cx, cy);
    m_model->extentsShown = false;
    m_splitter.MoveWindow(CRect{0, 0, cx, cy});
    m_splitter.SetRowInfo(0, std::max(10, cy - kCommandLineHeight), 10);
    m_splitter.RecalcLayout();
}

// A line is a fifteenth of the pane.
void CViewCadWindow::OnCanvasSize(int cx, int cy)
{
    m_model->extentsShown = false;
    m_viewport.SetClientSize(cx, cy);
    m_viewport.SetLineSize(std::max(1, cx / 15), std::max(1, cy / 15));
    const CCadDrawing& drawing = GetDrawing();
    m_viewport.SetLimits(drawing.AreLimitsOn(), drawing.GetLimits());
    if (m_fittedBox)
        m_viewport.FitBox(*m_fittedBox);
    ViewChanged();
}

void CViewCadWindow::LeaveFit()
{
    m_fittedBox.reset();
    m_model->extentsShown = false;
}

// Until the view is zoomed or scrolled, a new pane size fits the box again.
void CViewCadWindow::FitBox(const CBoundingBox& box)
{
    m_viewport.FitBox(box);
    m_fittedBox = box;
    ViewChanged();
}

void CViewCadWindow::ViewChanged()
{

    if (m_canvas)
        m_canvas->UpdateBars();
    Redraw();
}

void CViewCadWindow::NotePainted() { m_timer.lastDrawTime = m_clock->Milliseconds(); }

void CViewCadWindow::OnTimer(UINT id) { m_timer.Tick(id, m_clock->Milliseconds(), *this); }

bool CViewCadWindow::HoldsRasterBitmap() const { return GetDrawing().GetRaster().GetDisplay().IsRendered(); }

void CViewCadWindow::FreeRasterBitmap() { GetDrawing().GetRaster().GetDisplay() = CRasterDisplay(); }

void CViewCadWindow::RepaintNow()
{
    if (m_canvas) {
        m_canvas->Invalidate();
        m_canvas->UpdateWindow();
    }
}

void CViewCadWindow::UpdateCommandStates()
{
    if (CMDIChildWnd* frame = GetParentFrame(); frame && frame->GetMDIFrame())
        frame->GetMDIFrame()->OnIdleUpdateCmdUI();
}

void CViewCadWindow::SampleZoomHistory() { m_zoomHistory.Push(CViewWindow{VisibleRect()}); }

bool CViewCadWindow::IsShiftDown() const { return IsShiftKeyDown(); }

void CViewCadWindow::StartBackupIfDue() { GetDrawing().StartBackupIfDue(std::time(nullptr)); }

// The cursor stays where it is: the drawing point under it is taken again.
void CViewCadWindow::RepositionCursor()
{
    m_model->cursorPoint = m_viewport.ClientToDrawing(m_cursorPixel.x, m_cursorPixel.y);
}

void CViewCadWindow::ShowInactiveCursor()
{
    if (m_canvas)
        m_canvas->SetCursorShape(CursorShape::Arrow);
}

void CViewCadWindow::Activate(bool active)
{
    m_timer.viewActive = active;
    if (m_canvas)
        m_canvas->SetCursorShape(active ? CursorShape::Cross : CursorShape::Arrow);
    RepaintNow();
}

void CViewCadWindow::ZoomAtPixel(double factor, CPoint pixel)
{
    NoteZoomHistory();
    LeaveFit();
    if (!m_viewport.ZoomByFactor(factor, CPoint2D(pixel.x, pixel.y))) {
        ZoomExtentsCommand();
        return;
    }
    m_model->cursorPoint = m_viewport.ClientToDrawing(pixel.x, pixel.y);
    ViewChanged();
}

void CViewCadWindow::ZoomAboutCentre(double factor)
{
    NoteZoomHistory();
    LeaveFit();
    if (!m_viewport.ZoomByFactor(factor, std::nullopt)) {
        ZoomExtentsCommand();
        return;
    }
    ViewChanged();
}

void CViewCadWindow::LineScroll(CCadViewport::Bar bar, bool forward)
{
    LeaveFit();
    m_viewport.LineScroll(bar, forward);
    ViewChanged();
}

// A page is half the pane.
void CViewCadWindow::PageScroll(CCadViewport::Bar bar, bool forward)
{
    LeaveFit();
    const bool horizontal = bar == CCadViewport::Bar::Horizontal;
    const int page = (horizontal ? m_viewport.ClientWidth() : m_viewport.ClientHeight()) / 2;
    const int step = forward ? page : -page;
    m_viewport.ScrollBy(horizontal ? step : 0, horizontal ? 0 : step);
    ViewChanged();
}

void CViewCadWindow::ScrollToEnd(CCadViewport::Bar bar, bool end)
{
    LeaveFit();
    if (bar == CCadViewport::Bar::Horizontal)
        m_viewport.ScrollTo(end ? m_viewport.MaxScrollX() : 0, m_viewport.ScrollY());
    else
        m_viewport.ScrollTo(m_viewport.ScrollX(), end ? m_viewport.MaxScrollY() : 0);
    ViewChanged();
}

void CViewCadWindow::ScrollBarTo(CCadViewport::Bar bar, int position)
{
    LeaveFit();
    if (bar == CCadViewport::Bar::Horizontal)
        m_viewport.ScrollTo(position, m_viewport.ScrollY());
    else
        m_viewport.ScrollTo(m_viewport.ScrollX(), position);
    ViewChanged();
}

void CViewCadWindow::ZoomExtentsCommand()
{
    NoteZoomHistory();
    CBoundingBox extents;
    GetDrawing().GetZoomExtents(extents);
    FitBox(extents);
}

void CViewCadWindow::ZoomExtents() { ZoomExtentsCommand(); }

namespace {

constexpr UINT kSnapPaneId = 352;
constexpr int kSnapPaneIndex = 1;
constexpr int kSnapPaneWidth = 720;

}  // namespace

void CViewCadWindow::HideSnapPane()
{
    // A frame closed after the main window went has no status bar to leave.
    if (m_snapPane && m_snapPaneHost && !m_snapPaneHostPresence.expired())
        m_snapPaneHost->RemoveStatusPaneControl(*m_snapPane);
}

void CViewCadWindow::ShowSnapPane(IStatusPaneHost& host)
{
    HideSnapPane();
    m_snapPane = std::make_unique<CSnapSettingsDlg>(*m_model);
    m_snapPaneHost = &host;
    m_snapPaneHostPresence = host.Presence();
    if (m_snapPane->Create(&host.GetStatusBarWindow()))
        host.InsertStatusPaneControl(kSnapPaneId, kSnapPaneIndex, kSnapPaneWidth, *m_snapPane);
}

void CViewCadWindow::SnapSwitchesChanged()
{
    if (m_snapPane)
        m_snapPane->UpdateButtons();
}

void CViewCadWindow::ShowCommandHelp()
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return;
    // A command waiting for its selection runs too.
    const bool running = m_model->command != cadview::CMD_NONE || m_model->step != cadview::ST_NONE ||
                         m_model->pendingStep != 0;
    if (!running || m_model->lastCommand.IsEmpty())
        app->WinHelp(0, HELP_FINDER);
    else
        app->ShowHelpPage(CString("::/ACR." + m_model->lastCommand.str() + ".htm"));
}

void CViewCadWindow::ShowCalculator()
{
    CCalculatorDlg dialog(m_model->Calculator(), this);
    dialog.DoModal();
}

// Every zoom keeps the window it leaves, besides the timer's samples.
void CViewCadWindow::NoteZoomHistory() { m_zoomHistory.Push(CViewWindow{VisibleRect()}); }

void CViewCadWindow::ZoomPrevious()
{
    CViewWindow previous;
    if (!m_zoomHistory.Pop(CViewWindow{VisibleRect()}, previous))
        return;
    LeaveFit();
    m_viewport.ZoomToWindow(previous.box);
    ViewChanged();
}

void CViewCadWindow::ZoomByFactor(double factor, const CPoint2D& about)
{
    const CViewTransform transform = Transform();
    ZoomAtPixel(factor, CPoint{transform.ToDeviceX(about.x), transform.ToDeviceY(about.y)});
}

void CViewCadWindow::ZoomToWindow(const CBoundingBox& box)
{
    NoteZoomHistory();
    LeaveFit();
    if (m_viewport.ZoomToWindow(box))
        ViewChanged();
}

int CViewCadWindow::CountSelected() const
{
    const CTLXCurves* curves = GetDrawing().GetCurves();
    return curves ? curves->CountSelected() : 0;
}

int CViewCadWindow::SelectAll()
{
    if (CTLXCurves* curves = GetDrawing().GetCurves())
        curves->SelectAll(true, 0);
    Redraw();
    return CountSelected();
}

int CViewCadWindow::SelectAllInCurrentLayer()
{
    CTLXCurves* curves = GetDrawing().GetCurves();
    if (!curves)
        return 0;
    if (const CTLXLayer* layer = curves->GetLayers().GetCurrentLayer())
        curves->SelectLayerByName(layer->m_name, true, 0);
    Redraw();
    return CountSelected();
}

int CViewCadWindow::InvertSelection()
{
    CTLXCurves* curves = GetDrawing().GetCurves();
    if (!curves)
        return 0;
    for (int i = 0; i < curves->GetCount(); ++i) {
        CTLXCurve* curve = curves->GetItem(i);
        if (curve && !curve->IsErased())
            curve->SetSelected(!curve->IsSelected(), 0);
    }
    Redraw();
    return CountSelected();
}

// The edits that mark what they changed, and picking by polygon, come with
// the view's mouse and editing; until then these say so and select nothing.
int CViewCadWindow::SelectLastEdited()
{
    m_model->Transcript().ShowPrompt("Selecting the last modified objects: not available yet", false, 1000);
    return CountSelected();
}

void CViewCadWindow::UnselectAll()
{
    if (CTLXCurves* curves = GetDrawing().GetCurves())
        curves->SelectAll(false, 0);
}

void CViewCadWindow::SetSelectionMode(int) {}

int CViewCadWindow::SelectInPolygon(const std::vector<CPoint2D>&, bool window)
{
    m_model->Transcript().ShowPrompt(window ? "WPOLYGON: not available yet" : "CPOLYGON: not available yet", false, 1000);
    return CountSelected();
}

bool CViewCadWindow::HasCurrentLayer() const
{
    const CTLXCurves* curves = GetDrawing().GetCurves();
    return curves && curves->GetLayers().GetCurrentLayer();
}

std::vector<CadLayerFlags> CViewCadWindow::SelectedLayers() const
{
    std::vector<CadLayerFlags> layers;
    const CTLXCurves* curves = GetDrawing().GetCurves();
    if (!curves)
        return layers;
    for (int i = 0; i < curves->GetCount(); ++i) {
        const CTLXCurve* curve = curves->GetItem(i);
        if (!curve || !curve->IsSelected())
            continue;
        const CTLXLayer* layer = curves->GetLayers().GetItem(curve->GetLayer());
        layers.push_back(layer ? CadLayerFlags{true, layer->m_add != 0, layer->m_lock != 0}
                               : CadLayerFlags{false, false, true});
    }
    return layers;
}

ICadViewEdits& CViewCadWindow::Edits()
{
    if (!m_edits)
        m_edits = std::make_unique<CCadSelectionEdits>(GetDrawing(), m_model->Transcript());
    return *m_edits;
}

bool CViewCadWindow::CanUndo() const { return GetDrawing().GetUndoManager().CanUndo(); }

CString CViewCadWindow::UndoDescription() const { return GetDrawing().GetUndoManager().GetUndoDescription(); }

void CViewCadWindow::Undo()
{
    GetDrawing().Undo();
    Redraw();
}

bool CViewCadWindow::CanRedo() const { return GetDrawing().GetUndoManager().CanRedo(); }

CString CViewCadWindow::RedoDescription() const { return GetDrawing().GetUndoManager().GetRedoDescription(); }

void CViewCadWindow::Redo()
{
    GetDrawing().Redo();
    Redraw();
}

// A word that is a menu command runs it; the dialogs some words open come
// with their own windows.
void CViewCadWindow::RunMenuWord(const CString& word)
{
    for (const CommandRow& row : CadWindowCommands()) {
        if (word == row.word && HandlesCommand(row.id)) {
            OnCmdMsg(row.id);
            return;
        }
    }
    m_model->Transcript().ShowPrompt(CString(word.str() + ": not available yet"), false, 1000);
}

void CViewCadWindow::Redraw()
{
    if (m_canvas)
        m_canvas->Invalidate();
}
