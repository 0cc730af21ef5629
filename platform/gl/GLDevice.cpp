/*
 * Draws through an OpenGL 3.3 core context and owns the buffers, textures and programs made in it.
 * Start takes the context that is current and builds a shared state holding the functions, the
 * vertex array and the program in use; the drawing and creating methods go through that state
 * unchecked, so Start must have succeeded first. Created objects keep only a weak link to the
 * state, which lets them outlive the device: they delete their OpenGL name only while the state
 * exists and its context is current. A frame runs from BeginFrame and Clear through UseProgram,
 * the uniforms and Draw.
 */
#include "platform/gl/GLDevice.h"

#include "platform/gl/GLDeviceState.h"

#include <QOpenGLContext>
#include <QOpenGLVersionFunctionsFactory>

#include <algorithm>
#include <string>
#include <utility>

namespace {

GLenum PrimitiveMode(GLPrimitive primitive)
{
    switch (primitive) {
    case GLPrimitive::TriangleList: return GL_TRIANGLES;
    case GLPrimitive::TriangleStrip: return GL_TRIANGLE_STRIP;
    case GLPrimitive::TriangleFan: return GL_TRIANGLE_FAN;
    case GLPrimitive::LineList: return GL_LINES;
    }
    // Reached only by a value outside the enumeration.
    return GL_TRIANGLES;
}

using GetParameter = void (QOpenGLFunctions_3_3_Core::*)(GLuint, GLenum, GLint*);
using GetLog = void (QOpenGLFunctions_3_3_Core::*)(GLuint, GLsizei, GLsizei*, GLchar*);

// The compiler's or linker's message of a shader or program.
CString InfoLog(QOpenGLFunctions_3_3_Core& gl, GLuint name, GetParameter getParameter, GetLog getLog)
{
    GLint length = 0;
    (gl.*getParameter)(name, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the closing NUL and is 0 when there is no message. At least one
    // zeroed byte is kept, so the call has a buffer to write to and c_str() then gives an empty
    // text.
    std::string log(size_t(std::max(length, 1)), '\0');
    (gl.*getLog)(name, GLsizei(log.size()), nullptr, log.data());
    return CString(log.c_str());
}

// The compiled shader attached to the program; false, with the compiler's
// message, when it does not compile.
bool AttachShader(QOpenGLFunctions_3_3_Core& gl, GLuint program, GLenum kind, const char* source, CString& log)
{
    const GLuint shader = gl.glCreateShader(kind);
    gl.glShaderSource(shader, 1, &source, nullptr);
    gl.glCompileShader(shader);
    GLint compiled = GL_FALSE;
    gl.glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == GL_TRUE)
        gl.glAttachShader(program, shader);
    else
        log = InfoLog(gl, shader, &QOpenGLFunctions_3_3_Core::glGetShaderiv,
                      &QOpenGLFunctions_3_3_Core::glGetShaderInfoLog);
    gl.glDeleteShader(shader);   // an attached shader goes with its program
    return compiled == GL_TRUE;
}

// An error left by an earlier call must not be taken for this one's.
void ClearErrors(QOpenGLFunctions_3_3_Core& gl)
{
    // glGetError hands out one pending error per call, hence the loop; the limit of 16 ends it
    // even when the context goes on reporting errors.
    for (int i = 0; i < 16 && gl.glGetError() != GL_NO_ERROR; ++i) {
    }
}

}  // namespace

// Null when another context, or none, is current. Names belong to a context, so deleting one under
// a different context could destroy an unrelated object with the same number.
QOpenGLFunctions_3_3_Core* GLDeviceState::CurrentFunctions() const
{
    return QOpenGLContext::currentContext() == context ? gl : nullptr;
}

// The source is left with name 0, so its destructor deletes nothing and the buffer has one owner.
CGLBuffer::CGLBuffer(CGLBuffer&& other) noexcept
    : m_state(std::move(other.m_state)), m_name(std::exchange(other.m_name, 0)), m_size(std::exchange(other.m_size, 0))
{
}

CGLBuffer& CGLBuffer::operator=(CGLBuffer&& other) noexcept
{
    // Without this test, moving an object onto itself would delete the very buffer it should keep.
    if (this != &other) {
        Free();
        m_state = std::move(other.m_state);
        m_name = std::exchange(other.m_name, 0);
        m_size = std::exchange(other.m_size, 0);
    }
    return *this;
}

CGLBuffer::~CGLBuffer()
{
    Free();
}

