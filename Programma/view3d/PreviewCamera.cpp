/*
 * Keeps the matrices and the caption of a preview camera. Setup comes first: it places the eye and
 * resets the arcball. UpdateWorld then has to run before UpdateProjection, which reads the world
 * matrix's z translation for its depth range and view height. ShowPresetView and ReadOut work
 * together through the view mode, the caption and the measuring flag.
 */
#include "view3d/PreviewCamera.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr double kDegrees = 57.29577951308232;

CString Format(const char* format, double a, double b)
{
    char text[128];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

}  // namespace

void CPreviewCamera::Setup(const CBox3D& viewBox, int width, int height)
{
    m_arcball.Reset();
    m_arcball.SetViewport(width, height, 1.0f);
    m_arcball.SetHorizontalMode(m_horizontalView);
    m_world = CMatrix4f{};
    const float extent = static_cast<float>(std::max({viewBox.SizeX(), viewBox.SizeY(), viewBox.SizeZ()}));
    m_cameraDistance = 1.75f * extent;
    m_eye = {0, 0, m_cameraDistance};
    m_lookAt = {0, 0, 0};
    m_up = {0, -1, 0};
    m_view = CMatrix4f::LookAtLH(m_eye, m_lookAt, m_up);
}

void CPreviewCamera::UpdateWorld(const CPoint3D& centre)
{
    const float cx = float(centre.x), cy = float(centre.y), cz = float(centre.z);
    // The leftmost matrix acts first: the centre goes to the origin, the rotation turns the model
    // about it, and the shift is undone before the arcball's own translation.
    m_world = CMatrix4f::Translation(m_lookAt.x, m_lookAt.y, m_lookAt.z) * CMatrix4f::Translation(-cx, -cy, -cz) *
              m_arcball.Rotation() * CMatrix4f::Translation(cx, cy, cz) * m_arcball.Translation();
}

void CPreviewCamera::UpdateProjection(int width, int height, const CBox3D& viewBox)
{
    // A window of zero width or height counts as 1, which avoids a division by zero.
    const float aspect = static_cast<float>(std::max(1, width)) / static_cast<float>(std::max(1, height));
    const float eyeDistance = (m_eye - m_lookAt).Length();
    const float z = m_world.m[3][2];
    const float l = eyeDistance + std::fabs(z);
    if (m_orthogonal) {
        // No height is remembered yet, so the mean of the three extents stands in.
        if (m_lastOrthoHeight < 0)
            m_lastOrthoHeight = static_cast<int>((viewBox.SizeX() + viewBox.SizeY() + viewBox.SizeZ()) / 3);
        const float d = eyeDistance - z;
        float h = static_cast<float>(m_lastOrthoHeight);
        // With the eye at 350 and the model moved 100 towards it, the view is 250 high; from 350
        // on d is no longer positive and the remembered height, cut to a whole number, is used.
        if (d > 0) {
            h = d;
            m_lastOrthoHeight = static_cast<int>(d);
        }
        m_projection = CMatrix4f::OrthoLH(h * aspect, h, l * 0.001f, l * 10);
    } else {
        m_projection = CMatrix4f::PerspectiveFovLH(3.14159265358979f / 4, aspect, l * 0.01f, 2 * l);
    }
}

void CPreviewCamera::ShowPresetView(int mode, int lockRotation, const CPoint3D& centre, const CBox3D& viewBox)
{
    m_viewMode = mode;
    // The argument has two meanings: half of the box's maxX for the free view, the rotation lock
    // for the others.
    const float argument = mode == kFreeView ? static_cast<float>(0.5 * viewBox.maxX) : static_cast<float>(lockRotation);
    m_arcball.SetPresetOrientation(mode, float(centre.x), float(centre.y), float(centre.z), argument);
    m_caption = "";
    m_measuring = 0;
}

void CPreviewCamera::ReadOut(const CPoint3D& p)
{
    if (!m_arcball.IsPlaneView() || !m_orthogonal) {
        m_caption = "";
        return;
    }
    double a = p.x, b = p.y, da = p.x - m_anchor.x, db = p.y - m_anchor.y;
    const char *values = "x: %.2lfmm - y: %.2lfmm", *distance = " - Dist: %.2lfmm dx: %.2lfmm - dy: %.2lfmm";
    if (m_viewMode == kRear || m_viewMode == kFront) {
        b = p.z;
        db = p.z - m_anchor.z;
        values = "x: %.2lfmm - z: %.2lfmm";
        distance = " - Dist: %.2lfmm dx: %.2lfmm - dz: %.2lfmm";
    } else if (m_viewMode == kLeft || m_viewMode == kRight) {
        a = p.y;
        b = p.z;
        da = p.y - m_anchor.y;
        db = p.z - m_anchor.z;
        values = "y: %.2lfmm - z: %.2lfmm";
        distance = " - Dist: %.2lfmm dy: %.2lfmm - dz: %.2lfmm";
    }
    CString caption = Format(values, a, b);
    if (m_measuring) {
        char text[192];
        // Differences of 3 and 4 read as distance 5.00 and, below, angle 53.13; the angle runs
        // from -180 to 180.
        std::snprintf(text, sizeof text, distance, std::sqrt(da * da + db * db), da, db);
        caption += text;
        caption += Format(" - Angle %.2lf\xC2\xB0", std::atan2(db, da) * kDegrees, 0);
    } else {
        // Until measuring starts the anchor follows the mouse, so ToggleMeasuring freezes it at
        // the last point read.
        m_anchor = p;
    }
    m_caption = caption;
}
