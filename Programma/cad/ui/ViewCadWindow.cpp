/*
 * Runs the window of a CAD view: a splitter with the drawing canvas above and the command line
 * below, joined to the command model that interprets clicks and words. The viewport holds zoom and
 * scroll, and the canvas paints through a cached picture, so two kinds of refresh exist:
 * ViewChanged after a zoom or scroll, which keeps the cache, and Redraw after a change to the
 * drawing or selection, which discards it and renews the selection summary and format bar. Timer
 * ticks drive delayed work such as margin rendering and fault messages. Zooms and scrolls call
 * LeaveFit first, or the next resize would fit the old box again.
 */
#include "cad/ui/ViewCadWindow.h"

#include "cad/ui/CadCanvas.h"
#include "cad/ui/CadCursorSnap.h"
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
#include "core/ProgramOptions.h"
#include "core/SnapSettings.h"
#include "drawing/document/RasterDisplay.h"
#include "drawing/interact/EntityGrips.h"
#include "drawing/render/DrawContext.h"
#include "drawing/styles/ColorPalette.h"
#include "drawing/viewtools/SelectionRules.h"
#include "drawing/viewtools/SnapReadout.h"
#include "platform/Reporter.h"
#include "platform/gui/CDC.h"
#include "platform/gui/CPen.h"
#include "platform/gui/MemoryDC.h"
#include "platform/widgets/HandlerGuard.h"
#include "platform/widgets/KeyState.h"
#include "platform/widgets/MDIChildWnd.h"
#include "platform/widgets/MDIFrameWnd.h"
#include "platform/widgets/PaintDC.h"
#include "platform/widgets/SystemColors.h"
#include "platform/widgets/WinApp.h"

#include <cstdlib>
#include <algorithm>
#include <cmath>
#include <ctime>

namespace {

constexpr UINT kSplitterId = 59648;
// In pixels; the lower pane keeps this height while the canvas takes the rest.
constexpr int kCommandLineHeight = 60;
constexpr COLORREF kBackground = RgbColor(255, 255, 255);
// The crossing window's fill, until the options give the selection colour.
constexpr COLORREF kSelectionColour = RgbColor(0, 160, 0);
// A grid spacing at or below this draws nothing.
constexpr double kSmallestGridSpacing = 1e-7;
// A render slower than this lets a zoom with Shift held stretch the cache.
constexpr int64_t kQuickZoomRenderMs = 100;
// The background picture shows faded toward its stored colour.
constexpr int kStoredFade = -1;

}  // namespace

// The typed line knows the program's aliases; its faults go to the program's report.
CViewCadWindow::CViewCadWindow()
    : m_clock(&SystemViewClock()),
      m_cursorSnap(std::make_unique<CCadCursorSnap>(*m_clock)),
      m_model(std::make_unique<CViewCad>(*this, 1.0)),
      m_timer(m_clock->Milliseconds())
{
    m_model->SetAliasLookup(
        [](const CString& token, CString& word) { return g_CommandAliases.LookupAlias(token, word); });
    m_model->SetFaultReport(ReportHandlerException);
    CSnapSettings snapSettings;
    snapSettings.Load();
    m_model->smartPolar45 = snapSettings.m_SmartPolarSnap45On != 0;
    // The grid is read from the options once, when the view is made.
    const CDrawingOptions& options = g_DrawingOptions;
    SetGrid(CadGridOptions{options.m_GridSizeX, options.m_GridSizeY, options.m_GridOffsetX, options.m_GridOffsetY,
                           options.m_GridAngle});
    BindCommands();
}

// The bar's handlers capture this view and the snap pane holds references to it and to the model,
// so both are taken out of their hosts before the members go.
CViewCadWindow::~CViewCadWindow()
{
    DetachFormatBar();
    HideSnapPane();
    // A frame that goes first has let go of the view already.
    if (m_preview && GetParentFrame())
        GetParentFrame()->RestoreView();
}

CWnd* CViewCadWindow::GetCanvas() const { return m_canvas; }

void CViewCadWindow::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(client);
    dc.FillSolidRect(client, GetSysColor(COLOR_BTNFACE));
}

// The static cast relies on Create, which refuses a document that is not a CDocCad.
CDocCad& CViewCadWindow::GetDocCad() const { return static_cast<CDocCad&>(*GetDocument()); }

CCadDrawing& CViewCadWindow::GetDrawing() const { return GetDocCad().GetDrawing(); }

bool CViewCadWindow::Create(CMDIChildWnd& frame, CDocument& document)
{
    // The document's type is tested before any window is made, because GetDocCad casts without a
    // test of its own.
    if (!dynamic_cast<CDocCad*>(&document) || !CView::Create(frame, document))
        return false;
    if (!m_splitter.CreateStatic(this, 2, 1, kSplitterId))
        return false;
    // The splitter receives the pane itself; m_canvas is a plain pointer for use by the view and
    // must not be deleted here. The command line pane below is handled the same way.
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
    // The pointers are set inside the two callbacks, so this also reports a pane that was not
    // made.
    return m_canvas && m_panel;
}

