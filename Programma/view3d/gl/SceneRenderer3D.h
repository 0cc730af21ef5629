#pragma once

#include "view3d/Matrix3D.h"
#include "view3d/gl/SceneShader.h"

#include "platform/CString.h"
#include "platform/gl/GLDevice.h"

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

class CImagePlane3D;
class CMesh3D;
class CMeshInstance3D;
class CPolyline3D;
class CScene3D;
class CScene3DGroup;
class CTexture3D;

// Draws a scene on the OpenGL device: grids, the groups pass by pass with
// their transparency rules, the mirrored half, highlights and the axis
// arrows. Device copies of the objects' packed blocks are made at their
// first draw and kept until released; transparency and highlight changes
// rewrite only their colour bytes.
class CSceneRenderer3D
{
public:
    struct Label {
        CString text;
        int x = 0, y = 0;
    };

    explicit CSceneRenderer3D(CScene3D& scene) : m_scene(scene) {}

    // The shader and the axes, then the scene's grids; false when the
    // device gives no shader.
    bool CreateDeviceObjects(CGLDevice& device);
    // Every device copy; the context must be current (or gone).
    void ReleaseDeviceObjects();
    bool HasDeviceObjects() const { return m_shader.IsValid(); }

    void SetMatrices(const CMatrix4f& world, const CMatrix4f& view, const CMatrix4f& projection);
    void SetViewport(int width, int height);
    void SetLight(const CSceneShader::Light& light) { m_light = light; }
    // The frame: nothing before CreateDeviceObjects.
    void Render(CGLDevice& device);
    // The caption at (10, 10) and "X", "Y", "Z" at 1.1 axis lengths along
    // their axes, 5 pixels up; drawn in red over the frame by the window.
    std::vector<Label> Labels() const;
    float AxisLength() const { return m_axisLength; }

    CString m_caption;
    static constexpr uint32_t kLabelColour = 0xFFFF0000;
    static constexpr uint32_t kAmbient = 0xFF0A0A0A;

private:
    struct DeviceCopy {
        CGLBuffer triangles;
        int triangleVertices = 0;
        CGLBuffer lines;
        int lineVertices = 0;
        std::vector<uint8_t> block;  // the vertex bytes as uploaded
        int alpha = -1;
        int highlight = -1;
        const void* source = nullptr;
        bool seen = false;
    };
    struct TextureCopy {
        CGLTexture texture;
        CGLBuffer vertices;
        int alpha = -1;
        CString file;
        bool seen = false;
    };

    void RenderGroup(CGLDevice& device, const CScene3DGroup& group, int pass, bool reverse);
    void RenderMesh(CGLDevice& device, CMesh3D& mesh, int alpha);
    void RenderInstance(CGLDevice& device, CMeshInstance3D& instance, int alpha);
    void RenderPolyline(CGLDevice& device, CPolyline3D& polyline, int alpha);
    void RenderPlane(CGLDevice& device, const CImagePlane3D& plane, int alpha);
    void RenderTexture(CGLDevice& device, const CTexture3D& texture, int alpha);
    void DrawLines(CGLDevice& device, const CGLBuffer& lines, int count, const CMaterial3D& material,
                   const CMatrix4f& placement, bool mirrored);
    DeviceCopy& Copy(const void* object);
    void Sweep();

    CScene3D& m_scene;
    CSceneShader m_shader;
    CSceneShader::Light m_light;
    CGLBuffer m_axes;
    float m_axisLength = 20;
    CMatrix4f m_world, m_view, m_projection;
    int m_width = 1, m_height = 1;
    std::unordered_map<const void*, DeviceCopy> m_copies;
    std::unordered_map<const void*, TextureCopy> m_textures;
};
