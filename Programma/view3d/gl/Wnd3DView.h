#pragma once

#include "view3d/gl/PreviewRenderer.h"

#include "platform/gl/GLWnd.h"
#include "platform/widgets/FullScreenChild.h"

class CScene3D;

// The 3D preview's drawing surface: an OpenGL window in place of the
// dialog's frame, drawn on demand with the preview's camera, turning its
// mouse into camera moves and the plane views' read-out. With 3D disabled
// nothing is made or drawn and every operation does nothing.
class CWnd3DView : public CGLWnd
{
public:
    CWnd3DView(CScene3D& scene, bool disabled);
    ~CWnd3DView() override;

    // 1 with 3D disabled, 0 with the window made, -1 when the display gives
    // no OpenGL 3.3 (`found` then names what it gives).
    int CreateDevice(CWnd* parent, UINT id, const CRect& rect, CString& found);
    void Redraw();
    // The camera of a new device for the window's size, then the free view.
    void SetupScene();
    void ShowPresetView(int mode, int lockRotation);
    void SetHorizontalView(int flag);
    int GetHorizontalView() const { return m_view.m_camera.m_horizontalView; }
    void SetOrthogonal(int flag) { m_view.m_camera.m_orthogonal = flag; }
    int GetOrthogonal() const { return m_view.m_camera.m_orthogonal; }
    void SetLockRotation(int flag) { m_view.m_camera.m_arcball.SetLockRotation(flag); }
    int GetLockRotation() const { return m_view.m_camera.m_arcball.GetLockRotation(); }
    void SetWireframe(int flag) { m_view.m_camera.m_wireframe = flag; }
    void SetBackground(uint32_t rgb) { m_view.m_background = rgb; }
    uint32_t GetBackground() const { return m_view.m_background; }

    // A new size of the dialog: the camera set up for it and put back as it
    // was; nothing when the size is the last one.
    void OnDialogResized(int width, int height);
    void ResetDeviceKeepingCamera();
    // The dialog's client size at the last reset; (-1, -1) before the first.
    CSize GetLastDialogSize() const { return m_lastDialogSize; }
    // The window over the whole screen as a frameless window of the
    // dialog's, the dialog's other controls hidden, the camera kept; the
    // dialog keeps its caption and frame and stays in its run.
    void EnterFullSize();
    // False when full size was off.
    bool LeaveFullSize();
    bool IsFullSize() const { return m_fullSize.IsOn(); }

    // A mouse message of the dialog's own surface (not of its controls), at
    // a point of the dialog's client area: measuring and the camera hear it
    // as they hear the view's own.
    void OnDialogMouse(unsigned message, UINT flags, CPoint point, int wheel = 0);

    CPreviewRenderer& View() { return m_view; }
    bool IsDisabled() const { return m_disabled; }

protected:
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnRButtonDown(UINT flags, CPoint point) override;
    void OnMouseWheel(int delta) override;
    // Escape leaves full size, where the view has the keyboard.
    void OnKeyDown(UINT key) override;

private:
    // The message to the arcball with the pointer (on the screen) relative
    // to the dialog; redraws when it was used.
    void Mouse(unsigned message, UINT flags, CPoint screen, int wheel = 0);
    void MouseMove(UINT flags, CPoint screen);
    void LeftUp(UINT flags, CPoint screen);
    void ReadOut(CPoint point);

    CScene3D& m_scene;
    CPreviewRenderer m_view;
    bool m_disabled;
    bool m_created = false;
    bool m_middleHeld = false;
    CSize m_lastDialogSize{-1, -1};
    CFullScreenChild m_fullSize;
};
