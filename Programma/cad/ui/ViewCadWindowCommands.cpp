/*
 * Connects the CAD window's menu commands to their handlers, most of which work on the view's
 * model. BindCommands runs the Bind helpers, which register a handler for the click and, where
 * there is a state to show, an updater for the check mark or the enabling. Command words go to the
 * model's interpreter; other handlers flip a flag, call a window or model method, or reach the
 * bars of the main frame. Handlers keep the window pointer and, in places, references to flags
 * inside the model, so window and model must outlive the bindings.
 */
#include "cad/ui/ViewCadWindow.h"

#include "cad/ViewCad.h"
#include "cad/ui/CadWindowCommands.h"
#include "cad/ui/ViewCadEditPanel.h"
#include "platform/widgets/MDIChildWnd.h"
#include "platform/widgets/MDIFrameWnd.h"
#include "ui/FormatBarHost.h"

namespace {

// A menu command that runs a word: "typed" ones are echoed and run as a
// typed line, the others go to the command words directly.
struct MenuWord {
    UINT id;
    // May carry an option after the word, as "ZOOM D" does; the whole text is passed on as one
    // string.
    const char* word;
    bool typed;
};

// The words whose actions come with their own dialogs and editors are left
// out: their menu items stay disabled until then.
constexpr MenuWord kMenuWords[] = {
    {ID_CAD_UNSELECT_ALL, "AI_SELNONE", false},
    {ID_CAD_INVERT_SELECTION, "AI_SELINV", false},
    {ID_CAD_SELECT_ALL, "AI_SELALL", false},
    {ID_CAD_SELECT_ALL_IN_LAYER, "AI_SELALL_AL", false},
    {ID_CAD_SELECT_LAST, "AI_SELLAST", false},
    {ID_CAD_SELECTION_MODE0, "SELMODE0", false},
    {ID_CAD_SELECTION_MODE1, "SELMODE1", false},
    {ID_CAD_UNDO, "U", true},
    {ID_CAD_REDO, "REDO", false},
    {ID_CAD_CUT_CLIP, "CUTCLIP", false},
    {ID_CAD_COPY_CLIP, "COPYCLIP", false},
    {ID_CAD_PASTE_CLIP, "PASTECLIP", false},
    {ID_CAD_PASTE_ORIGINAL, "PASTEORIG", false},
    {ID_CAD_COPY_BASE, "COPYBASE", false},
    {ID_CAD_COPY, "COPY", false},
    {ID_CAD_ERASE, "ERASE", false},
    {ID_CAD_MIRROR, "MIRROR", false},
    {ID_CAD_WINDOW_POLYGON, "WPOLYGON", false},
    {ID_CAD_CROSSING_POLYGON, "CPOLYGON", false},
    {ID_CAD_MOVE, "MOVE", true},
    {ID_CAD_ROTATE, "ROTATE", true},
    {ID_CAD_SCALE, "SCALE", true},
    {ID_CAD_DISTANCE, "DIST", true},
    {ID_CAD_AREA, "AREA", true},
    {ID_CAD_ID_POINT, "ID", true},
    {ID_CAD_MOVE_ORIGIN, "MOVE_UCS_ORIGIN", true},
    {ID_CAD_ZOOM_DYNAMIC, "ZOOM D", true},
    {ID_CAD_ZOOM, "ZOOM", false},
    {ID_CAD_SNAP_SPACING, "SNAP", false},
    {ID_CAD_GRID, "GRID", false},
    {ID_CAD_ORTHO, "ORTHO", false},
    {ID_CAD_POLAR, "POLAR", false},
    {ID_CAD_SMART_POLAR, "SMART_POLAR", false},
    {ID_CAD_FULL_UNDO_SCRIPT, "FULL_UNDO_SCRIPT", false},
};

// The object-snap kinds by their menu commands.
struct SnapKind {
    UINT id;
    // A single bit, so that toggling it by XOR leaves the other kinds as they were.
    unsigned bit;
};

// The bits must stay distinct, since they share one mask: end point and mid together give 0x1 |
// 0x2 = 0x3.
constexpr SnapKind kSnapKinds[] = {
    {ID_CAD_SNAP_END_POINT, 0x1}, {ID_CAD_SNAP_MID, 0x2},       {ID_CAD_SNAP_NEAREST, 0x80},
    {ID_CAD_SNAP_NODE, 0x400},    {ID_CAD_SNAP_VERTEX, 0x1000},
};

// The CAD window's bars by the commands that show them and that bring them
// up to be customised.
struct BarCommands {
    UINT show;
    UINT customize;
    // Handed unchanged to the host's ToggleBar, RevealBar and IsBarShown, so it must be the number
    // the host knows the bar by.
    unsigned bar;
};

constexpr BarCommands kBarCommands[] = {
    {ID_CAD_SHOW_MAIN_BAR, ID_CAD_CUSTOMIZE_MAIN_BAR, 278},
    {ID_CAD_SHOW_MODIFY_BAR, ID_CAD_CUSTOMIZE_MODIFY_BAR, 294},
    {ID_CAD_SHOW_SNAP_BAR, ID_CAD_CUSTOMIZE_SNAP_BAR, 295},
    {ID_CAD_SHOW_FORMAT_BAR, ID_CAD_CUSTOMIZE_FORMAT_BAR, 325},
};

// The two factors are not exact inverses: 1.5 * 0.666 = 0.999, so a step in followed by a step out
// does not multiply back to exactly 1.
constexpr double kZoomInFactor = 1.5;
constexpr double kZoomOutFactor = 0.666;

}  // namespace