void CViewCadWindow::OnInitialUpdate()
{
    // The model was built with a unit factor of 1.0, before a drawing was at hand; the drawing's
    // own factor replaces it here.
    if (const CTLXCurves* curves = GetDrawing().GetCurves())
        m_model->SetUnitFactor(curves->GetUnitFactor());
    CBoundingBox extents;
    GetDrawing().GetZoomExtents(extents);
    FitBox(extents);
    if (m_canvas) {
        m_canvas->SetTimer(CCadViewTimer::kFastTimer, CCadViewTimer::kFastMilliseconds);
        m_canvas->SetTimer(CCadViewTimer::kSlowTimer, CCadViewTimer::kSlowMilliseconds);
    }
    // Brings the model to its idle state before the first input, after which the summary is taken
    // for the menus and the format bar.
    m_model->EndCommand(false, false, false, false);
    TakeSelection();
    CView::OnInitialUpdate();
}

// Without a curve collection the previous summary is kept.
void CViewCadWindow::TakeSelection()
{
    if (const CTLXCurves* curves = GetDrawing().GetCurves())
        m_selection = CSelectionSummary::Of(*curves);
}

void CViewCadWindow::OnDestroy()
{
    // The timers are stopped while the canvas window still exists, ahead of the base class's own
    // teardown.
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
    // A view 700 pixels high gives the canvas 640. At 50 pixels the difference would be -10, so
    // the row is held at 10.
    m_splitter.SetRowInfo(0, std::max(10, cy - kCommandLineHeight), 10);
    m_splitter.RecalcLayout();
}

// A line is a fifteenth of the pane.
void CViewCadWindow::OnCanvasSize(int cx, int cy)
{
    m_model->extentsShown = false;
    // Size and limits are brought up to date before the fit, which works out its scale from them.
    // The line size is held at 1 or more, so a pane narrower than 15 pixels still scrolls.
    m_viewport.SetClientSize(cx, cy);
    m_viewport.SetLineSize(std::max(1, cx / 15), std::max(1, cy / 15));
    const CCadDrawing& drawing = GetDrawing();
    m_viewport.SetLimits(drawing.AreLimitsOn(), drawing.GetLimits());
    if (m_fittedBox)
        m_viewport.FitBox(*m_fittedBox);
    ViewChanged();
}

// To be called before a zoom or scroll the user asked for. While a fitted box is remembered,
// OnCanvasSize returns to it on every resize.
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

// The cached picture is left valid: it can serve the new position without a full render. Use
// Redraw when the content itself changed.
void CViewCadWindow::ViewChanged()
{
    if (m_canvas) {
        m_canvas->UpdateBars();
        m_canvas->Invalidate();
    }
}

// A fault in painting ends the command and is told on the next tick, at most
// once a minute, never from inside the paint.
void CViewCadWindow::Paint(CDC& dc, int width, int height, CCadPicture& picture,
                           const std::function<void(CDC&)>& overlay)
{
    try {
        m_timer.lastDrawTime = m_clock->Milliseconds();
        EnsurePrintLayout();
        m_timer.paintStartTick = m_clock->Milliseconds();
        // A stretched paint reuses the old render and returns before the timing code, so it does
        // not alter the measured render time on which QuickZoomAllowed depends.
        if (QuickZoomAllowed(picture) && picture.PaintStretched(dc, width, height, Transform(), kBackground)) {
            m_timer.paintedByStretch = true;
            return;
        }
        m_timer.paintedByStretch = false;
        m_timer.quickZoomBlocked = false;
        // Whatever the bands share must be prepared before the picture starts painting them.
        PrepareBands(picture);
        // The part count is read before and after painting; a difference tells TimeRender that
        // something was rendered and not just copied.
        const int parts = picture.PartCount();
        const int64_t start = m_clock->Milliseconds();
        // The density handed on is the picture's pixel ratio divided by the target's. With a
        // picture ratio of 2, a target of ratio 1 gets density 2, while a window that scales by 2
        // itself gets 1.
        picture.Paint(
            dc, width, height, Transform(), kBackground,
            [this, &picture](CDC& target, const CViewTransform& transform, const CBoundingBox& visible,
                             const CBoundingBox& part) {
                // Straight onto the window the painter scales to its device pixels itself.
                RenderDrawing(target, transform, visible, part,
                              picture.DevicePixelRatio() / std::max(1.0, target.GetDevicePixelRatio()));
            },
            overlay);
        TimeRender(picture, parts, start);
    } catch (const std::exception& fault) {
        NotePaintFault(picture, fault);
    }
}

void CViewCadWindow::NotePaintFault(CCadPicture& picture, const std::exception& fault)
{
    // Only the message is rationed. The picture is discarded and the command cancelled on every
    // fault.
    if (m_paintFaults.ShouldReport(m_clock->Seconds()))
        m_pendingPaintFault = CString(std::string("CViewCad::OnPaint: ") + fault.what());
    // The render may have stopped halfway, so its result must not be shown again as a finished
    // picture.
    picture.Invalidate();
    m_model->CancelCommand(false);
}

