/*
 * Builds the main window's toolbars, status bar and document tabs, and handles its commands. A
 * toolbar has a stored flag (IsToolbarShown, SetToolbarShown) besides its window's visibility, and
 * SetBarVisibility is where the two are brought together or kept apart. OnCreate fills the lists
 * of ids and titles, creates the bars from them and only then restores or builds their layout.
 * Paths from another instance arrive through the hand-over watcher and are opened like other
 * drawings. The window's position and size state go into globals.
 */
#include "app/MainFrame.h"

#include "app/MainFrameCommands.h"
#include "app/ProgramServices.h"
#include "app/SplashWnd.h"
#include "app/VelmoraApp.h"
#include "ui/ColorPickerDlg.h"
#include "ui/ShellGlobals.h"
#include "ui/UnitsDlg.h"
#include "ui/WindowHelpers.h"
#include "drawing/entities/DrawingGlobals.h"
#include "core/DialUnitaMisura.h"
#include "core/Globals.h"
#include "core/IniFile.h"
#include "core/ProgramOptions.h"
#include "platform/StringTable.h"
#include "platform/widgets/CommandDispatcher.h"
#include "platform/widgets/MDIChildWnd.h"
#include "platform/widgets/SystemMetrics.h"

#include <sys/stat.h>

namespace {

struct BarDefinition {
    UINT id;
    unsigned titleId;
};

// The order here is the order in which the bars are created. PlaceCombos names the ids 134 and 325
// literally, so a change of those must be made there too.
const BarDefinition kBars[] = {
    {128, 63235}, {278, 63237}, {294, 63241}, {295, 63242}, {325, 63274},
    {469, 64034}, {131, 64035}, {130, 64036}, {134, 64037}, {135, 64057},
};

constexpr UINT kStatusBarId = 0xE801;

const char* const kDrawingExtensions[] = {".kv1", ".kv2", ".dxf"};

// Only absolute paths count. Links are followed; folders and devices are refused.
bool IsRegularFile(const CString& path)
{
    struct stat st {};
    return !path.IsEmpty() && path[0] == '/' && ::stat(path, &st) == 0 && S_ISREG(st.st_mode);
}

// Docks the bars row by row as a default layout file describes them:
// section "Layout", keys "Top", "Bottom", "Left", "Right", each a list of bar
// ids separated by ',' with '|' starting a new row.
void ApplyLayoutFile(CMainFrame& frame, const CString& path)
{
    CIniFile layout(path);
    const struct {
        const char* key;
        DockSide side;
    } sides[] = {{"Top", DockSide::top}, {"Bottom", DockSide::bottom}, {"Left", DockSide::left},
                 {"Right", DockSide::right}};
    for (const auto& side : sides) {
        CString rest = layout.GetString("Layout", side.key, "");
        // Takes one item off the front per pass. "128,|,278" docks bar 128, starts a new row and
        // docks bar 278. The '|' works only as an item of its own between commas, and ids without
        // a bar are passed over.
        while (!rest.IsEmpty()) {
            const int comma = rest.Find(',');
            CString item = comma < 0 ? rest : rest.Left(comma);
            rest = comma < 0 ? CString() : rest.Mid(comma + 1);
            item.Trim();
            if (item == "|") {
                frame.BreakToolBarRow(side.side);
                continue;
            }
            if (CToolBar* bar = frame.GetBar(UINT(IniTextToInt(item))))
                frame.DockToolBar(*bar, side.side);
        }
    }
}

}  // namespace

bool IsDrawingFileName(const CString& path)
{
    const int dot = path.ReverseFind('.');
    // A dot inside a folder name is no extension: "/jobs.dxf/plan" is refused, while
    // "/jobs/plan.DXF" is accepted because case is ignored.
    if (dot < 0 || path.Find('/', dot) >= 0)
        return false;
    const CString extension = path.Mid(dot);
    for (const char* known : kDrawingExtensions) {
        if (extension.CompareNoCase(known) == 0)
            return true;
    }
    return false;
}

