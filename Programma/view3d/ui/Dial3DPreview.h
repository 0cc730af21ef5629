#pragma once

#include "view3d/gl/Wnd3DView.h"
#include "view3d/ui/SceneTreeCtrl.h"

#include "ui/ResizableDialog.h"

#include "platform/widgets/Button.h"
#include "platform/widgets/ImageList.h"
#include "platform/widgets/MessageTarget.h"
#include "platform/widgets/SliderCtrl.h"

#include <memory>

class CScene3D;

// "3D Preview": the scene's view with its object tree, the seven views, the
// display switches, the transparency slider, full size and the grid and
// background settings. It changes only what the scene shows, never its
// geometry. Without OpenGL the dialog opens without its view and offers to
// turn 3D off for the next runs.
class CDial3DPreview : public CResizableDialog, public CMessageTarget
{
public:
    static constexpr unsigned kResizeTimer = 37;
    static constexpr unsigned kResizeDelayMs = 250;
    static constexpr unsigned kFolderIcon = 138, kSolidIcon = 546, kPictureIcon = 547;

    explicit CDial3DPreview(CWnd* parent = nullptr);
    ~CDial3DPreview() override;

    // Set by the caller before the run; not owned.
    CScene3D* m_scene = nullptr;
    // Forces the mirrored half on.
    int m_fullWingOnly = 0;

    // Null without a scene or before the dialog's initialisation.
    CWnd3DView* GetView() const { return m_view.get(); }
    // What the user saw in the last OpenGL message: empty when OpenGL started.
    const CString& GetOpenGLFound() const { return m_openGLFound; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnTimer(UINT id) override;
    // Escape in full size leaves it and keeps the dialog.
    void OnCancel() override;
    void OnChildMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The dialog's own surface passes its mouse to the view: a left release
    // anywhere on it toggles measuring, the wheel dollies.
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnRButtonDown(UINT flags, CPoint point) override;
    void OnMouseWheelAt(UINT flags, int delta, CPoint point) override;

private:
    void BindCommands();
    void MakeControls();
    void AnchorControls();
    void OfferToDisable3D();
    void OnTreeSelChanged();
    void OnPlaneView(int mode);
    void OnFreeView();
    void OnShowFullWing();
    void OnLockRotation();
    void OnHorizontalView();
    void OnOrthogonal();
    void OnWireframe();
    void OnTransparentPlans();
    void OnTransparency(int position);
    void OnGridSettings();
    void Redraw();
    void PassMouse(unsigned message, UINT flags, CPoint point, int wheel = 0);

    CButton m_fullWingButton;
    CSliderCtrl m_transparency;
    CSceneTreeCtrl m_tree;
    std::unique_ptr<CWnd3DView> m_view;
    CImageList m_images;
    int m_wireframe = 0;
    int m_transparentPlans = 1;
    int m_horizontalView = 0;
    int m_orthogonal = 0;
    int m_lockRotation = 0;
    int m_showFullWing = 0;
    int m_highlightGroup = -1;
    CString m_highlightName;
    CSize m_pendingSize;
    CString m_openGLFound;
};