void CGLBuffer::Free() noexcept
{
    // The lock comes back null once the device has dropped its state, and the name is then just
    // forgotten. The fields are reset in either case, so a second Free does nothing.
    const auto state = m_state.lock();
    if (auto* gl = state ? state->CurrentFunctions() : nullptr; gl && m_name)
        gl->glDeleteBuffers(1, &m_name);
    m_name = 0;
    m_size = 0;
}

CGLProgram::CGLProgram(CGLProgram&& other) noexcept
    : m_state(std::move(other.m_state)), m_name(std::exchange(other.m_name, 0)), m_log(std::move(other.m_log))
{
}

CGLProgram& CGLProgram::operator=(CGLProgram&& other) noexcept
{
    if (this != &other) {
        Free();
        m_state = std::move(other.m_state);
        m_name = std::exchange(other.m_name, 0);
        m_log = std::move(other.m_log);
    }
    return *this;
}

CGLProgram::~CGLProgram()
{
    Free();
}

void CGLProgram::Free() noexcept
{
    const auto state = m_state.lock();
    if (auto* gl = state ? state->CurrentFunctions() : nullptr; gl && m_name) {
        // The state must not go on naming a deleted program: Draw and UniformLocation test this
        // field, and OpenGL may give the same number to a later program.
        if (state->program == m_name)
            state->program = 0;
        gl->glDeleteProgram(m_name);
    }
    m_name = 0;
}

CGLTexture::CGLTexture(CGLTexture&& other) noexcept
    : m_state(std::move(other.m_state)), m_name(std::exchange(other.m_name, 0))
{
}

CGLTexture& CGLTexture::operator=(CGLTexture&& other) noexcept
{
    if (this != &other) {
        Free();
        m_state = std::move(other.m_state);
        m_name = std::exchange(other.m_name, 0);
    }
    return *this;
}

CGLTexture::~CGLTexture()
{
    Free();
}

void CGLTexture::Free() noexcept
{
    const auto state = m_state.lock();
    if (auto* gl = state ? state->CurrentFunctions() : nullptr; gl && m_name)
        gl->glDeleteTextures(1, &m_name);
    m_name = 0;
}

CGLDevice::CGLDevice() = default;

CGLDevice::~CGLDevice() = default;

bool CGLDevice::Start(CString& error)
{
    QOpenGLContext* context = QOpenGLContext::currentContext();
    const QSurfaceFormat format = context ? context->format() : QSurfaceFormat();
    // Versions compare as pairs, major first: 3.2 fails and 4.1 passes, provided the profile is
    // core. With no context the && stops before the format counts.
    auto* gl = context && format.version() >= std::pair(3, 3) && format.profile() == QSurfaceFormat::CoreProfile
                   ? QOpenGLVersionFunctionsFactory::get<QOpenGLFunctions_3_3_Core>(context)
                   : nullptr;
    if (!gl || !gl->initializeOpenGLFunctions()) {
        error = context ? CString::Formatted("OpenGL 3.3 core is needed; the driver gives OpenGL %d.%d",
                                             format.majorVersion(), format.minorVersion())
                        : CString("No OpenGL context could be started");
        return false;
    }
    m_state = std::make_shared<GLDeviceState>();
    m_state->context = context;
    m_state->gl = gl;
    // A core profile draws nothing without a bound vertex array. This one serves every Draw, which
    // sets its attributes afresh each time.
    gl->glGenVertexArrays(1, &m_state->vertexArray);
    gl->glBindVertexArray(m_state->vertexArray);
    // A fragment at a depth equal to the stored one passes, so the same geometry can be drawn
    // again over itself.
    gl->glDepthFunc(GL_LEQUAL);
    return true;
}

// Objects still alive afterwards find their weak link expired and no longer delete their names, so
// those to be released explicitly must go before this call, with the context current. A second
// call returns at once.
void CGLDevice::Stop()
{
    if (!m_state)
        return;
    if (auto* gl = m_state->CurrentFunctions())
        gl->glDeleteVertexArrays(1, &m_state->vertexArray);
    m_state.reset();
}