// The margin the last render left around the pane, while nothing is asked.
void CViewCadWindow::RenderPictureMargin()
{
    // Runs from the timer, outside Paint, and therefore needs a fault handler of its own.
    if (!m_canvas)
        return;
    CCadPicture& picture = m_canvas->Picture();
    try {
        PrepareBands(picture);
        const int parts = picture.PartCount();
        const int64_t start = m_clock->Milliseconds();
        picture.RenderMargin();
        TimeRender(picture, parts, start);
    } catch (const std::exception& fault) {
        NotePaintFault(picture, fault);
    }
}

void CViewCadWindow::PrepareBands(CCadPicture& picture)
{
    CCadDrawing& drawing = GetDrawing();
    // The number of bands follows from the number of entities. With a single band nothing is
    // painted at the same time as something else, and the preparation is skipped.
    picture.bands = CCadPicture::BandsFor(drawing.GetCurves()->GetCount());
    if (picture.bands == 1)
        return;
    // The view's contexts keep the settings' background.
    drawing.PrepareSimultaneousPaints(CDrawContext::IsDark(CDrawSettings().backgroundColor));
    // The same fade value as in DrawContents, so that the image prepared here is the one asked for
    // there.
    if (m_model->showRaster)
        drawing.PrepareRasterImage(kStoredFade);
}

// A margin rendered later adds to the render it completes.
void CViewCadWindow::TimeRender(const CCadPicture& picture, int parts, int64_t start)
{
    // An unchanged count means the paint came from the cache; recording its short time would make
    // a slow drawing look fast.
    if (picture.PartCount() == parts)
        return;
    const int64_t spent = m_clock->Milliseconds() - start;
    // A render of 80 ms followed by 50 ms for its margin counts as 130 ms, which passes the 100 ms
    // threshold for quick zoom. A new render number starts the sum again.
    m_lastRenderMs = picture.RenderCount() == m_timedRender ? m_lastRenderMs + spent : spent;
    m_timedRender = picture.RenderCount();
}

bool CViewCadWindow::QuickZoomAllowed(const CCadPicture& picture) const
{
    // The stretch is a trade of sharpness for speed, so it needs a slow last render and either
    // Shift or the flag set by ZoomShown. The scale to the cached picture must also lie within the
    // viewport's limits.
    return m_timer.quickZoomEnabled && !m_timer.quickZoomBlocked && m_lastRenderMs > kQuickZoomRenderMs &&
           (m_quickZoomWithoutShift || IsShiftKeyDown()) &&
           m_viewport.StretchWithinLimits(picture.ScaleToCache(Transform()));
}

// The context is given addresses of locals and of the parameter part, so Begin, the drawing and
// End must all happen before this returns.
void CViewCadWindow::RenderDrawing(CDC& dc, const CViewTransform& transform, const CBoundingBox& visible,
                                   const CBoundingBox& part, double density)
{
    CViewTransform view = transform;
    CDrawContext context;
    PrepareContext(context, dc, view, visible);
    context.ChangeSettings().indexBox = &part;
    // Grips are sized in screen pixels and their handles placed at the screen's scale.
    const CViewTransform screen = Transform();
    // The grips use the window's transform, not the one passed in, which may belong to a denser
    // picture.
    const CEntityGripSource grips(GripViewOf(screen));
    context.ChangeSettings().grips = &grips;
    context.ChangeSettings().pixelDensity = density;
    context.Begin();
    // The grid comes first so that the picture and the entities cover it.
    if (m_model->gridVisible)
        DrawGrid(dc, transform, part, density);
    DrawContents(context);
    context.End();
}

void CViewCadWindow::DrawContents(CDrawContext& context)
{
    context.ChangeSettings().applyLineWeights = m_model->applyLineweight;
    CCadDrawing& drawing = GetDrawing();
    // The raster is a background: drawn after the entities it would hide them.
    if (m_model->showRaster)
        drawing.DrawRasterImage(context, kStoredFade);
    if (m_model->showObjectArray)
        drawing.Draw(context);
}

void CViewCadWindow::PrepareContext(CDrawContext& context, CDC& dc, CViewTransform& view,
                                    const CBoundingBox& visible)
{
    // Stores pointers, not copies. The device context, transform and box must outlive the
    // context's use.
    context.ChangeSettings().dc = &dc;
    context.ChangeSettings().view = &view;
    context.ChangeSettings().visibleBox = &visible;
    context.ChangeResources().palette = &GetDrawing().GetPalette();
}

