/*
 * Runs the 3D preview dialog, joining its controls to the scene and to the OpenGL view.
 * OnInitDialog needs the scene to be set already; it makes the view and the controls, computes the
 * view box, sets up the camera and fills the tree. After that the check box handlers read the
 * boxes with UpdateData(true), pass the state on and have the view redrawn. Mouse messages on the
 * dialog's own surface are forwarded to the view, and size changes reach it through a timer.
 * m_scene and m_view can be null, so the handlers test them before use.
 */
#include "view3d/ui/Dial3DPreview.h"

#include "view3d/Scene3D.h"
#include "view3d/ui/Dial3DPreviewIds.h"
#include "view3d/ui/DialGrid3DColors.h"

#include "core/IniFile.h"
#include "ui/ShellGlobals.h"
#include "ui/WindowHelpers.h"

#include "platform/Reporter.h"
#include "platform/widgets/DataExchange.h"
#include "platform/widgets/ResourceBitmap.h"

namespace {

using namespace Dial3DPreviewIds;

// Pixels of this colour in the icon bitmaps become transparent in the image list.
constexpr COLORREF kIconMask = RgbColor(255, 0, 255);
constexpr int kOpaque = 255;

struct PlaneView {
    UINT id;
    int mode;
};

// BindCommands binds a button for each row. A button added here also needs its id in
// kBottomLeftControls to keep its place when the dialog is resized.
constexpr PlaneView kPlaneViews[] = {
    {kTop, CPreviewCamera::kTop},       {kRear, CPreviewCamera::kRear},   {kLeft, CPreviewCamera::kLeft},
    {kBottom, CPreviewCamera::kBottom}, {kFront, CPreviewCamera::kFront}, {kRight, CPreviewCamera::kRight},
};

// The controls that keep their place to the bottom-left corner.
constexpr UINT kBottomLeftControls[] = {kTop,           kRear,        kLeft,           kFreeView,     kBottom,
                                        kFront,         kRight,       kFullSize,       kShowFullWing, kLockRotation,
                                        kHorizontalView, kOrthogonal, kWireframe,      kTransparentPlans,
                                        kTransparencyLabel, kTransparency, kGridSettings, IDCANCEL, IDHELP};

// The placeholder's place for the control made in code; the placeholder
// gives its id up so that the id finds the new control.
CRect Replace(CWnd& dialog, UINT id)
{
    // The place is taken before the id is cleared, because the placeholder is looked up by that
    // id.
    const CRect place = TakePlaceholder(dialog, id);
    if (CWnd* placeholder = dialog.GetDlgItem(id))
        placeholder->SetDlgCtrlID(0);
    return place;
}

}  // namespace

CDial3DPreview::CDial3DPreview(CWnd* parent) : CResizableDialog(kTemplate, parent)
{
    BindCommands();
}

CDial3DPreview::~CDial3DPreview()
{
    // The view releases the scene's device objects before the controls go.
    m_view.reset();
}

void CDial3DPreview::BindCommands()
{
    // The mode is captured by value, so one handler serves these buttons, each with its own mode.
    for (const PlaneView& view : kPlaneViews)
        BindCommand(view.id, "CDial3DPreview::OnPlaneView", [this, mode = view.mode] { OnPlaneView(mode); });
    BindCommand(kFreeView, "CDial3DPreview::OnFreeView", [this] { OnFreeView(); });
    BindCommand(kFullSize, "CDial3DPreview::OnFullSize", [this] {
        if (m_view)
            m_view->EnterFullSize();
    });
    BindCommand(kShowFullWing, "CDial3DPreview::OnShowFullWing", [this] { OnShowFullWing(); });
    BindCommand(kLockRotation, "CDial3DPreview::OnLockRotation", [this] { OnLockRotation(); });
    BindCommand(kHorizontalView, "CDial3DPreview::OnHorizontalView", [this] { OnHorizontalView(); });
    BindCommand(kOrthogonal, "CDial3DPreview::OnOrthogonal", [this] { OnOrthogonal(); });
    BindCommand(kWireframe, "CDial3DPreview::OnWireframe", [this] { OnWireframe(); });
    BindCommand(kTransparentPlans, "CDial3DPreview::OnTransparentPlans", [this] { OnTransparentPlans(); });
    BindCommand(kGridSettings, "CDial3DPreview::OnGridSettings", [this] { OnGridSettings(); });
}

