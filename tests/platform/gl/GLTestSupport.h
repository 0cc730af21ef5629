#pragma once

#include "platform/gl/GLDevice.h"
#include "platform/gl/GLRenderer.h"
#include "platform/widgets/WinApp.h"

#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

// OpenGL tests run on the display the test command starts, in one Qt
// application that windows can use too.
class GLTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureWidgetApplication(); }
};

// A vertex as the 3D scene packs them: a position and a Direct3D colour.
struct ColoredVertex {
    float x, y, z;
    uint32_t argb;
};

inline const GLVertexLayout kColoredLayout{
    sizeof(ColoredVertex),
    {{0, GLAttribute::Type::Float, 3, 0}, {1, GLAttribute::Type::Bgra8, 4, offsetof(ColoredVertex, argb)}}};

inline const char* const kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec4 color;
uniform mat4 transform;
out vec4 vertexColor;
void main()
{
    gl_Position = transform * vec4(position, 1.0);
    vertexColor = color;
}
)";

inline const char* const kFragmentShader = R"(#version 330 core
in vec4 vertexColor;
out vec4 fragmentColor;
void main()
{
    fragmentColor = vertexColor;
}
)";

constexpr std::array<float, 16> kIdentity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// One draw call of a scene.
struct DrawCall {
    std::vector<ColoredVertex> vertices;
    GLPrimitive primitive = GLPrimitive::TriangleList;
};

// Draws its calls over a clear colour with the shaders above, from buffers
// made at the first paint, and records what it is asked to do.
class CSceneRenderer : public IGLRenderer {
public:
    COLORREF clearColor = RgbColor(235, 255, 255);
    std::vector<DrawCall> draws;
    bool depthTest = true;
    std::array<float, 16> transform = kIdentity;
    const char* fragmentShader = kFragmentShader;
    std::function<void()> onPaint;

    int initialized = 0;
    int released = 0;
    int paints = 0;
    std::vector<std::pair<int, int>> sizes;
    CGLProgram program;
    std::vector<CGLBuffer> buffers;

    void Initialize(CGLDevice& device) override
    {
        ++initialized;
        program = device.CreateProgram(kVertexShader, fragmentShader);
    }
    void Resize(CGLDevice&, int width, int height) override { sizes.emplace_back(width, height); }
    void Paint(CGLDevice& device) override
    {
        ++paints;
        if (onPaint)
            onPaint();
        device.Clear(clearColor);
        device.SetDepthTest(depthTest);
        device.UseProgram(program);
        device.SetUniform("transform", transform);
        if (buffers.empty()) {
            for (const DrawCall& draw : draws)
                buffers.push_back(
                    device.CreateVertexBuffer(draw.vertices.data(), draw.vertices.size() * sizeof(ColoredVertex)));
        }
        for (size_t i = 0; i < draws.size(); ++i)
            device.Draw(buffers[i], kColoredLayout, draws[i].primitive, 0, int(draws[i].vertices.size()));
    }
    void Release(CGLDevice&) override
    {
        ++released;
        program = CGLProgram();
        buffers.clear();
    }
};

// A rectangle of two triangles in normalised device coordinates, at depth z.
inline DrawCall Rectangle(float left, float bottom, float right, float top, float z, uint32_t argb)
{
    return {{{left, bottom, z, argb},
             {right, bottom, z, argb},
             {right, top, z, argb},
             {left, bottom, z, argb},
             {right, top, z, argb},
             {left, top, z, argb}}};
}