// Crosses at the grid's nodes, only while a spacing spans more than 10
// pixels; a spacing of no size or no number draws nothing.
// The spacing and the crosses are measured in screen pixels, whatever the
// picture's density.
void CViewCadWindow::DrawGrid(CDC& dc, const CViewTransform& transform, const CBoundingBox& visible, double density)
{
    const double sx = m_grid.sizeX, sy = m_grid.sizeY;
    // A picture of density 2 has twice the screen's pixels, so its scale is halved before the
    // spacing is compared with 10.
    const double screenScale = std::fabs(transform.scaleX) / density;
    // Written as negated comparisons so that a NaN spacing is rejected too. A spacing of 10 units
    // at a screen scale of 0.5 spans 5 pixels and draws nothing; at scale 2 it spans 20 and is
    // drawn.
    if (!(sx > kSmallestGridSpacing) || !(sy > kSmallestGridSpacing) || !(sx * screenScale > 10.0) ||
        !(sy * screenScale > 10.0))
        return;
    const int arm = static_cast<int>(std::lround(2 * density));
    const double c = std::cos(m_grid.angle), s = std::sin(m_grid.angle);
    // The nodes of the grid frame whose points can fall in the box.
    const double reach = std::hypot(visible.Width(), visible.Height());
    CPoint2D centre;
    visible.GetCenter(centre);
    // The box's centre is turned back into the grid's own axes and counted in spacings; the loops
    // then run outward from the node at or below it.
    const double u0 = ((centre.x - m_grid.offsetX) * c + (centre.y - m_grid.offsetY) * s) / sx;
    const double v0 = (-(centre.x - m_grid.offsetX) * s + (centre.y - m_grid.offsetY) * c) / sy;
    // For a box of 300 by 400 the diagonal is 500; a spacing of 50 gives 5 nodes to each side,
    // plus 1 because the centre was rounded down, so i runs from -6 to 6.
    const int du = static_cast<int>(reach / sx / 2) + 1, dv = static_cast<int>(reach / sy / 2) + 1;
    const CPen previous = dc.SelectObject(CPen(PS_SOLID, 0, kPenColour));
    for (int i = -du; i <= du; ++i) {
        for (int j = -dv; j <= dv; ++j) {
            const double u = (std::floor(u0) + i) * sx, v = (std::floor(v0) + j) * sy;
            const double x = m_grid.offsetX + u * c - v * s, y = m_grid.offsetY + u * s + v * c;
            // The loops cover a square around the centre, so nodes outside the box do occur and
            // are dropped here.
            if (x < visible.left || x > visible.right || y < visible.bottom || y > visible.top)
                continue;
            const int px = transform.ToDeviceX(x), py = transform.ToDeviceY(y);
            dc.MoveTo(px - arm, py);
            // LineTo leaves out its end point; the extra pixel makes both arms of the cross
            // equally long.
            dc.LineTo(px + arm + 1, py);
            dc.MoveTo(px, py - arm);
            dc.LineTo(px, py + arm + 1);
        }
    }
    dc.SelectObject(previous);
}

// The region is translucent, in its fill colour, or the selection colour
// for a crossing window.
void CViewCadWindow::DrawWindowRegion(CDC& dc, const CPoint2D& first, CPoint cursor)
{
    const CPoint2D at = m_viewport.ClientToDrawing(cursor.x, cursor.y);
    const CWindowRegionStyle style = WindowRegionStyle(first, at, m_model->command == cadview::CMD_ZOOM_WINDOW);
    const CViewTransform transform = Transform();
    // The first corner is kept in drawing coordinates and converted on each call, so it stays on
    // its point if the view moves under the window.
    CRect rect{transform.ToDeviceX(first.x), transform.ToDeviceY(first.y), cursor.x, cursor.y};
    rect.NormalizeRect();
    // A window without width or height has no region to blend.
    if (rect.Width() <= 0 || rect.Height() <= 0)
        return;
    const CColorPalette& palette = GetDrawing().GetPalette();
    // A single pixel is enough, as the blend stretches it over the whole rectangle.
    CBitmap fill(1, 1);
    fill.Fill(style.selected ? kSelectionColour : palette.GetColor(style.fillColor));
    CMemoryDC source(fill);
    // Transparency in percent becomes opacity from 0 to 255: 60 gives 40 * 255 / 100 = 102. The
    // clamp keeps the result within a byte.
    const auto alpha = static_cast<uint8_t>((100 - std::clamp(style.transparency, 0, 100)) * 255 / 100);
    dc.AlphaBlend(rect.left, rect.top, rect.Width(), rect.Height(), &source, 0, 0, 1, 1, alpha, false);
    const CPen previous = dc.SelectObject(CPen(PS_SOLID, 0, palette.GetColor(style.lineColor)));
    dc.MoveTo(rect.left, rect.top);
    dc.LineTo(rect.right, rect.top);
    dc.LineTo(rect.right, rect.bottom);
    dc.LineTo(rect.left, rect.bottom);
    dc.LineTo(rect.left, rect.top);
    dc.SelectObject(previous);
}

bool CViewCadWindow::CommandTakesPoints() const
{
    // A step can be active with no command set, so both are tested.
    return m_model->command != cadview::CMD_NONE || m_model->step != cadview::ST_NONE;
}