CGLBuffer CGLDevice::CreateVertexBuffer(const void* bytes, size_t size)
{
    CGLBuffer buffer;
    QOpenGLFunctions_3_3_Core* gl = m_state->gl;
    // The check after the upload looks at any pending error, so older ones have to be emptied out
    // first.
    ClearErrors(*gl);
    gl->glGenBuffers(1, &buffer.m_name);
    gl->glBindBuffer(GL_ARRAY_BUFFER, buffer.m_name);
    gl->glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(size), bytes, GL_STATIC_DRAW);
    if (gl->glGetError() != GL_NO_ERROR) {
        gl->glDeleteBuffers(1, &buffer.m_name);
        // A failed upload, for example from lack of memory, returns an object with name 0 and no
        // link to the state, so its destructor has nothing to delete.
        buffer.m_name = 0;
        return buffer;
    }
    buffer.m_state = m_state;
    buffer.m_size = size;
    return buffer;
}

void CGLDevice::UpdateVertexBuffer(CGLBuffer& buffer, size_t offset, const void* bytes, size_t size)
{
    // The room left is found by subtracting, since offset + size could wrap around. In a buffer of
    // 100 bytes, offset 90 with size 20 is refused as 20 > 10; offset 100 with size 0 passes.
    if (!buffer.IsValid() || offset > buffer.m_size || size > buffer.m_size - offset)
        return;
    QOpenGLFunctions_3_3_Core* gl = m_state->gl;
    gl->glBindBuffer(GL_ARRAY_BUFFER, buffer.m_name);
    gl->glBufferSubData(GL_ARRAY_BUFFER, GLintptr(offset), GLsizeiptr(size), bytes);
}

CGLTexture CGLDevice::CreateTexture(const uint32_t* pixels, int width, int height)
{
    CGLTexture texture;
    // The sizes are checked before they are multiplied and before any name is made, so a refused
    // picture returns a texture with name 0.
    if (width <= 0 || height <= 0 || width > MaxTextureSize() || height > MaxTextureSize())
        return texture;
    QOpenGLFunctions_3_3_Core* gl = m_state->gl;
    ClearErrors(*gl);
    gl->glGenTextures(1, &texture.m_name);
    gl->glActiveTexture(GL_TEXTURE0);
    gl->glBindTexture(GL_TEXTURE_2D, texture.m_name);
    // Pixels take four bytes each, so rows are multiples of 4 and no padding is expected between
    // them at any width.
    gl->glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Row 0 of the picture is its top: OpenGL's t = 1 there, so v = 1 - t.
    std::vector<uint32_t> rows(size_t(width) * size_t(height));
    // Turns the rows over, as glTexImage2D takes the bottom row first: with height 4, row 0 of the
    // copy comes from picture row 3 and row 3 from row 0.
    for (int y = 0; y < height; ++y)
        std::copy_n(pixels + size_t(height - 1 - y) * size_t(width), width, rows.begin() + ptrdiff_t(y) * width);
    // GL_BGRA with bytes matches a pixel value of 0xAARRGGBB on a little-endian machine, where
    // blue lies first in memory.
    gl->glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, rows.data());
    // OpenGL's default minifying filter reads mipmaps. Only level 0 is uploaded here, so with that
    // default the texture would be incomplete and could not be sampled.
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Creating a texture leaves none bound on unit 0; one bound earlier has to be bound again
    // before drawing.
    gl->glBindTexture(GL_TEXTURE_2D, 0);
    if (gl->glGetError() != GL_NO_ERROR) {
        gl->glDeleteTextures(1, &texture.m_name);
        texture.m_name = 0;
        return texture;
    }
    texture.m_state = m_state;
    return texture;
}

void CGLDevice::BindTexture(const CGLTexture* texture)
{
    QOpenGLFunctions_3_3_Core* gl = m_state->gl;
    gl->glActiveTexture(GL_TEXTURE0);
    // A null pointer or a texture that failed to be created both bind name 0, which means no
    // texture.
    gl->glBindTexture(GL_TEXTURE_2D, texture ? texture->m_name : 0);
}

int CGLDevice::MaxTextureSize() const
{
    GLint size = 0;
    m_state->gl->glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    return size;
}

CGLProgram CGLDevice::CreateProgram(const char* vertexSource, const char* fragmentSource)
{
    QOpenGLFunctions_3_3_Core& gl = *m_state->gl;
    CGLProgram program;
    const GLuint name = gl.glCreateProgram();
    // The && stops at the first shader that fails, so the log holds that shader's message and is
    // not overwritten by the other's.
    bool built = AttachShader(gl, name, GL_VERTEX_SHADER, vertexSource, program.m_log) &&
                 AttachShader(gl, name, GL_FRAGMENT_SHADER, fragmentSource, program.m_log);
    if (built) {
        gl.glLinkProgram(name);
        GLint linked = GL_FALSE;
        gl.glGetProgramiv(name, GL_LINK_STATUS, &linked);
        built = linked == GL_TRUE;
        if (!built)
            program.m_log = InfoLog(gl, name, &QOpenGLFunctions_3_3_Core::glGetProgramiv,
                                    &QOpenGLFunctions_3_3_Core::glGetProgramInfoLog);
    }
    if (!built) {
        // Also releases a vertex shader already attached when the fragment shader fails. The
        // returned object has name 0 but carries the log.
        gl.glDeleteProgram(name);
        return program;
    }
    program.m_state = m_state;
    program.m_name = name;
    return program;
}

