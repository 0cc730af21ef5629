/*
 * Turns window sizes and mouse input into camera changes and asks for repaints. Points from the
 * dialog's surface and from the view itself are first brought to screen coordinates; MouseMove,
 * LeftUp or Mouse then hands them to the arcball, and a redraw follows when it reports the input
 * as used. CreateDevice has to succeed before drawing, camera set-up or mouse input has an effect,
 * since these return early while m_created is false. Size changes and full size go through
 * ResetDeviceKeepingCamera, which sets the camera up again and puts the user's position back.
 */
#include "view3d/gl/Wnd3DView.h"

#include "view3d/Scene3D.h"

#include "platform/gl/GLSupport.h"

// The scene is held by reference here, so it must outlive this window.
CWnd3DView::CWnd3DView(CScene3D& scene, bool disabled) : m_scene(scene), m_view(scene), m_disabled(disabled) {}

CWnd3DView::~CWnd3DView()
{
    // m_view is destroyed before the base class's destructor runs, so the renderer is released
    // here while it still exists.
    ReleaseRenderer();
}

int CWnd3DView::CreateDevice(CWnd* parent, UINT id, const CRect& rect, CString& found)
{
    if (m_disabled)
        return 1;
    // The check comes first, so no window is made on a display that fails it. A window that cannot
    // be made also gives -1.
    if (!CheckOpenGL(found) || !Create(parent, id, rect, m_view))
        return -1;
    m_created = true;
    m_view.SetSize(rect.Width(), rect.Height());
    return 0;
}

void CWnd3DView::Redraw()
{
    if (m_disabled || !m_created)
        return;
    Invalidate();
    UpdateWindow();
}

void CWnd3DView::SetupScene()
{
    if (m_disabled || !m_created)
        return;
    CRect client;
    GetClientRect(client);
    m_view.m_camera.Setup(m_scene.m_viewBox, client.Width(), client.Height());
}

void CWnd3DView::OnDialogResized(int width, int height)
{
    if (m_disabled || (width == m_lastDialogSize.cx && height == m_lastDialogSize.cy))
        return;
    ResetDeviceKeepingCamera();
    m_lastDialogSize = CSize{width, height};
}

void CWnd3DView::ResetDeviceKeepingCamera()
{
    if (m_disabled || !m_created)
        return;
    // Setup works on the live camera, so a copy is taken first. World, projection and arcball come
    // back from it; whatever else Setup writes stays as computed for the new client area.
    const CPreviewCamera saved = m_view.m_camera;
    SetupScene();
    CPreviewCamera& camera = m_view.m_camera;
    camera.m_world = saved.m_world;
    camera.m_projection = saved.m_projection;
    camera.m_arcball = saved.m_arcball;
}

void CWnd3DView::EnterFullSize()
{
    if (m_disabled || !m_created || !m_fullSize.Enter(*this))
        return;
    ResetDeviceKeepingCamera();
    Redraw();
}

bool CWnd3DView::LeaveFullSize()
{
    if (!m_fullSize.Leave())
        return false;
    ResetDeviceKeepingCamera();
    Redraw();
    return true;
}

void CWnd3DView::ShowPresetView(int mode, int lockRotation)
{
    if (m_disabled)
        return;
    // This works before the window exists too: the camera takes the view, and Redraw returns
    // early.
    m_view.m_camera.ShowPresetView(mode, lockRotation, m_scene.m_centre, m_scene.m_viewBox);
    Redraw();
}

void CWnd3DView::SetHorizontalView(int flag)
{
    // The camera and the arcball each hold this setting, so both are set together.
    m_view.m_camera.m_horizontalView = flag;
    m_view.m_camera.m_arcball.SetHorizontalMode(flag);
}

void CWnd3DView::ReadOut(CPoint point)
{
    CPreviewCamera& camera = m_view.m_camera;
    const CViewport3D viewport{0, 0, float(m_view.Width()), float(m_view.Height())};
    // A screen point has no depth of its own, so it borrows the projected origin's. The point read
    // out thus lies on the plane through the origin parallel to the screen.
    const CVector3f origin = Project({0, 0, 0}, viewport, camera.m_projection, camera.m_view, camera.m_world);
    const CVector3f p =
        Unproject({float(point.x), float(point.y), origin.z}, viewport, camera.m_projection, camera.m_view, camera.m_world);
    camera.ReadOut({p.x, p.y, p.z});
}