void CViewCadWindow::PointClicked(CPoint pixel, UINT flags)
{
    const CViewTransform transform = Transform();
    const CPoint2D at = m_cursorSnap
                            ->Snap(pixel.x, pixel.y, *m_model, GetDrawing(), transform, (flags & MK_CONTROL) != 0,
                                   true, m_selection.selected > 0)
                            .point;
    // The release of a press that armed grips is a drag: no step takes it.
    const bool dragged = m_model->dragKind != 0;
    // Free points and points from a base lay lines afresh, others add theirs.
    const bool freshLines = (m_model->pointInputMode == 1 || m_model->pointInputMode == 2) && !m_model->suspended;
    // A drag's end point was not clicked as a point of a command, so it leaves the tracking lines
    // alone.
    if (!dragged)
        m_cursorSnap->LayTrackingLines(at, *m_model, GetDrawing(), freshLines);
    m_timer.scrolled = false;
    // The flag is up only while the model handles this click, which lets it tell a clicked point
    // from one that arrives another way.
    m_model->clickActive = true;
    // The model gets the snapped point in drawing units but the raw pixel, so the two need not
    // denote the same place.
    m_model->ProcessPointStep(at.x, at.y, pixel.x, pixel.y, static_cast<int>(flags), dragged);
    m_model->clickActive = false;
}

namespace {

// Several entities under a click: the user picks one in the object chooser,
// which blinks its current entity in the view. -1 when cancelled.
// The CAD cursor is hidden while it is open.
class CDialogChooser : public IObjectChooser {
public:
    CDialogChooser(IPickedHighlight& view, CWnd* parent, bool& cursorHidden)
        : m_view(view), m_parent(parent), m_cursorHidden(cursorHidden)
    {
    }
    int Choose(const CTLXCurves& curves, const CHitList& hits) override
    {
        std::vector<CPickCandidate> candidates;
        // Kinds and ids are parallel lists led by the ids; a missing kind is entered as 0.
        for (size_t k = 0; k < hits.ids.size(); ++k)
            candidates.push_back(CPickCandidate{k < hits.kinds.size() ? hits.kinds[k] : 0, hits.ids[k]});
        CSelectObjectDlg dialog(std::move(candidates), curves, &m_view, m_parent);
        // Restored by the destructor, so the cursor returns on OK, on cancel and on an exception
        // alike.
        const CursorHidden hidden(m_cursorHidden, m_view);
        return dialog.DoModal() == IDOK ? dialog.GetChosen() : -1;
    }

private:
    // Redraws at both ends, since setting the flag alone would not remove or restore the cursor
    // already on the screen.
    struct CursorHidden {
        CursorHidden(bool& flag, IPickedHighlight& view) : flag(flag), view(view)
        {
            flag = true;
            view.RedrawView();
        }
        ~CursorHidden()
        {
            flag = false;
            view.RedrawView();
        }
        // A copy would clear the flag when it was destroyed, while the dialog might still be open.
        CursorHidden(const CursorHidden&) = delete;
        CursorHidden& operator=(const CursorHidden&) = delete;
        bool& flag;
        IPickedHighlight& view;
    };

    IPickedHighlight& m_view;
    CWnd* m_parent;
    bool& m_cursorHidden;
};

}  // namespace

bool CViewCadWindow::SelectAt(const CPoint2D& point, bool toggle)
{
    CTLXCurves* curves = GetDrawing().GetCurves();
    if (!curves)
        return false;
    CDialogChooser chooser(*this, this, m_cadCursorHidden);
    CClickPick pick;
    // The pick box is given in screen pixels; divided by the scale it becomes drawing units, so 10
    // pixels at 2 pixels per unit reach 5 units at any zoom.
    const double aperture = g_DrawingOptions.m_PickBoxSizePixel / m_viewport.Scale();
    // Hot grips are handed over only during grip editing; otherwise the click works on entities
    // alone.
    CSortedGripArray* hot = m_model->gripEditing ? &EditsOfDrawing().HotGrips() : nullptr;
    // A cancelled chooser leaves the selection as it was and opens no window.
    const int result =
        SelectByClick(*curves, &GetDrawing().GetSpatialIndex(), point, aperture, toggle, 1, chooser, hot, pick);
    // Zero is the one result that changes nothing and returns false. Any other result counts as
    // handled, but the number selected is shown for positive results alone.
    if (result != 0)
        Redraw();
    if (result > 0)
        m_model->ShowSelected(CountSelected());
    return result != 0;
}

void CViewCadWindow::SelectWindow(const CPoint2D& first, const CPoint2D& second, bool toggle)
{
    if (CTLXCurves* curves = GetDrawing().GetCurves())
        SelectByWindow(*curves, first, second, toggle, 1);
    // Redraw renews the summary even when the window caught nothing, since the old selection may
    // have been dropped.
    Redraw();
    m_model->ShowSelected(CountSelected());
}

// A double click while no command runs opens the properties.
void CViewCadWindow::DoubleClickAt(CPoint)
{
    if (!CommandTakesPoints())
        m_model->RunCommandWord("PROPERTY");
}

void CViewCadWindow::PanTo(int scrollX, int scrollY)
{
    LeaveFit();
    m_viewport.ScrollTo(scrollX, scrollY);
    // The time of the scroll is noted so the timer can tell a pan in progress from one that has
    // ended.
    m_timer.NoteScrolled(m_clock->Milliseconds());
    ViewChanged();
}