// A height of 1080 gives L1024, 900 and 768 give L768, 720 gives L600.
const char* DefaultLayoutName(int screenHeight)
{
    if (screenHeight >= 1024)
        return "L1024";
    return screenHeight < 768 ? "L600" : "L768";
}

CMainFrame::CMainFrame()
{
    Commands().AddTable(MainFrameCommands());
    BindCommands();
}

CMainFrame::~CMainFrame() { Leave(); }

void CMainFrame::BindCommands()
{
    BindCommand(ID_PROJECTS, "CMainFrame::OnProjectsArchive", [] { ProgramServices().runProjectsArchive(); });
    // The command is greyed while the service is not set, because its handler calls the service
    // without a test of its own. The airfoil library works the same way.
    BindUpdate(ID_PROJECTS, [](CCmdUI& ui) { ui.Enable(bool(ProgramServices().runProjectsArchive)); });
    BindCommand(ID_UNITS, "CMainFrame::OnUnits", [this] { OnUnits(); });
    BindCommand(ID_AIRFOIL_LIBRARY, "CMainFrame::OnAirfoilLibrary", [] { ProgramServices().runAirfoilLibrary(); });
    BindUpdate(ID_AIRFOIL_LIBRARY, [](CCmdUI& ui) { ui.Enable(bool(ProgramServices().runAirfoilLibrary)); });
    BindCommandRange(ID_PREVIEW_LOW, ID_PREVIEW_HIGH, "CMainFrame::OnPreviewQuality",
                     [this](UINT id) { OnPreviewQuality(id); });
    BindUpdateRange(ID_PREVIEW_LOW, ID_PREVIEW_HIGH, [](CCmdUI& ui) {
        // The reverse of OnPreviewQuality: the first command of the range stands for quality 1,
        // the next for 2.
        ui.SetRadio(g_WingOptions.m_RisoluzionePreview3D == int(ui.m_nID - ID_PREVIEW_LOW + 1));
    });
    BindCommand(ID_DISABLE_3D, "CMainFrame::OnDisable3D", [] { g_Disable3D = g_Disable3D ? 0 : 1; });
    BindUpdate(ID_DISABLE_3D, [](CCmdUI& ui) { ui.SetCheck(g_Disable3D ? 1 : 0); });
    BindCommand(ID_LIMIT_DIALOG_SIZE, "CMainFrame::OnLimitDialogSize",
                [] { g_LimitDialogSize = g_LimitDialogSize ? 0 : 1; });
    BindUpdate(ID_LIMIT_DIALOG_SIZE, [](CCmdUI& ui) { ui.SetCheck(g_LimitDialogSize ? 1 : 0); });
    BindCommand(ID_HELP_FINDER, "CMainFrame::OnHelpFinder", [] { AfxGetApp()->WinHelp(0, HELP_FINDER); });
    BindCommand(ID_HELP_INDEX, "CMainFrame::OnHelp", [] { AfxGetApp()->WinHelp(0, HELP_FINDER); });
    BindCommand(ID_DEFAULT_HELP, "CMainFrame::OnDefaultHelp", [] { AfxGetApp()->WinHelp(0, HELP_FINDER); });
    BindCommand(ID_HELP_CONTEXT_MODE, "CMainFrame::OnContextHelp", [] { AfxGetApp()->WinHelp(0, HELP_FINDER); });
}