// Needs m_model to exist already: references to its flags are taken here, at binding time, and not
// at the click.
void CViewCadWindow::BindCommands()
{
    BindWords();
    BindSnapSwitches();
    BindDialogs();
    BindSettings();
    BindPrinting();
    BindCommand(ID_CAD_ZOOM_IN, "CViewCad::OnZoomIn", [this] { ZoomAboutCentre(kZoomInFactor); });
    BindCommand(ID_CAD_ZOOM_OUT, "CViewCad::OnZoomOut", [this] { ZoomAboutCentre(kZoomOutFactor); });
    BindCommand(ID_CAD_ZOOM_EXTENTS, "CViewCad::OnZoomExtents", [this] { OnZoomExtentsMenu(); });
    BindCommand(ID_CAD_ZOOM_PREVIOUS, "CViewCad::OnZoomPrevious", [this] { ZoomPrevious(); });
    BindCommand(ID_CAD_REDRAW, "CViewCad::OnRedraw", [this] { Redraw(); });
    // Its id is also the main window's lowest preview quality, whose radio
    // mark it must not show.
    BindUpdate(ID_CAD_REDRAW, [](CCmdUI& ui) { ui.Enable(true); });
    BindCommand(ID_CAD_SHOW_GRID, "CViewCad::OnShowGrid", [this] {
        m_model->gridVisible = !m_model->gridVisible;
        Redraw();
    });
    // The flag is passed by reference, so the check mark follows every later change, whichever
    // code makes it.
    BindCheck(ID_CAD_SHOW_GRID, m_model->gridVisible);
    const struct {
        UINT id;
        const char* name;
        // A pointer to member lets one loop bind all these switches, which differ only in the flag
        // they flip.
        bool CViewCad::* flag;
    } switches[] = {
        {ID_CAD_SHOW_OBJECTS, "CViewCad::OnShowObjects", &CViewCad::showObjectArray},
        {ID_CAD_SHOW_RASTER, "CViewCad::OnShowRaster", &CViewCad::showRaster},
        {ID_CAD_APPLY_LINEWEIGHT, "CViewCad::OnApplyLineweight", &CViewCad::applyLineweight},
    };
    for (const auto& item : switches) {
        // Refers to the flag inside the model, not to the table entry, so the handler's captured
        // reference stays valid after the loop and its local table are gone.
        bool& flag = (*m_model).*item.flag;
        BindCommand(item.id, item.name, [this, &flag] {
            flag = !flag;
            Redraw();
        });
        BindCheck(item.id, flag);
    }
    BindCommand(ID_CAD_HELP, "CViewCad::OnHelp", [this] { ShowCommandHelp(); });
    BindCommand(ID_CAD_ENTER, "CViewCad::OnEnter", [this] { m_model->ExecuteCommandLine(); });
    BindCommand(ID_CAD_ESCAPE, "CViewCad::OnEscape", [this] { m_model->CancelCommand(true); });
    BindCommand(ID_CAD_BACKSPACE, "CViewCad::OnBackspace", [this] { m_model->Transcript().Backspace(); });
    BindCommand(ID_CAD_CLOSE, "CViewCad::OnClose", [this] {
        // The window closes through its MDI child frame; without a parent frame the command does
        // nothing.
        if (CMDIChildWnd* frame = GetParentFrame())
            frame->MDIClose();
    });
    BindMenuStates();
    BindBarCommands();
}