void CViewCadWindow::EndPan()
{
    m_timer.scrolled = false;
    ViewChanged();
}

void CViewCadWindow::ShowCursorReadout()
{
    // The host is not owned and can go first, so its presence is tested along with the pointer.
    if (!m_snapPaneHost || m_snapPaneHostPresence.expired())
        return;
    const CTLXCurves* curves = GetDrawing().GetCurves();
    const CString unit = curves ? curves->GetUnitShortName() : CString();
    // The step's base point is offered for the readout only in input mode 2 and while a command
    // takes points.
    m_snapPaneHost->SetFirstPaneText(
        StatusReadoutText(m_model->cursorPoint, unit.c_str(), CommandTakesPoints() && m_model->pointInputMode == 2,
                          m_model->stepPoint, CString()));
}

void CViewCadWindow::OnSetFocus()
{
    // Keyboard input belongs to the command line, so the view passes the focus on.
    if (m_panel)
        m_panel->SetFocus();
}

void CViewCadWindow::OnTimer(UINT id)
{
    if (!m_pendingPaintFault.IsEmpty()) {
        // The text is copied and cleared before it is shown, so a tick that arrives while the
        // message is open finds nothing to show again.
        const CString fault = m_pendingPaintFault;
        m_pendingPaintFault.Empty();
        Reporter().ShowMessage(fault, MessageKind::Error);
    }
    m_timer.Tick(id, m_clock->Milliseconds(), *this);
    RenderPictureMargin();
}

bool CViewCadWindow::HoldsRasterBitmap() const { return GetDrawing().GetRaster().GetDisplay().IsRendered(); }

// Assigning an empty display drops the rendered bitmap, while the raster object itself stays in
// the drawing.
void CViewCadWindow::FreeRasterBitmap() { GetDrawing().GetRaster().GetDisplay() = CRasterDisplay(); }

void CViewCadWindow::RepaintNow()
{
    if (m_canvas) {
        m_canvas->Picture().Invalidate();
        m_canvas->Invalidate();
        // Forces the paint before returning, where Redraw leaves it to the next paint message.
        m_canvas->UpdateWindow();
    }
}

void CViewCadWindow::UpdateCommandStates()
{
    // A frame may be absent or outside an MDI frame, for instance while closing; there are then no
    // command states to update.
    if (CMDIChildWnd* frame = GetParentFrame(); frame && frame->GetMDIFrame())
        frame->GetMDIFrame()->OnIdleUpdateCmdUI();
}

void CViewCadWindow::SampleZoomHistory() { m_zoomHistory.Push(CViewWindow{VisibleRect()}); }

bool CViewCadWindow::IsShiftDown() const { return IsShiftKeyDown(); }

void CViewCadWindow::StartBackupIfDue() { GetDrawing().StartBackupIfDue(std::time(nullptr)); }

bool CViewCadWindow::CadCursorHidden() const
{
    const int step = m_model->step;
    return m_cadCursorHidden || step == cadview::ST_ZOOM_DYNAMIC || step == cadview::ST_ZOOM_DYNAMIC_SIZE;
}

void CViewCadWindow::PlaceCursor(const CPoint2D& at)
{
    const CViewTransform transform = Transform();
    // The pixel is worked out in floating point first, as a far point could exceed the integer
    // range when rounded. The negated test below turns away NaN as well.
    const double x = (at.x - transform.offsetX) * transform.scaleX;
    const double y = (at.y - transform.offsetY) * transform.scaleY;
    // A point far off the pane leaves the pointer where it is.
    if (!m_canvas || !(std::fabs(x) < 1e6) || !(std::fabs(y) < 1e6))
        return;
    CPoint pixel{static_cast<int32_t>(std::lround(x)), static_cast<int32_t>(std::lround(y))};
    // Noted in canvas coordinates before ClientToScreen overwrites the variable with screen
    // coordinates.
    NoteCursorPixel(pixel);
    m_placedPointer = PlacedPointer{pixel, at};
    m_canvas->ClientToScreen(pixel);
    SetCursorScreenPos(pixel);
}

// The dynamic zoom's pictures, their hot spot at their centre.
void CViewCadWindow::SetPointer(CadPointer pointer)
{
    if (!m_canvas)
        return;
    constexpr CPoint kBoxHotSpot{8, 8};
    switch (pointer) {
    case CadPointer::MoveBox: m_canvas->SetCursorBitmap(kMoveBoxPointer, kBoxHotSpot); break;
    case CadPointer::SizeBox: m_canvas->SetCursorBitmap(kSizeBoxPointer, kBoxHotSpot); break;
    // An inactive view gets the arrow even when the model asks for the cross, which matches what
    // Activate sets.
    case CadPointer::CrossHair: m_canvas->SetCursorShape(m_timer.viewActive ? CursorShape::Cross : CursorShape::Arrow); break;
    }
}

