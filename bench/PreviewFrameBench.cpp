// One frame of the 3D preview (grids, lit parts, axes, labels, read back)
// beside a bare OpenGL program drawing the same vertex buffers with one
// lit shader on the same device and reading the frame back the same way.
// Run on a display with OpenGL: QT_QPA_PLATFORM=xcb xvfb-run -a ...

#include "MeshBoxes.h"

#include "view3d/Mesh3D.h"
#include "view3d/Scene3D.h"
#include "view3d/gl/PreviewRenderer.h"

#include "platform/gl/GLDevice.h"
#include "platform/gl/GLOffscreen.h"
#include "platform/widgets/WinApp.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;

// 12 k^2 triangles: k = 91 gives 99,372, k = 289 gives 1,002,252.
CMesh3D& FillScene(CScene3D& scene, int k)
{
    CMesh3D& mesh = *scene.m_groups.FindGroup("Ribs", true)->m_meshes.AddNew();
    mesh.m_color = 0x0000FF;
    bench::AddGridCube(mesh.m_facets, k);
    scene.UpdateBounds();
    scene.ComputeViewBox(true);
    return mesh;
}

const char* const kBareVertex = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec4 color;
uniform mat4 world;
uniform mat4 viewProjection;
out vec4 lit;
void main()
{
    vec4 p = world * vec4(position, 1.0);
    gl_Position = viewProjection * p;
    vec3 n = normalize(mat3(world) * normal);
    lit = vec4(color.rgb * max(dot(n, normalize(vec3(3.0, -3.0, 3.0))), 0.0) + vec3(0.04), color.a);
}
)";

const char* const kBareFragment = R"(#version 330 core
in vec4 lit;
out vec4 fragment;
void main()
{
    fragment = lit;
}
)";

const GLVertexLayout kBareLayout{28, {{0, GLAttribute::Type::Float, 3, 0}, {1, GLAttribute::Type::Float, 3, 12},
                                      {2, GLAttribute::Type::Bgra8, 4, 24}}};

// The mesh's packed triangles in one buffer, drawn with the preview's camera.
class CBareRenderer : public IGLRenderer {
public:
    CBareRenderer(const CMesh3D& mesh, const CPreviewCamera& camera) : m_mesh(mesh), m_camera(camera) {}

    void Initialize(CGLDevice& device) override
    {
        m_program = device.CreateProgram(kBareVertex, kBareFragment);
        const std::vector<uint8_t>& block = m_mesh.VertexBlock();
        m_buffer = device.CreateVertexBuffer(block.data(), block.size());
        m_vertices = int(block.size() / 28);
    }
    void Resize(CGLDevice&, int, int) override {}
    void Paint(CGLDevice& device) override
    {
        device.Clear(RgbColor(235, 255, 255));
        device.SetDepthTest(true);
        device.SetCulling(GLCull::None);
        device.UseProgram(m_program);
        device.SetUniform("world", m_camera.m_world.Flat());
        device.SetUniform("viewProjection", (m_camera.m_view * m_camera.m_projection).Flat());
        device.Draw(m_buffer, kBareLayout, GLPrimitive::TriangleList, 0, m_vertices);
    }
    void Release(CGLDevice&) override
    {
        m_buffer = CGLBuffer();
        m_program = CGLProgram();
    }

private:
    const CMesh3D& m_mesh;
    const CPreviewCamera& m_camera;
    CGLProgram m_program;
    CGLBuffer m_buffer;
    int m_vertices = 0;
};

// The preview's camera on the free view of the scene, with its matrices for the frame.
void FrameCamera(CPreviewRenderer& view, CScene3D& scene)
{
    view.SetSize(kWidth, kHeight);
    view.SetupScene();
    view.m_camera.ShowPresetView(CPreviewCamera::kFreeView, 0, scene.m_centre, scene.m_viewBox);
    view.m_camera.UpdateWorld(scene.m_centre);
    view.m_camera.UpdateProjection(kWidth, kHeight, scene.m_viewBox);
}

void BM_PreviewFrame(benchmark::State& state)
{
    EnsureWidgetApplication();
    CScene3D scene;
    FillScene(scene, int(state.range(0)));
    CPreviewRenderer view(scene);
    CGLOffscreen offscreen(view, kWidth, kHeight);
    if (!offscreen.IsValid()) {
        state.SkipWithError(offscreen.GetError().c_str());
        return;
    }
    FrameCamera(view, scene);
    offscreen.Render();  // the device copies are made at the first frame
    for (auto _ : state)
        benchmark::DoNotOptimize(offscreen.Render());
    state.counters["triangles"] = 12.0 * double(state.range(0)) * double(state.range(0));
}

void BM_BareOpenGLFrame(benchmark::State& state)
{
    EnsureWidgetApplication();
    CScene3D scene;
    CMesh3D& mesh = FillScene(scene, int(state.range(0)));
    mesh.BuildVertexBlock(255);
    CPreviewRenderer view(scene);
    FrameCamera(view, scene);
    CBareRenderer bare(mesh, view.m_camera);
    CGLOffscreen offscreen(bare, kWidth, kHeight);
    if (!offscreen.IsValid()) {
        state.SkipWithError(offscreen.GetError().c_str());
        return;
    }
    offscreen.Render();
    for (auto _ : state)
        benchmark::DoNotOptimize(offscreen.Render());
    state.counters["triangles"] = 12.0 * double(state.range(0)) * double(state.range(0));
}

}  // namespace

BENCHMARK(BM_PreviewFrame)->Arg(91)->Arg(289)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BareOpenGLFrame)->Arg(91)->Arg(289)->Unit(benchmark::kMillisecond)->UseRealTime();