// The host is looked up again at each click and menu update and is never stored, so binding works
// even before the window has a frame.
void CViewCadWindow::BindBarCommands()
{
    for (const BarCommands& item : kBarCommands) {
        BindCommand(item.show, "CViewCad::OnShowToolbar", [this, bar = item.bar] {
            if (IFormatBarHost* host = MainBars())
                host->ToggleBar(bar);
        });
        BindUpdate(item.show, [this, bar = item.bar](CCmdUI& ui) {
            const IFormatBarHost* host = MainBars();
            // Without a host the item is greyed and unchecked, in step with the click handlers,
            // which then do nothing.
            ui.Enable(host != nullptr);
            ui.SetCheck(host && host->IsBarShown(bar) ? 1 : 0);
        });
        BindCommand(item.customize, "CViewCad::OnShowToolbarIfHidden", [this, bar = item.bar] {
            if (IFormatBarHost* host = MainBars())
                host->RevealBar(bar);
        });
    }
}

// Climbs from the child frame to the MDI frame and asks whether that also implements the bar
// interface. The result is null when either frame is absent or the interface is not there, so
// callers must test it.
IFormatBarHost* CViewCadWindow::MainBars() const
{
    CMDIChildWnd* frame = GetParentFrame();
    return frame ? dynamic_cast<IFormatBarHost*>(frame->GetMDIFrame()) : nullptr;
}

void CViewCadWindow::BindWords()
{
    for (const MenuWord& item : kMenuWords) {
        // Each handler captures its own copy of this string, because the loop variable is gone by
        // the time the menu item is clicked.
        const CString word(item.word);
        if (item.typed)
            BindCommand(item.id, "CViewCad::RunCommandWord", [this, word] { m_model->RunCommandWord(word); });
        else
            BindCommand(item.id, "CViewCad::ParseCommand", [this, word] { m_model->ParseCommand(word, true); });
    }
}