// A result of -1 makes the creation of the window fail. The steps depend on each other: the bars
// must exist before a saved state or a layout file can place them.
int CMainFrame::OnCreate()
{
    if (!m_startWindow.Subclass(GetDocumentArea()))
        return -1;
    SetDocumentAreaMinimumSize(CStartWindow::kMinimumWidth, CStartWindow::kMinimumHeight);
    // Lets the first call of ShowRememberedBars bring up the main bar.
    m_rememberedBars.push_back(kMainBar);
    if (!m_statusBar.Create(*this, kStatusBarId))
        return -1;
    const UINT indicators[] = {ID_SEPARATOR};
    m_statusBar.SetIndicators(indicators, 1);
    m_statusBar.SetPaneText(0, LoadResString(57345));
    m_statusBar.SetMinHeight(kStatusBarHeight);

    for (const BarDefinition& bar : kBars) {
        m_barIds.push_back(bar.id);
        m_barTitles.push_back(LoadResString(bar.titleId));
    }
    CreateAllBars();
    // CreateAllBars ignores single failures; a bar that could not be created shows up here as a
    // missing entry.
    if (m_bars.size() != m_barIds.size())
        return -1;
    // DestroyWindow sets "Bars" to 1 when it saves the state. Without that entry, or when loading
    // fails, the default layout for the screen height is used.
    if (AfxGetApp()->GetProfileInt(kBarStateSection, "Bars", 0) != 0 && LoadBarState(kBarStateSection)) {
        m_firstLayout = false;
    } else {
        m_firstLayout = true;
        ApplyLayoutFile(*this, g_InstallFolder + "Reg/" + DefaultLayoutName(GetSystemMetrics(SM_CYSCREEN)) + ".ini");
    }
    if (!m_tabBar.Create(*this, CMdiTabBar::top | CMdiTabBar::minimumTwo))
        return -1;
    CSplashWnd::BringToTop();
    // Hides the windows but keeps the stored flags; the main bar then returns only if its flag is
    // set.
    HideAllBars();
    SetBarVisibility(kMainBar, -2, true);
    DragAcceptFiles(true);
    return 0;
}

bool CMainFrame::CreateBar(UINT id, const CString& title)
{
    auto bar = std::make_unique<CToolBar>();
    if (!bar->Create(*this, id))
        return false;
    bar->SetWindowText(title);
    // Stored before PlaceCombos runs, which finds the bar through m_bars.
    m_bars[id] = std::move(bar);
    PlaceCombos(id, GetSystemMetrics(SM_CXSCREEN) < 1024);
    return true;
}

// The bar must already be in m_bars. The combo boxes are members of the frame, and each takes the
// place of a button in its bar; bars other than 134 and 325 get none.
void CMainFrame::PlaceCombos(UINT barId, bool narrowScreen)
{
    CToolBar& bar = *m_bars[barId];
    const int layerWidth = narrowScreen ? 200 : 250;
    const int colorWidth = narrowScreen ? 100 : 120;
    // Each combo is made as its own kind: the layer and colour boxes draw their rows.
    const auto place = [&bar](auto& combo, UINT buttonId, int width) {
        combo.Create(&bar, buttonId, CRect{0, 0, width, 20});
        bar.ReplaceButton(buttonId, combo, width);
    };
    const auto oneColumn = [](CComboBoxSuper& combo) {
        combo.SetColumnCount(1);
        combo.SetColumnWidth(0, 100);
    };
    if (barId == 134) {
        place(m_camLayer, ID_LAYER_COMBO, layerWidth);
        place(m_camColor, ID_COLOR_COMBO, colorWidth);
        oneColumn(m_camLayer);
        oneColumn(m_camColor);
        // The open list is wider than the box, which measures 200 or 250, so longer layer names
        // can be read.
        m_camLayer.SetDroppedWidth(300);
    } else if (barId == 325) {
        place(m_cadLayer, ID_LAYER_COMBO, layerWidth);
        place(m_cadColor, ID_COLOR_COMBO, colorWidth);
        place(m_hatchColor, ID_HATCH_COLOR, 120);
        place(m_hatchTransparency, ID_HATCH_TRANSPARENCY, 80);
        oneColumn(m_cadLayer);
        oneColumn(m_cadColor);
        oneColumn(m_hatchColor);
        CColorPickerDlg::FillColorCombo(m_hatchColor, g_ColorTable, false);
        // Without a drawing no layer is chosen: ByLayer shows colour 7.
        CColorPickerDlg::FillImageList(m_cadColor, g_ColorTable, 7, false);
        m_cadLayer.SetDroppedWidth(300);
    }
}

void CMainFrame::CreateAllBars()
{
    for (size_t i = 0; i < m_barIds.size(); ++i)
        CreateBar(m_barIds[i], m_barTitles[i]);
}

// m_barIds and m_barTitles run in parallel, one index serving both. An unknown id gives an empty
// title.
CString CMainFrame::GetBarTitle(UINT id) const
{
    for (size_t i = 0; i < m_barIds.size(); ++i) {
        if (m_barIds[i] == id)
            return m_barTitles[i];
    }
    return CString();
}