bool CDial3DPreview::OnInitDialog()
{
    CResizableDialog::OnInitDialog();
    // Without a scene m_view stays null, and the handlers that test for it do nothing.
    if (!m_scene)
        return false;
    m_view = std::make_unique<CWnd3DView>(*m_scene, g_Disable3D != 0);
    // Made before the device is tried, so the tree and the slider exist when OpenGL fails as well.
    MakeControls();

    const CRect frame = ChildRectInClient(*this, kView);
    const int made = m_view->CreateDevice(this, kView, frame, m_openGLFound);
    // The dialog stays open without a picture: m_view exists but has no window, so its drawing and
    // mouse calls return early. The tree is left unfilled.
    if (made < 0) {
        OfferToDisable3D();
        AnchorControls();
        return true;
    }
    // With 3D disabled the result is 1 and no window was made, so the frame keeps its id and
    // AnchorControls still finds a control under kView.
    if (made == 0)
        Replace(*this, kView);
    AnchorControls();
    m_openGLFound.Empty();

    // The present background is the default, so a missing entry changes nothing.
    m_view->SetBackground(uint32_t(CIniFile().GetInt("3DStl", "BGColor", int(m_view->GetBackground()))));
    m_scene->ResetViewAndGrids();
    m_scene->SetMirror(m_showFullWing);
    // The box is computed after the mirror is set and before SetupScene, which reads m_viewBox for
    // the camera.
    m_scene->ComputeViewBox(true);
    m_view->SetupScene();
    m_view->ShowPresetView(CPreviewCamera::kFreeView, 0);

    m_images.Create(16, 16);
    // The order of adding gives the image indexes: folder 0, solid 1, picture 2.
    for (const unsigned icon : {kFolderIcon, kSolidIcon, kPictureIcon})
        m_images.Add(LoadResourceBitmap(icon), kIconMask);
    m_tree.SetImageList(&m_images);
    m_tree.SetBkColor(RgbColor(255, 255, 255));
    m_scene->FillTree(m_tree);

    // Reads the boxes so that m_wireframe and m_showFullWing match them. The next four members
    // then take the state held by the scene and the view, and the last UpdateData(false) shows it.
    UpdateData(true);
    m_transparentPlans = m_scene->m_transparentPlans;
    m_horizontalView = m_view->GetHorizontalView();
    m_orthogonal = m_view->GetOrthogonal();
    m_lockRotation = m_view->GetLockRotation();
    if (m_fullWingOnly) {
        m_fullWingButton.EnableWindow(false);
        m_showFullWing = 1;
        // OnShowFullWing begins by reading the boxes, so the check has to be on screen first or
        // m_showFullWing would be overwritten with the old one.
        UpdateData(false);
        OnShowFullWing();
    }
    UpdateData(false);
    m_scene->m_alpha = kOpaque;
    Redraw();
    return true;
}

void CDial3DPreview::MakeControls()
{
    m_tree.Create(this, kObjects, Replace(*this, kObjects), true);
    m_tree.SetSelChangedHandler([this] { OnTreeSelChanged(); });
    m_transparency.Create(this, kTransparency, Replace(*this, kTransparency));
    m_transparency.SetRange(0, 255);
    m_transparency.SetPos(0);
    m_transparency.SetTic(128);
    // Attached last, so setting the range and the first position cannot call OnTransparency.
    m_transparency.SetChangedHandler([this](int position) { OnTransparency(position); });
}

void CDial3DPreview::AnchorControls()
{
    // Anchors are percentages of the client area: 0 across and 100 down is the bottom-left corner.
    // The view grows both ways, the tree only in height, and the buttons move down without
    // growing.
    constexpr Anchor kBottomLeft{0, 100};
    AddAnchor(kView, kTopLeft, kBottomRight);
    AddAnchor(kObjects, kTopLeft, kBottomLeft);
    for (const UINT id : kBottomLeftControls)
        AddAnchor(id, kBottomLeft, kBottomLeft);
    PlaceSheetWindow(this);
}