void CViewCadWindow::CaptureMouse(bool capture)
{
    if (!m_canvas)
        return;
    if (capture)
        m_canvas->SetCapture();
    else
        m_canvas->ReleaseCapture();
}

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
    // Set before the repaint, which may depend on it, as SetPointer does.
    m_timer.viewActive = active;
    if (m_canvas)
        m_canvas->SetCursorShape(active ? CursorShape::Cross : CursorShape::Arrow);
    RepaintNow();
}

void CViewCadWindow::ZoomAtPixel(double factor, CPoint pixel)
{
    // The history takes the window as it is now, so this must come before the viewport changes.
    NoteZoomHistory();
    LeaveFit();
    if (!ZoomShown(m_viewport.ZoomByFactor(factor, CPoint2D(pixel.x, pixel.y))))
        return;
    // The pixel under the pointer is taken again after the zoom. This is skipped when the zoom
    // ended in the full extents instead.
    m_model->cursorPoint = m_viewport.ClientToDrawing(pixel.x, pixel.y);
}

void CViewCadWindow::ZoomAboutCentre(double factor)
{
    NoteZoomHistory();
    LeaveFit();
    // No point is given, so the viewport zooms about its own centre.
    ZoomShown(m_viewport.ZoomByFactor(factor, std::nullopt));
}

// A zoom out that grew the working box is shown at once, by the cached
// picture stretched whatever the keys held, when quick zoom is on.
bool CViewCadWindow::ZoomShown(CCadViewport::ZoomOutcome outcome)
{
    // A zoom past the limits shows the whole drawing instead, and false tells the caller its own
    // zoom did not take place.
    if (outcome == CCadViewport::ZoomOutcome::PastLimits) {
        ZoomExtentsCommand();
        return false;
    }
    ViewChanged();
    if (outcome == CCadViewport::ZoomOutcome::WorkBoxGrown && m_timer.quickZoomEnabled && m_canvas) {
        // The flag has effect only during the immediate paint forced by UpdateWindow; left set, it
        // would let later paints stretch without Shift.
        m_quickZoomWithoutShift = true;
        m_canvas->UpdateWindow();
        m_quickZoomWithoutShift = false;
    }
    return true;
}

void CViewCadWindow::LineScroll(CCadViewport::Bar bar, bool forward)
{
    LeaveFit();
    m_viewport.LineScroll(bar, forward);
    ViewChanged();
}

void CViewCadWindow::PanByLine(CCadViewport::Bar bar, bool forward, int pixels)
{
    LeaveFit();
    // The direction is given by forward, so the sign of the distance is dropped.
    m_viewport.LineScroll(bar, forward, std::abs(pixels));
    m_timer.NoteScrolled(m_clock->Milliseconds());
    ViewChanged();
}

// A page is half the pane.
void CViewCadWindow::PageScroll(CCadViewport::Bar bar, bool forward)
{
    LeaveFit();
    const bool horizontal = bar == CCadViewport::Bar::Horizontal;
    // A pane 800 pixels wide moves 400, or -400 going back; the other axis gets 0.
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
    // FitBox is used without LeaveFit on purpose of its effect: the box is remembered, and
    // resizing the pane keeps the whole extents in view.
    FitBox(extents);
}

void CViewCadWindow::ZoomExtents() { ZoomExtentsCommand(); }

namespace {

constexpr UINT kSnapPaneId = 352;
constexpr int kSnapPaneIndex = 1;
constexpr int kSnapPaneWidth = 720;
// What the status bar's first pane leaves at least for the CAD panes.
constexpr int kCadStatusPanesWidth = 460;

}  // namespace

void CViewCadWindow::HideSnapPane()
{
    // A frame closed after the main window went has no status bar to leave.
    if (m_snapPane && m_snapPaneHost && !m_snapPaneHostPresence.expired())
        m_snapPaneHost->RemoveStatusPaneControl(*m_snapPane);
}

void CViewCadWindow::ShowSnapPane(IStatusPaneHost& host, int barWidth)
{
    // The old pane is taken out of its host before the next line destroys it.
    HideSnapPane();
    m_snapPane = std::make_unique<CSnapSettingsDlg>(*m_model, *this);
    m_snapPaneHost = &host;
    m_snapPaneHostPresence = host.Presence();
    // Even when the buttons cannot be made the first pane is narrowed, so the other panes keep
    // their room.
    if (!m_snapPane->Create(&host.GetStatusBarWindow())) {
        host.SetFirstPaneWidth(std::max(0, barWidth - kCadStatusPanesWidth));
        return;
    }
    // The buttons are wider than the room the bar used to leave them: all six stay in view.
    CRect buttons;
    m_snapPane->GetWindowRect(buttons);
    // With a bar of 1200 and buttons 520 wide the first pane gets 680; with buttons of 400 the
    // minimum of 460 applies and it gets 740. A bar narrower than that gives 0, not a negative
    // width.
    host.SetFirstPaneWidth(std::max(0, barWidth - std::max(kCadStatusPanesWidth, buttons.Width())));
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
    // A running command opens its own page: LINE gives "::/ACR.LINE.htm". Otherwise the general
    // help finder opens.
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
    // The present window is handed to Pop to compare with or keep. NoteZoomHistory is not called,
    // as it would push the very window being left.
    if (!m_zoomHistory.Pop(CViewWindow{VisibleRect()}, previous))
        return;
    LeaveFit();
    m_viewport.ZoomToWindow(previous.box);
    ViewChanged();
}