CToolBar* CMainFrame::GetBar(UINT id) const
{
    const auto it = m_bars.find(id);
    return it == m_bars.end() ? nullptr : it->second.get();
}

// Modes 1 and 0 show or hide the bar and store that in its flag. Mode 2 clears the flag and leaves
// the window alone, -1 toggles, -2 makes the window follow the flag, and -3 hides the window but
// keeps the flag. Any other mode shows the bar without touching the flag. An id without a bar is
// ignored.
void CMainFrame::SetBarVisibility(UINT id, int mode, bool recalc)
{
    CToolBar* bar = GetBar(id);
    if (!bar)
        return;
    bool show = true;
    switch (mode) {
    case 1: SetToolbarShown(id, 1); break;
    case 0:
        SetToolbarShown(id, 0);
        show = false;
        break;
    case 2: SetToolbarShown(id, 0); return;
    case -1:
        // A bar counts as shown only when both flag and window say so; one hidden by mode -3 with
        // its flag still set is therefore shown by the toggle.
        show = !(IsToolbarShown(id) && bar->IsWindowVisible());
        SetToolbarShown(id, show ? 1 : 0);
        break;
    case -2: show = IsToolbarShown(id) != 0; break;
    case -3: show = false; break;
    default: break;
    }
    if (show)
        m_lastShownBar = id;
    bar->ShowWindow(show ? SW_SHOW : SW_HIDE);
    if (recalc)
        Invalidate();
}

void CMainFrame::HideAllBars()
{
    for (UINT id : m_barIds)
        SetBarVisibility(id, -3, false);
}

// The listed bars appear only if their flags are set, so a bar the user switched off stays away.
// The redraw is done once, after all changes.
void CMainFrame::ShowOnlyBars(std::initializer_list<unsigned> ids)
{
    HideAllBars();
    for (UINT id : ids)
        SetBarVisibility(id, -2, false);
    Invalidate();
}

bool CMainFrame::IsBarShown(unsigned id) const
{
    const CToolBar* bar = GetBar(id);
    return bar && IsToolbarShown(id) != 0 && bar->IsWindowVisible();
}

void CMainFrame::ShowRememberedBars()
{
    // Mode 1 also sets the flags. The list is emptied afterwards, so a second call shows nothing
    // more.
    for (UINT id : m_rememberedBars)
        SetBarVisibility(id, 1, false);
    m_rememberedBars.clear();
    Invalidate();
}

CToolBar* CMainFrame::ShowBarIfHidden(UINT id)
{
    // Goes by the stored flag, not by the window's visibility. The result is null for an unknown
    // id.
    if (!IsToolbarShown(id))
        SetBarVisibility(id, 1, true);
    return GetBar(id);
}

void CMainFrame::RemoveExtraStatusPanes()
{
    // Later panes move down after each removal, so index 1 is always the next to go: three panes
    // take two passes, and pane 0 stays.
    while (m_statusBar.GetCount() > 1)
        m_statusBar.RemovePane(m_statusBar.GetItemID(1));
}

void CMainFrame::SetFirstPaneWidth(int width)
{
    UINT id = 0, style = 0;
    int old = 0;
    // Id and style are read first so that they can be written back unchanged with the new width.
    if (m_statusBar.GetPaneInfo(0, id, style, old))
        m_statusBar.SetPaneInfo(0, id, style, width);
}

void CMainFrame::SetFirstPaneText(const CString& text) { m_statusBar.SetPaneText(0, text.c_str()); }

bool CMainFrame::InsertStatusPaneControl(UINT id, int index, int width, CWnd& control)
{
    if (!m_statusBar.InsertPane(id, index) || !m_statusBar.SetPaneInfo(index, id, SBPS_NOBORDERS, width))
        return false;
    // With autoDestroy false the caller keeps ownership of the control; removing the pane merely
    // hides it.
    return m_statusBar.AddPaneControl(control, id, false);
}

void CMainFrame::RemoveStatusPaneControl(const CWnd& control)
{
    if (const UINT id = m_statusBar.PaneOfControl(control))
        m_statusBar.RemovePane(id);
}