// Resets state that other drawing in the same context may have changed. Scissor and the write
// masks matter to Clear as well: glClear obeys them, so a depth mask left off would keep the old
// depths. Depth test, culling, wireframe, depth bias and the program are not touched and stay as
// last set.
void CGLDevice::BeginFrame()
{
    QOpenGLFunctions_3_3_Core* gl = m_state->gl;
    gl->glDisable(GL_SCISSOR_TEST);
    gl->glDisable(GL_STENCIL_TEST);
    gl->glDisable(GL_BLEND);
    gl->glDepthMask(GL_TRUE);
    gl->glDepthFunc(GL_LEQUAL);
    gl->glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl->glActiveTexture(GL_TEXTURE0);
    gl->glBindVertexArray(m_state->vertexArray);
}

void CGLDevice::Clear(COLORREF color, float depth)
{
    QOpenGLFunctions_3_3_Core* gl = m_state->gl;
    // COLORREF keeps red in the lowest byte: 0x000080FF has red 255, green 128 and blue 0, giving
    // 1.0, about 0.502 and 0.0.
    gl->glClearColor(GetRValue(color) / 255.0f, GetGValue(color) / 255.0f, GetBValue(color) / 255.0f, 1.0f);
    gl->glClearDepth(depth);
    gl->glClearStencil(0);
    gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void CGLDevice::SetDepthTest(bool on)
{
    if (on)
        m_state->gl->glEnable(GL_DEPTH_TEST);
    else
        m_state->gl->glDisable(GL_DEPTH_TEST);
}

void CGLDevice::SetCulling(GLCull cull)
{
    QOpenGLFunctions_3_3_Core* gl = m_state->gl;
    if (cull == GLCull::None) {
        gl->glDisable(GL_CULL_FACE);
        return;
    }
    // The window shows OpenGL's window coordinates as they are, so the
    // winding on the screen is OpenGL's: the kept side is the front.
    gl->glEnable(GL_CULL_FACE);
    // The enumeration names the winding to drop: for CounterClockwise, clockwise triangles become
    // the front and the counter-clockwise ones, now the back, are culled.
    gl->glFrontFace(cull == GLCull::CounterClockwise ? GL_CW : GL_CCW);
    gl->glCullFace(GL_BACK);
}

void CGLDevice::SetBlending(bool on)
{
    QOpenGLFunctions_3_3_Core* gl = m_state->gl;
    if (!on) {
        gl->glDisable(GL_BLEND);
        return;
    }
    gl->glEnable(GL_BLEND);
    gl->glBlendEquation(GL_FUNC_ADD);
    // Expects colours not yet multiplied by their alpha: at alpha 0.25 the result is a quarter of
    // the new colour and three quarters of what is there. What lies behind must therefore be drawn
    // first.
    gl->glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void CGLDevice::SetDepthBias(float slope, float bias)
{
    QOpenGLFunctions_3_3_Core* gl = m_state->gl;
    if (slope == 0 && bias == 0) {
        gl->glDisable(GL_POLYGON_OFFSET_FILL);
        return;
    }
    gl->glEnable(GL_POLYGON_OFFSET_FILL);
    // The shift is slope times the polygon's depth slope plus bias times the smallest depth step
    // the buffer resolves, so bias counts steps, not depth units. Positive values push away from
    // the viewer. Only filled polygons are shifted, not those drawn in wireframe.
    gl->glPolygonOffset(slope, bias);
}

void CGLDevice::SetWireframe(bool on)
{
    m_state->gl->glPolygonMode(GL_FRONT_AND_BACK, on ? GL_LINE : GL_FILL);
}

void CGLDevice::UseProgram(const CGLProgram& program)
{
    // Remembered so that Draw and UniformLocation need not ask OpenGL. A program that failed to
    // build has name 0, which makes Draw do nothing.
    m_state->program = program.m_name;
    m_state->gl->glUseProgram(program.m_name);
}

int CGLDevice::UniformLocation(const char* name) const
{
    // The answer is -1 without a program, or when the name is unknown or was dropped by the linker
    // as unused. The glUniform calls silently ignore -1, so a misspelt name shows no error.
    return m_state->program ? m_state->gl->glGetUniformLocation(m_state->program, name) : -1;
}

void CGLDevice::SetUniform(const char* name, const std::array<float, 16>& matrix)
{
    // Not transposed: the 16 floats are read column by column, the first four being the first
    // column. Values go to the program in use and stay with it, so UseProgram comes before
    // SetUniform.
    m_state->gl->glUniformMatrix4fv(UniformLocation(name), 1, GL_FALSE, matrix.data());
}

void CGLDevice::SetUniform(const char* name, const std::array<float, 9>& matrix)
{
    m_state->gl->glUniformMatrix3fv(UniformLocation(name), 1, GL_FALSE, matrix.data());
}

void CGLDevice::SetUniform(const char* name, const std::array<float, 3>& vector)
{
    m_state->gl->glUniform3fv(UniformLocation(name), 1, vector.data());
}

void CGLDevice::SetUniform(const char* name, const std::array<float, 4>& vector)
{
    m_state->gl->glUniform4fv(UniformLocation(name), 1, vector.data());
}

void CGLDevice::SetUniform(const char* name, float value)
{
    m_state->gl->glUniform1f(UniformLocation(name), value);
}

void CGLDevice::SetUniform(const char* name, int value)
{
    // Serves samplers too, whose value is a texture unit: 0 for a texture bound through
    // BindTexture.
    m_state->gl->glUniform1i(UniformLocation(name), value);
}

void CGLDevice::Draw(const CGLBuffer& buffer, const GLVertexLayout& layout, GLPrimitive primitive, int first, int count)
{
    if (!m_state->program || !buffer.IsValid())
        return;
    QOpenGLFunctions_3_3_Core* gl = m_state->gl;
    gl->glBindVertexArray(m_state->vertexArray);
    // glVertexAttribPointer ties each attribute to the buffer bound at that moment, so the binding
    // has to come before the loop.
    gl->glBindBuffer(GL_ARRAY_BUFFER, buffer.m_name);
    for (const GLAttribute& attribute : layout.attributes) {
        // With a buffer bound, OpenGL reads this pointer argument as a byte offset into it, not as
        // an address.
        const auto* offset = reinterpret_cast<const void*>(attribute.offset);
        gl->glEnableVertexAttribArray(attribute.location);
        // Here GL_BGRA stands in place of the component count and requires normalized bytes: 255
        // reaches the shader as 1.0, with the channels put in red, green, blue, alpha order.
        if (attribute.type == GLAttribute::Type::Bgra8)
            gl->glVertexAttribPointer(attribute.location, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, GLsizei(layout.stride), offset);
        else
            gl->glVertexAttribPointer(attribute.location, attribute.components, GL_FLOAT, GL_FALSE, GLsizei(layout.stride),
                                      offset);
    }
    // Both first and count are in vertices, not primitives: 6 draws two triangles as a
    // TriangleList but four as a TriangleStrip.
    gl->glDrawArrays(PrimitiveMode(primitive), first, count);
    // The vertex array is shared, so an attribute left enabled would still be read from this
    // buffer when a later layout does not use it.
    for (const GLAttribute& attribute : layout.attributes)
        gl->glDisableVertexAttribArray(attribute.location);
}

CBitmap CGLDevice::ReadPixels(int width, int height)
{
    QOpenGLFunctions_3_3_Core* gl = m_state->gl;
    std::vector<uint32_t> rows(size_t(width) * size_t(height));
    gl->glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // Reads from the lower left corner of the framebuffer bound for reading, so the frame must be
    // drawn and the context current.
    gl->glReadPixels(0, 0, width, height, GL_BGRA, GL_UNSIGNED_BYTE, rows.data());
    // OpenGL's rows run bottom up; the screen shows no alpha.
    std::vector<uint32_t> pixels(rows.size());
    for (int y = 0; y < height; ++y) {
        const uint32_t* from = &rows[size_t(height - 1 - y) * size_t(width)];
        uint32_t* to = &pixels[size_t(y) * size_t(width)];
        // Sets alpha to 255 whatever the framebuffer holds: 0x00336699 becomes 0xFF336699.
        for (int x = 0; x < width; ++x)
            to[x] = from[x] | 0xFF000000u;
    }
    return CBitmap::FromArgb(width, height, pixels.data());
}