void CViewCadWindow::BindSnapSwitches()
{
    CViewCad& model = *m_model;
    BindCommand(ID_CAD_OBJECT_SNAP, "CViewCad::OnObjectSnap", [this, &model] {
        model.objectSnapOn = !model.objectSnapOn;
        SnapSwitchesChanged();
    });
    BindCheck(ID_CAD_OBJECT_SNAP, model.objectSnapOn);
    for (const SnapKind& kind : kSnapKinds) {
        BindCommand(kind.id, "CViewCad::OnObjectSnapKind", [this, bit = kind.bit] { ToggleObjectSnapKind(bit); });
        // The mask test yields the bit itself, such as 0x400, so it is turned into 1 or 0 for
        // SetCheck.
        BindUpdate(kind.id, [&model, bit = kind.bit](CCmdUI& ui) { ui.SetCheck((model.objectSnapMask & bit) ? 1 : 0); });
    }
    BindCommand(ID_CAD_SNAP_NONE, "CViewCad::OnSnapNone", [this] { OnSnapNone(); });
    BindUpdate(ID_CAD_SNAP_NONE, [&model](CCmdUI& ui) {
        // Looks at the chosen kinds and not at objectSnapOn: with a kind chosen but object snap
        // switched off, the item stays unchecked.
        const bool none = model.objectSnapMask == 0 && !model.gridSnap && !model.polarSnap && !model.orthoSnap &&
                          !model.smartPolarSnap;
        ui.SetCheck(none ? 1 : 0);
    });
    const std::pair<UINT, bool CViewCad::*> switches[] = {{ID_CAD_GRID_SNAP, &CViewCad::gridSnap},
                                                           {ID_CAD_POLAR_SNAP, &CViewCad::polarSnap},
                                                           {ID_CAD_SMART_POLAR_SNAP, &CViewCad::smartPolarSnap},
                                                           {ID_CAD_ORTHO_SNAP, &CViewCad::orthoSnap}};
    for (const auto& [id, flag] : switches) {
        // Must be a reference to the model's own member, because ToggleSnap recognises the switch
        // by its address.
        bool& on = model.*flag;
        BindCommand(id, "CViewCad::OnSnapSwitch", [this, &on] { ToggleSnap(on); });
        BindCheck(id, on);
    }
}

// Keeps a reference and reads it at each menu update, so the flag must live as long as the
// binding; a local or a temporary would dangle.
void CViewCadWindow::BindCheck(UINT id, const bool& flag)
{
    BindUpdate(id, [&flag](CCmdUI& ui) { ui.SetCheck(flag ? 1 : 0); });
}

// A second Zoom Extents with nothing changed in between does nothing.
void CViewCadWindow::OnZoomExtentsMenu()
{
    // While this flag is up, further clicks return here without touching the view.
    if (m_model->extentsShown)
        return;
    ZoomExtentsCommand();
    // Raised after the zoom, so that it ends up set whatever the zoom itself does to it.
    m_model->extentsShown = true;
}

// Grid snap, polar (plain or smart) and ortho exclude one another: switching
// one on switches off those it excludes.
void CViewCadWindow::ToggleSnap(bool& flag)
{
    // The argument has to be one of the model's switches; a copy would match no address and be
    // handled like a polar switch.
    CViewCad& model = *m_model;
    // Flipped first, because the exclusions apply only to a switch that ends up on; switching one
    // off leaves the others alone. The last branch serves both polar switches, so plain and smart
    // polar may be on together.
    flag = !flag;
    if (flag && &flag == &model.gridSnap)
        model.polarSnap = model.smartPolarSnap = model.orthoSnap = model.radialSnap = false;
    else if (flag && &flag == &model.orthoSnap)
        model.polarSnap = model.smartPolarSnap = model.gridSnap = false;
    else if (flag)
        model.gridSnap = model.orthoSnap = false;
    if (&flag != &model.gridSnap)
        Redraw();
    SnapSwitchesChanged();
}

void CViewCadWindow::ToggleObjectSnapKind(unsigned bit)
{
    m_model->objectSnapMask ^= bit;
    // The saved mask follows each choice made here, so both agree: 0x3 toggled by 0x2 leaves 0x1
    // in each.
    m_model->savedObjectSnapMask = m_model->objectSnapMask;
}

void CViewCadWindow::OnSnapNone()
{
    CViewCad& model = *m_model;
    // Both masks are cleared, so no kind survives in the saved one. The objectSnapOn switch keeps
    // its value.
    model.objectSnapMask = 0;
    model.savedObjectSnapMask = 0;
    model.gridSnap = model.polarSnap = model.smartPolarSnap = model.orthoSnap = model.radialSnap = false;
    SnapSwitchesChanged();
}
