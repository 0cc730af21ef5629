#pragma once

#include "view3d/Arcball.h"
#include "view3d/Matrix3D.h"

#include "core/Box3D.h"
#include "core/Point3D.h"
#include "platform/CString.h"

// The 3D preview's camera without its window: eye, look-at point and up
// vector, the world matrix from the arcball, the perspective or orthographic
// projection, the seven preset views and the read-out of the plane views.
class CPreviewCamera
{
public:
    enum ViewMode { kFreeView = 0, kTop = 1, kRear = 2, kLeft = 3, kBottom = 4, kFront = 5, kRight = 6 };
    static constexpr float kNear = 2.0f;
    static constexpr float kFar = 10000.0f;

    // Eye at 1.75 largest view-box extents on +z looking at the origin, up
    // (0, -1, 0), so that the top view shows +x right, +y down and higher z
    // in front; the arcball reset to the back buffer's size.
    void Setup(const CBox3D& viewBox, int width, int height);
    // translation(look-at) x translation(-c) x rotation x translation(c) x translation.
    void UpdateWorld(const CPoint3D& centre);
    // For each frame: orthographic of the view height (the last positive one
    // while the model is dollied past the eye) or perspective, near and far
    // from the eye's distance.
    void UpdateProjection(int width, int height, const CBox3D& viewBox);
    void ShowPresetView(int mode, int lockRotation, const CPoint3D& centre, const CBox3D& viewBox);
    // The mouse over the model point P: the plane view's read-out in the
    // caption (with the distance and angle from the anchor while measuring);
    // empty in perspective or once the view was rotated.
    void ReadOut(const CPoint3D& p);
    // A left release fixes the anchor or releases it.
    void ToggleMeasuring() { m_measuring = !m_measuring; }

    CArcball m_arcball;
    CMatrix4f m_world, m_view, m_projection;
    CVector3f m_eye, m_lookAt, m_up{0, -1, 0};
    float m_cameraDistance = 0;
    int m_viewMode = kFreeView;
    int m_measuring = 1;
    CPoint3D m_anchor;
    int m_horizontalView = 1;
    int m_orthogonal = 0;
    int m_wireframe = 0;
    CString m_caption;

private:
    int m_lastOrthoHeight = -1;  // per camera, not per process
};