void CDial3DPreview::OfferToDisable3D()
{
    const CString text = CString::Formatted(
        "Warning:\nA problem in the OpenGL initialization was found: the 3D preview needs OpenGL 3.3, and this "
        "display gives:\n%s\n\nTurn 3D off (DISABILITA_3D) so that the 3D preview opens without its view from now "
        "on?",
        m_openGLFound.c_str());
    // With any other answer nothing is stored, and the question returns the next time the device
    // fails.
    if (AfxMessageBox(text, MessageKind::Question) != Answer::Yes)
        return;
    // The view copied the flag when it was made, so the change counts from the next dialog opened.
    g_Disable3D = 1;
    CIniFile().WriteInt("Settings", "DISABILITA_3D", g_Disable3D);
}

void CDial3DPreview::DoDataExchange(CDataExchange* pDX)
{
    // The members and boxes are exchanged as one set, so a member changed in code must be written
    // out with UpdateData(false) before a handler reads the boxes again.
    DDX_Control(pDX, kShowFullWing, m_fullWingButton);
    DDX_Check(pDX, kWireframe, m_wireframe);
    DDX_Check(pDX, kTransparentPlans, m_transparentPlans);
    DDX_Check(pDX, kHorizontalView, m_horizontalView);
    DDX_Check(pDX, kOrthogonal, m_orthogonal);
    DDX_Check(pDX, kLockRotation, m_lockRotation);
    DDX_Check(pDX, kShowFullWing, m_showFullWing);
}

void CDial3DPreview::OnSize(UINT type, int cx, int cy)
{
    // While the view fills the screen, neither the anchors nor the resize timer run.
    if (m_view && m_view->IsFullSize())
        return;
    CResizableDialog::OnSize(type, cx, cy);
    if (!m_view)
        return;
    // The camera is set up for the new size once the user stops resizing.
    KillTimer(kResizeTimer);
    // Each new size replaces the pending one and restarts the wait: three sizes in quick
    // succession lead to one reset, with the last of them.
    m_pendingSize = CSize{cx, cy};
    SetTimer(kResizeTimer, kResizeDelayMs);
}

void CDial3DPreview::OnTimer(UINT id)
{
    if (id != kResizeTimer) {
        CResizableDialog::OnTimer(id);
        return;
    }
    // Timers repeat, so this one is stopped to fire once per resize.
    KillTimer(kResizeTimer);
    if (m_view) {
        m_view->OnDialogResized(m_pendingSize.cx, m_pendingSize.cy);
        Redraw();
    }
}

void CDial3DPreview::OnCancel()
{
    // The first cancel only leaves full size; the next one closes the dialog.
    if (m_view && m_view->LeaveFullSize())
        return;
    CResizableDialog::OnCancel();
}

void CDial3DPreview::OnChildMessage(UINT message, WPARAM, LPARAM)
{
    if (message != kTreeChecksChanged || !m_scene)
        return;
    m_scene->ApplyTreeChecks(m_tree);
    Redraw();
}

void CDial3DPreview::PassMouse(unsigned message, UINT flags, CPoint point, int wheel)
{
    // The point stays in the dialog's client coordinates, as OnDialogMouse converts it to the
    // screen itself. A view with 3D disabled drops the message; Default runs only when there is no
    // view.
    if (m_view)
        m_view->OnDialogMouse(message, flags, point, wheel);
    else
        Default();
}

void CDial3DPreview::OnMouseMove(UINT flags, CPoint point)
{
    PassMouse(CArcballInput::kMouseMove, flags, point);
}

void CDial3DPreview::OnLButtonDown(UINT flags, CPoint point)
{
    PassMouse(CArcballInput::kLeftDown, flags, point);
}

void CDial3DPreview::OnLButtonUp(UINT flags, CPoint point)
{
    PassMouse(CArcballInput::kLeftUp, flags, point);
}

void CDial3DPreview::OnRButtonDown(UINT flags, CPoint point)
{
    PassMouse(CArcballInput::kRightDown, flags, point);
}