void CWnd3DView::Mouse(unsigned message, UINT flags, CPoint screen, int wheel)
{
    if (m_disabled || !m_created)
        return;
    CRect dialogRect, viewRect;
    GetWindowRect(viewRect);
    // In full size the view's own window stands in for the dialog.
    CWnd* dialog = IsFullSize() ? nullptr : GetParent();
    if (dialog)
        dialog->GetWindowRect(dialogRect);
    else
        dialogRect = viewRect;
    CArcballInput in;
    in.message = message;
    in.left = (flags & MK_LBUTTON) != 0;
    in.right = (flags & MK_RBUTTON) != 0;
    in.middle = (flags & MK_MBUTTON) != 0;
    // Other messages are made relative to the dialog: screen x 500 with the dialog's left edge at
    // 120 gives 380. The wheel keeps screen coordinates.
    in.x = message == CArcballInput::kWheel ? screen.x : screen.x - dialogRect.left;
    in.y = message == CArcballInput::kWheel ? screen.y : screen.y - dialogRect.top;
    in.wheelDelta = wheel;
    in.dialog = {dialogRect.left, dialogRect.top, dialogRect.right, dialogRect.bottom};
    in.view = {viewRect.left, viewRect.top, viewRect.right, viewRect.bottom};
    if (message == CArcballInput::kMouseMove) {
        CPoint client = screen;
        ScreenToClient(client);
        ReadOut(client);
    }
    if (m_view.m_camera.m_arcball.HandleMouse(in))
        Redraw();
}

void CWnd3DView::MouseMove(UINT flags, CPoint screen)
{
    // The window layer reports no middle press: its first move starts the dolly.
    const bool middle = (flags & MK_MBUTTON) != 0 && !(flags & (MK_LBUTTON | MK_RBUTTON));
    // Middle counts only when held alone: with left and middle down m_middleHeld is false, so
    // letting go of left makes the next move start a new dolly.
    if (middle && !m_middleHeld)
        Mouse(CArcballInput::kMiddleDown, flags, screen);
    m_middleHeld = middle;
    Mouse(CArcballInput::kMouseMove, flags, screen);
}

void CWnd3DView::LeftUp(UINT flags, CPoint screen)
{
    // Measuring is toggled before the arcball gets the release, so a redraw caused by it runs with
    // the new state.
    if (!m_disabled)
        m_view.m_camera.ToggleMeasuring();
    Mouse(CArcballInput::kLeftUp, flags, screen);
}

namespace {

CPoint OnScreen(const CWnd& wnd, CPoint point)
{
    wnd.ClientToScreen(point);
    return point;
}

}  // namespace

void CWnd3DView::OnDialogMouse(unsigned message, UINT flags, CPoint point, int wheel)
{
    const CWnd* dialog = GetParent();
    if (m_disabled || !m_created || !dialog)
        return;
    const CPoint screen = OnScreen(*dialog, point);
    if (message == CArcballInput::kMouseMove)
        MouseMove(flags, screen);
    else if (message == CArcballInput::kLeftUp)
        LeftUp(flags, screen);
    else
        Mouse(message, flags, screen, wheel);
}

void CWnd3DView::OnMouseMove(UINT flags, CPoint point)
{
    MouseMove(flags, OnScreen(*this, point));
}

void CWnd3DView::OnLButtonDown(UINT flags, CPoint point)
{
    Mouse(CArcballInput::kLeftDown, flags, OnScreen(*this, point));
}

void CWnd3DView::OnLButtonUp(UINT flags, CPoint point)
{
    LeftUp(flags, OnScreen(*this, point));
}

void CWnd3DView::OnRButtonDown(UINT flags, CPoint point)
{
    Mouse(CArcballInput::kRightDown, flags, OnScreen(*this, point));
}

void CWnd3DView::OnMouseWheel(int delta)
{
    CRect client;
    GetClientRect(client);
    Mouse(CArcballInput::kWheel, 0, OnScreen(*this, {client.Width() / 2, client.Height() / 2}), delta);
}

void CWnd3DView::OnKeyDown(UINT key)
{
    // LeaveFullSize is tried for Escape alone. When full size was off it returns false, and Escape
    // gets the default handling like other keys.
    if (key != VK_ESCAPE || !LeaveFullSize())
        Default();
}
