/*
 * Joins the camera, the scene renderer and the label text into one frame. Paint brings the
 * matrices up to date and draws the scene, and PaintOver then writes the labels, whose positions
 * come from the matrices and size last handed to the renderer. Initialize has to succeed before
 * PaintOver writes anything.
 */
#include "view3d/gl/PreviewRenderer.h"

#include "view3d/Scene3D.h"

#include "platform/gui/CDC.h"
#include "platform/gui/CFont.h"

CPreviewRenderer::CPreviewRenderer(CScene3D& scene) : m_renderer(scene), m_scene(scene) {}

void CPreviewRenderer::Initialize(CGLDevice& device)
{
    m_renderer.CreateDeviceObjects(device);
}

void CPreviewRenderer::Resize(CGLDevice&, int width, int height)
{
    SetSize(width, height);
}

void CPreviewRenderer::SetSize(int width, int height)
{
    m_width = width;
    m_height = height;
    m_renderer.SetViewport(width, height);
}

void CPreviewRenderer::SetupScene()
{
    m_camera.Setup(m_scene.m_viewBox, m_width, m_height);
}

void CPreviewRenderer::Paint(CGLDevice& device)
{
    m_camera.UpdateWorld(m_scene.m_centre);
    m_camera.UpdateProjection(m_width, m_height, m_scene.m_viewBox);
    m_renderer.SetMatrices(m_camera.m_world, m_camera.m_view, m_camera.m_projection);
    m_renderer.m_caption = m_camera.m_caption;
    device.SetWireframe(m_camera.m_wireframe != 0);
    // The background is 0x00RRGGBB, so it is taken apart by hand: 0x00EBFFFF gives 235, 255, 255.
    device.Clear(RgbColor((m_background >> 16) & 0xFF, (m_background >> 8) & 0xFF, m_background & 0xFF));
    m_renderer.Render(device);
    device.SetWireframe(false);
}

void CPreviewRenderer::PaintOver(CDC& dc)
{
    if (!IsReady())
        return;
    LOGFONT face;
    // A negative height asks for the character height, not the cell height.
    face.lfHeight = -kLabelHeight;
    SetFaceName(face, "sans-serif");
    const CFont font(face);
    const CFont previous = dc.SelectObject(font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RgbColor(255, 0, 0));
    for (const CSceneRenderer3D::Label& label : m_renderer.Labels())
        dc.TextOut(label.x, label.y, label.text.c_str());
    // The old font goes back before the local one is destroyed.
    dc.SelectObject(previous);
}

void CPreviewRenderer::Release(CGLDevice&)
{
    m_renderer.ReleaseDeviceObjects();
}