void CDial3DPreview::OnMouseWheelAt(UINT flags, int delta, CPoint point)
{
    PassMouse(CArcballInput::kWheel, flags, point, delta);
}

void CDial3DPreview::OnTreeSelChanged()
{
    if (!m_scene)
        return;
    // The old highlight is removed by its remembered group and name before these are replaced;
    // otherwise it would stay lit beside the new one.
    m_scene->SetHighlightByName(m_highlightGroup, m_highlightName, 0);
    m_highlightGroup = -1;
    m_highlightName.Empty();
    const HTREEITEM item = m_tree.GetSelectedItem();
    // Only an item with a parent is highlighted, and the parent's item data is its group number.
    // Selecting a top-level item, or nothing, just clears the highlight.
    if (const HTREEITEM parent = item ? m_tree.GetParentItem(item) : 0) {
        m_highlightGroup = int(m_tree.CTreeCtrl::GetItemData(parent));
        m_highlightName = m_tree.CTreeCtrl::GetItemText(item);
        m_scene->SetHighlightByName(m_highlightGroup, m_highlightName, 1);
    }
    // The slider holds transparency and the scene opacity: position 55 gives alpha 200, and
    // position 0 gives 255, fully opaque.
    m_scene->m_alpha = kOpaque - m_transparency.GetPos();
    Redraw();
}

void CDial3DPreview::OnPlaneView(int mode)
{
    if (!m_scene || !m_view)
        return;
    // The box is brought up to date first, since ShowPresetView passes it to the camera. Plane
    // views compute it with false, the free view with true.
    m_scene->ComputeViewBox(false);
    m_view->ShowPresetView(mode, m_lockRotation);
}

void CDial3DPreview::OnFreeView()
{
    if (!m_scene || !m_view)
        return;
    m_scene->ComputeViewBox(true);
    m_view->ShowPresetView(CPreviewCamera::kFreeView, 0);
}

void CDial3DPreview::OnShowFullWing()
{
    UpdateData(true);
    if (!m_scene)
        return;
    m_scene->SetMirror(m_showFullWing);
    // Changing the mirror recomputes the box and ends in the free view, even when a plane view was
    // showing.
    OnFreeView();
}

void CDial3DPreview::OnLockRotation()
{
    UpdateData(true);
    if (!m_view)
        return;
    m_view->SetLockRotation(m_lockRotation);
    // Locking jumps to the locked top view; unlocking leaves the camera where it is.
    if (m_lockRotation)
        m_view->ShowPresetView(CPreviewCamera::kTop, 1);
}

void CDial3DPreview::OnHorizontalView()
{
    UpdateData(true);
    if (!m_view)
        return;
    // Set before the preset, so the free view is built with the new mode.
    m_view->SetHorizontalView(m_horizontalView);
    m_view->ShowPresetView(CPreviewCamera::kFreeView, 0);
}

void CDial3DPreview::OnOrthogonal()
{
    UpdateData(true);
    if (!m_view || !m_scene)
        return;
    m_view->SetOrthogonal(m_orthogonal);
    m_scene->m_alpha = kOpaque - m_transparency.GetPos();
    Redraw();
}

void CDial3DPreview::OnWireframe()
{
    UpdateData(true);
    if (m_view)
        m_view->SetWireframe(m_wireframe);
    Redraw();
}

void CDial3DPreview::OnTransparentPlans()
{
    UpdateData(true);
    if (m_scene)
        m_scene->m_transparentPlans = m_transparentPlans;
    Redraw();
}

void CDial3DPreview::OnTransparency(int position)
{
    if (m_scene)
        m_scene->m_alpha = kOpaque - position;
    Redraw();
}

void CDial3DPreview::OnGridSettings()
{
    if (!m_scene || !m_view)
        return;
    // The dialog works on the live scene and view by reference; DoModal returns before either can
    // go.
    CDialGrid3DColors dialog(*m_scene, *m_view, this);
    dialog.DoModal();
}

void CDial3DPreview::Redraw()
{
    // The null test sits here, so handlers can call Redraw without a view.
    if (m_view)
        m_view->Redraw();
}