bool CMainFrame::ListenForHandOver(const std::string& name)
{
    if (!m_handOver.Listen(name))
        return false;
    // Watching needs the descriptor that a successful Listen provides. A connection that yields no
    // path is ignored.
    m_handOverWatcher.Watch(m_handOver.Descriptor(), [this] {
        if (const auto path = m_handOver.AcceptPath())
            ReceiveHandOver(CString(*path));
    });
    return true;
}

void CMainFrame::OpenDrawingFile(const CString& path)
{
    // Other names and missing files are passed over without a message. The name is tested first,
    // which spares the disk access.
    if (IsDrawingFileName(path) && IsRegularFile(path))
        AfxGetApp()->OpenDocumentFile(path);
}

void CMainFrame::ReceiveHandOver(const CString& path)
{
    OpenDrawingFile(path);
    // Topmost for 1000 ms to bring the window in front of the sender; OnTimer then takes this back
    // and stops the timer. This happens even when the path was not opened.
    SetTopMost(true);
    SetForegroundWindow();
    SetTimer(kHandOverTimer, 1000);
}

void CMainFrame::OnUpdateFrameTitle(bool addToTitle)
{
    CMDIFrameWnd::OnUpdateFrameTitle(addToTitle);
    m_tabBar.Update();
}

void CMainFrame::OnIdleUpdateCmdUI()
{
    CMDIFrameWnd::OnIdleUpdateCmdUI();
    // With no drawing window active, only the main bar should remain. The test of m_lastShownBar
    // keeps this from being repeated at every idle pass once the main bar was the last one shown.
    if (!MDIGetActive() && m_lastShownBar != kMainBar) {
        HideAllBars();
        SetBarVisibility(kMainBar, -2, true);
    }
}

bool CMainFrame::DestroyWindow()
{
    // The bar state is saved while the window and its bars still exist.
    if (IsWindow()) {
        AfxGetApp()->WriteProfileInt(kBarStateSection, "Bars", 1);
        SaveBarState(kBarStateSection);
    }
    // Watching stops before the descriptor it watches is closed.
    m_handOverWatcher.Stop();
    m_handOver.Close();
    return CMDIFrameWnd::DestroyWindow();
}

bool CMainFrame::IsToolBarChecked(const CToolBar& bar) const { return IsToolbarShown(bar.GetBarId()) != 0; }

void CMainFrame::OnToolBarChosen(CToolBar& bar)
{
    // Decides by the flag alone, as the check mark does, so a click always reverses what the menu
    // shows.
    SetBarVisibility(bar.GetBarId(), IsToolbarShown(bar.GetBarId()) ? 0 : 1, true);
}

void CMainFrame::OnClose()
{
    // Sets just the flag; the bar's window is not touched.
    SetToolbarShown(kMainBar, 1);
    CMDIFrameWnd::OnClose();
}

void CMainFrame::OnSize(UINT type, int, int)
{
    // Becomes 1 for a minimized window as well as for a maximized one.
    g_MainWindowNotRestored = type != SIZE_RESTORED ? 1 : 0;
    RecordWindowRect();
    Default();
}

void CMainFrame::OnMove(int, int)
{
    RecordWindowRect();
    Default();
}

void CMainFrame::RecordWindowRect() { GetWindowRect(g_MainWindowRect); }

void CMainFrame::OnTimer(UINT id)
{
    if (id == kHandOverTimer) {
        SetTopMost(false);
        SetForegroundWindow();
        KillTimer(kHandOverTimer);
    }
    Default();
}

void CMainFrame::OnUnits()
{
    // Without units there is nothing to edit. The global units are replaced only after OK.
    if (!g_UnitsOfMeasure)
        return;
    CUnitsDlg dialog(*g_UnitsOfMeasure, this);
    if (dialog.DoModal() == IDOK)
        *g_UnitsOfMeasure = dialog.GetUnits();
}

void CMainFrame::OnPreviewQuality(UINT id)
{
    g_WingOptions.m_RisoluzionePreview3D = int(id - ID_PREVIEW_LOW + 1);
}
