#include "cad/ui/ViewCadWindow.h"

#include "cad/ui/CalculatorDlg.h"
#include "cad/ui/SnapSettingsDlg.h"
#include "ui/StatusPaneHost.h"
#include "cad/ViewCad.h"
#include "cad/ui/CadWindowCommands.h"
#include "cad/ui/DocCad.h"
#include "cad/ui/ViewCadEditPanel.h"
#include "core/CommandAliases.h"
#include "drawing/document/CadDrawing.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"
#include "drawing/entities/TLXLayer.h"
#include "drawing/entities/TLXLayers.h"
#include "drawing/render/DrawContext.h"
#include "platform/gui/CDC.h"
#include "platform/widgets/PaintDC.h"

#include <cmath>

namespace {

constexpr UINT kSplitterId = 59648;
constexpr int kCommandLineHeight = 60;
constexpr COLORREF kBackground = RgbColor(255, 255, 255);

} // namespace

// The drawing pane: paints the drawing, and hands the cursor, the wheel and
// keys typed over the drawing to the view.
class CCadCanvas : public CWnd {
public:
    explicit CCadCanvas(CViewCadWindow& view) : m_view(view) {}

protected:
    void OnPaint() override
    {
        CPaintDC dc(this);
        CRect client;
        GetClientRect(client);
        dc.FillSolidRect(client, kBackground);
        CViewTransform transform = m_view.Transform();
        CDrawContext context;
        context.ChangeSettings().dc = &dc;
        context.ChangeSettings().view = &transform;
        context.ChangeResources().palette = &m_view.GetDrawing().GetPalette();
        context.Begin();
        m_view.GetDrawing().Draw(context);
        context.End();
    }

    void OnMouseMove(UINT, CPoint point) override
    {
        const CViewTransform transform = m_view.Transform();
        m_view.Model().cursorPoint.x = transform.ToWorldX(point.x);
        m_view.Model().cursorPoint.y = transform.ToWorldY(point.y);
    }

    // What is typed over the drawing goes to the command line, which takes the keys.
    void OnLButtonDown(UINT, CPoint) override
    {
        if (m_view.GetEditPanel())
            m_view.GetEditPanel()->SetFocus();
    }

    void OnMouseWheel(int delta) override
    {
        m_view.ZoomByFactor(delta > 0 ? 1.5 : 0.7, m_view.Model().cursorPoint);
    }

    void OnKeyDown(UINT key) override
    {
        CViewCad& model = m_view.Model();
        if (key == VK_RETURN)
            model.ExecuteCommandLine();
        else if (key == VK_ESCAPE)
            model.CancelCommand(true);
        else if (key == VK_BACK)
            model.Transcript().Backspace();
        else if (key > 0x20 && key < 0x7F)
            model.Transcript().Type(CString(std::string(1, static_cast<char>(key))));
        else
            Default();
    }

private:
    CViewCadWindow& m_view;
};

// The typed line knows the program's aliases.
CViewCadWindow::CViewCadWindow() : m_model(std::make_unique<CViewCad>(*this, 1.0))
{
    m_model->SetAliasLookup(
        [](const CString& token, CString& word) { return g_CommandAliases.LookupAlias(token, word); });
    BindCommands();
}

CViewCadWindow::~CViewCadWindow() { HideSnapPane(); }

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
        canvas->CreateChild(&splitter, 0, CRect{0, 0, 1000, 1000});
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
    GetDrawing().GetZoomExtents(m_zoomBox);
    FitToPane();
    m_model->EndCommand(false, false, false, false);
    CView::OnInitialUpdate();
}

void CViewCadWindow::OnSize(UINT type, int cx, int cy)
{
    CView::OnSize(type, cx, cy);
    m_model->extentsShown = false;
    m_splitter.MoveWindow(CRect{0, 0, cx, cy});
    m_splitter.SetRowInfo(0, std::max(10, cy - kCommandLineHeight), 10);
    m_splitter.RecalcLayout();
    FitToPane();
}

CViewTransform CViewCadWindow::Transform() const
{
    CViewTransform transform;
    if (!m_canvas)
        return transform;
    CRect client;
    m_canvas->GetClientRect(client);
    transform.scaleY = -1.0;
    transform.FitBox(CDeviceRect{client.left, client.top, client.right, client.bottom}, m_workBox, true, 0);
    return transform;
}

// The box grows in one direction to the pane's shape, so that what shows is
// the box the commands measure.
void CViewCadWindow::FitToPane()
{
    CBoundingBox box = m_zoomBox;
    CRect client;
    if (m_canvas)
        m_canvas->GetClientRect(client);
    const double width = box.Width(), height = box.Height();
    if (!(width > 0.0) || !(height > 0.0) || client.Width() <= 0 || client.Height() <= 0) {
        m_workBox = box;
        return;
    }
    const double ratio = double(client.Width()) / client.Height();
    if (width / height >= ratio) {
        const double grow = (width / ratio - height) / 2.0;
        box.bottom -= grow;
        box.top += grow;
    } else {
        const double grow = (height * ratio - width) / 2.0;
        box.left -= grow;
        box.right += grow;
    }
    m_workBox = box;
}

void CViewCadWindow::ZoomExtentsCommand()
{
    CBoundingBox extents;
    GetDrawing().GetZoomExtents(extents);
    ZoomToWindow(extents);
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

void CViewCadWindow::ShowCalculator()
{
    CCalculatorDlg dialog(m_model->Calculator(), this);
    dialog.DoModal();
}

void CViewCadWindow::ZoomPrevious()
{
    // A copy: zooming replaces the previous box with the one shown now.
    const CBoundingBox previous = m_previousBox;
    if (previous.Width() > 0.0)
        ZoomToWindow(previous);
}

void CViewCadWindow::ZoomByFactor(double factor, const CPoint2D& about)
{
    if (!(factor > 0.0) || !std::isfinite(factor))
        return;
    CBoundingBox box;
    box.SetFromCorners(about.x - (about.x - m_workBox.left) / factor, about.y - (about.y - m_workBox.bottom) / factor,
                       about.x + (m_workBox.right - about.x) / factor, about.y + (m_workBox.top - about.y) / factor);
    ZoomToWindow(box);
}

void CViewCadWindow::ZoomToWindow(const CBoundingBox& box)
{
    if (!(box.Width() > 0.0) && !(box.Height() > 0.0))
        return;
    m_previousBox = m_workBox;
    m_model->extentsShown = false;
    m_zoomBox = box;
    FitToPane();
    Redraw();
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