void CViewCadWindow::ZoomByFactor(double factor, const CPoint2D& about)
{
    // Zooming works about a pixel, so the drawing point is converted first and keeps its place on
    // the screen.
    const CViewTransform transform = Transform();
    ZoomAtPixel(factor, CPoint{transform.ToDeviceX(about.x), transform.ToDeviceY(about.y)});
}

void CViewCadWindow::ZoomToWindow(const CBoundingBox& box)
{
    NoteZoomHistory();
    LeaveFit();
    // A box the viewport refuses causes no repaint.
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
    // Without a current layer nothing is added, and the count returned is that of the selection as
    // it stood.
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
        // Erased entities remain in the collection, so they are passed over to keep them from
        // becoming selected.
        if (curve && !curve->IsErased())
            curve->SetSelected(!curve->IsSelected(), 0);
    }
    Redraw();
    return CountSelected();
}

// The edits that mark what they changed come with the view's editing;
// until then this says so and selects nothing.
int CViewCadWindow::SelectLastEdited()
{
    m_model->Transcript().ShowPrompt("Selecting the last modified objects: not available yet", false, 1000);
    return CountSelected();
}

void CViewCadWindow::UnselectAll()
{
    // Does not redraw: the cached picture and the summary keep the old selection until Redraw is
    // called.
    if (CTLXCurves* curves = GetDrawing().GetCurves())
        curves->SelectAll(false, 0);
}

void CViewCadWindow::SetSelectionMode(int) {}

// Shift held as the polygon closes inverts what it takes.
int CViewCadWindow::SelectInPolygon(const std::vector<CPoint2D>& outline, bool window)
{
    // The spatial index is passed along so the selection can look up entities near the outline.
    if (CTLXCurves* curves = GetDrawing().GetCurves())
        SelectByPolygon(*curves, &GetDrawing().GetSpatialIndex(), outline, window, IsShiftKeyDown());
    Redraw();
    return CountSelected();
}

bool CViewCadWindow::HasCurrentLayer() const
{
    const CTLXCurves* curves = GetDrawing().GetCurves();
    return curves && curves->GetLayers().GetCurrentLayer();
}

std::vector<CadLayerFlags> CViewCadWindow::SelectedLayers() const
{
    // Has one entry for each selected entity, so a layer appears as often as it has entities
    // selected.
    std::vector<CadLayerFlags> layers;
    const CTLXCurves* curves = GetDrawing().GetCurves();
    if (!curves)
        return layers;
    for (int i = 0; i < curves->GetCount(); ++i) {
        const CTLXCurve* curve = curves->GetItem(i);
        if (!curve || !curve->IsSelected())
            continue;
        const CTLXLayer* layer = curves->GetLayers().GetItem(curve->GetLayer());
        // An entity whose layer cannot be found is entered as not existing, not addable and
        // locked, so a test of the lock flag alone already catches it.
        layers.push_back(layer ? CadLayerFlags{true, layer->m_add != 0, layer->m_lock != 0}
                               : CadLayerFlags{false, false, true});
    }
    return layers;
}

ICadViewEdits& CViewCadWindow::Edits() { return EditsOfDrawing(); }

CCadSelectionEdits& CViewCadWindow::EditsOfDrawing()
{
    // Made on first use because it needs the drawing, which is reached through the document and
    // not yet available in the constructor. The same object is kept afterwards, and with it the
    // hot grips.
    if (!m_edits)
        m_edits = std::make_unique<CCadSelectionEdits>(GetDrawing(), m_model->Transcript());
    return *m_edits;
}

bool CViewCadWindow::CanUndo() const { return GetDrawing().GetUndoManager().CanUndo(); }

CString CViewCadWindow::UndoDescription() const { return GetDrawing().GetUndoManager().GetUndoDescription(); }

void CViewCadWindow::Undo()
{
    // The step may bring back, remove or change entities, so the full Redraw follows, with a new
    // summary.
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
        // A word in the table counts only if this window handles its command; otherwise the search
        // goes on and may end in the message below.
        if (word == row.word && HandlesCommand(row.id)) {
            OnCmdMsg(row.id);
            return;
        }
    }
    m_model->Transcript().ShowPrompt(CString(word.str() + ": not available yet"), false, 1000);
}

// The drawing changed: the cached picture is rendered again.
void CViewCadWindow::Redraw()
{
    // Must precede UpdateFormatBar, which reads the summary taken here.
    TakeSelection();
    // The highlight may name an entity since moved or gone.
    m_hover = Hover{};
    if (m_canvas) {
        // Both are needed: the first discards the cached render, the second asks the window to
        // paint again.
        m_canvas->Picture().Invalidate();
        m_canvas->Invalidate();
    }
    UpdateFormatBar();
}
