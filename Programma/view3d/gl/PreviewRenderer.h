#pragma once

#include "view3d/PreviewCamera.h"
#include "view3d/gl/SceneRenderer3D.h"

#include "platform/ColorRef.h"
#include "platform/gl/GLRenderer.h"

class CScene3D;

// One frame of the 3D preview on the device: the camera's matrices, the
// clear in the background colour and the scene. The window and the
// off-screen framebuffer both draw through it.
class CPreviewRenderer : public IGLRenderer
{
public:
    static constexpr uint32_t kDefaultBackground = 0x00EBFFFF;  // 0x00RRGGBB
    static constexpr int kLabelHeight = 15;  // pixels

    explicit CPreviewRenderer(CScene3D& scene);

    void Initialize(CGLDevice& device) override;
    void Resize(CGLDevice& device, int width, int height) override;
    void Paint(CGLDevice& device) override;
    // The caption and the axis names in red, in a sans face of 15 pixels.
    void PaintOver(CDC& dc) override;
    void Release(CGLDevice& device) override;

    // The drawing area's size before the device reports it.
    void SetSize(int width, int height);
    // The camera as a new device gives it, for the window's size.
    void SetupScene();
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    bool IsReady() const { return m_renderer.HasDeviceObjects(); }

    CPreviewCamera m_camera;
    CSceneRenderer3D m_renderer;
    uint32_t m_background = kDefaultBackground;  // 0x00RRGGBB

private:
    CScene3D& m_scene;
    int m_width = 1, m_height = 1;
};
