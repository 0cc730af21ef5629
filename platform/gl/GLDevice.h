#pragma once

#include "platform/CString.h"
#include "platform/ColorRef.h"
#include "platform/gui/CBitmap.h"

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

struct GLDeviceState;

enum class GLPrimitive { TriangleList, TriangleStrip, TriangleFan, LineList };
// Which triangles are dropped, by their winding as they appear on the screen.
enum class GLCull { None, Clockwise, CounterClockwise };

// One attribute of a vertex, at the location the vertex shader gives it:
// `components` 32-bit floats, or a Direct3D colour (0xAARRGGBB stored
// little-endian: B, G, R, A bytes), which the shader reads as a vec4 of red,
// green, blue and alpha from 0 to 1.
struct GLAttribute {
    enum class Type { Float, Bgra8 };

    unsigned location = 0;
    Type type = Type::Float;
    int components = 3;   // 1 to 4 floats; a colour is always 4
    size_t offset = 0;
};

// How the vertices of a buffer are laid out, so that a packed block of
// vertices is the buffer's bytes as it is.
struct GLVertexLayout {
    size_t stride = 0;
    std::vector<GLAttribute> attributes;
};

// A buffer of vertices on the device. Move-only; it frees itself when its
// context is current, and is gone with its context otherwise.
class CGLBuffer {
public:
    CGLBuffer() = default;
    CGLBuffer(CGLBuffer&& other) noexcept;
    CGLBuffer& operator=(CGLBuffer&& other) noexcept;
    ~CGLBuffer();

    bool IsValid() const { return m_name != 0; }
    size_t GetSize() const { return m_size; }

private:
    friend class CGLDevice;
    void Free() noexcept;

    std::weak_ptr<GLDeviceState> m_state;
    unsigned m_name = 0;
    size_t m_size = 0;
};

// A 2D texture of RGBA bytes on the device, sampled with linear filtering
// and clamped at its edges. Move-only, freed as a buffer is.
class CGLTexture {
public:
    CGLTexture() = default;
    CGLTexture(CGLTexture&& other) noexcept;
    CGLTexture& operator=(CGLTexture&& other) noexcept;
    ~CGLTexture();

    bool IsValid() const { return m_name != 0; }

private:
    friend class CGLDevice;
    void Free() noexcept;

    std::weak_ptr<GLDeviceState> m_state;
    unsigned m_name = 0;
};

// A linked vertex and fragment shader pair (GLSL 3.30 core). Move-only, freed
// as a buffer is.
class CGLProgram {
public:
    CGLProgram() = default;
    CGLProgram(CGLProgram&& other) noexcept;
    CGLProgram& operator=(CGLProgram&& other) noexcept;
    ~CGLProgram();

    bool IsValid() const { return m_name != 0; }
    // The compiler's or linker's message when the program is not valid.
    const CString& GetLog() const { return m_log; }

private:
    friend class CGLDevice;
    void Free() noexcept;

    std::weak_ptr<GLDeviceState> m_state;
    unsigned m_name = 0;
    CString m_log;
};

// The 3D device in place of Direct3D's: an OpenGL 3.3 core context, given to
// a renderer by the window or the off-screen framebuffer that owns it. Depth
// tests pass on less or equal, as Direct3D's do.
class CGLDevice {
public:
    CGLDevice();
    ~CGLDevice();
    CGLDevice(const CGLDevice&) = delete;
    CGLDevice& operator=(const CGLDevice&) = delete;

    CGLBuffer CreateVertexBuffer(const void* bytes, size_t size);
    // Replaces the buffer's bytes from `offset`; nothing when they do not fit.
    void UpdateVertexBuffer(CGLBuffer& buffer, size_t offset, const void* bytes, size_t size);
    // Pixels 0x00RRGGBB (alpha opaque), rows top down; invalid when the
    // device refuses the size.
    CGLTexture CreateTexture(const uint32_t* pixels, int width, int height);
    // The texture on unit 0, or none.
    void BindTexture(const CGLTexture* texture);
    int MaxTextureSize() const;
    // An invalid program, with the compiler's or linker's message, when the
    // sources do not build.
    CGLProgram CreateProgram(const char* vertexSource, const char* fragmentSource);

    // Colour, depth and stencil (to 0).
    void Clear(COLORREF color, float depth = 1.0f);
    void SetDepthTest(bool on);
    void SetCulling(GLCull cull);
    // Source alpha over inverse source alpha, added.
    void SetBlending(bool on);
    // Depth pushed back by slope x the triangle's depth slope plus bias units.
    void SetDepthBias(float slope, float bias);
    void SetWireframe(bool on);
    // Nothing is drawn while the program in use is not valid.
    void UseProgram(const CGLProgram& program);
    // Uniforms of the program in use. A matrix is 16 floats column by column,
    // as GLSL reads them: the 16 floats of a Direct3D matrix, which it stores
    // row by row, give in `matrix * point` what Direct3D's `point * matrix` gives.
    void SetUniform(const char* name, const std::array<float, 16>& matrix);
    // A 3 x 3 matrix, stored and read as the 4 x 4 one.
    void SetUniform(const char* name, const std::array<float, 9>& matrix);
    void SetUniform(const char* name, const std::array<float, 4>& vector);
    void SetUniform(const char* name, const std::array<float, 3>& vector);
    void SetUniform(const char* name, float value);
    void SetUniform(const char* name, int value);
    void Draw(const CGLBuffer& buffer, const GLVertexLayout& layout, GLPrimitive primitive, int first, int count);

private:
    friend class CGLOffscreen;
    friend class CGLHostWidget;

    // Takes the current context; false, with the version found, when it
    // does not give OpenGL 3.3 core.
    bool Start(CString& error);
    // Frees what the device made; its context is still current.
    void Stop();
    bool IsStarted() const { return m_state != nullptr; }
    // The states the device's calls rely on, put back before a frame: a 2D
    // painter over the last frame leaves its own.
    void BeginFrame();
    // The frame drawn so far, opaque, rows top down.
    CBitmap ReadPixels(int width, int height);
    int UniformLocation(const char* name) const;

    std::shared_ptr<GLDeviceState> m_state;
};
