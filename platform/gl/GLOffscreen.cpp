/*
 * Draws a renderer's frames without a window, into a framebuffer of fixed size, and hands them
 * back as bitmaps. The constructor runs Impl::Start, which brings up the context, the device and
 * the framebuffer before the renderer is first called. The framebuffer pointer doubles as the sign
 * of success: IsValid tests it, and Render and the destructor do no drawing or releasing without
 * it.
 */
#include "platform/gl/GLOffscreen.h"

#include "platform/gui/MemoryDC.h"

#include "platform/gl/GLDevice.h"
#include "platform/gl/GLDeviceState.h"
#include "platform/gui/GuiApplication.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>

struct CGLOffscreen::Impl {
    IGLRenderer& renderer;
    int width;
    int height;
    QOffscreenSurface surface;
    QOpenGLContext context;
    std::unique_ptr<QOpenGLFramebufferObject> framebuffer;
    CGLDevice device;
    CString error;

    Impl(IGLRenderer& renderer, int width, int height) : renderer(renderer), width(width), height(height) {}

    bool Start()
    {
        context.setFormat(DeviceSurfaceFormat());
        surface.setFormat(DeviceSurfaceFormat());
        surface.create();
        // The device loads its functions from the current context, so this must succeed before
        // device.Start.
        if (!context.create() || !context.makeCurrent(&surface)) {
            error = "No OpenGL context could be started on this display";
            return false;
        }
        if (!device.Start(error))
            return false;
        if (width <= 0 || height <= 0) {
            error = CString::Formatted("A framebuffer of %d x %d pixels cannot be made", width, height);
            return false;
        }
        framebuffer = std::make_unique<QOpenGLFramebufferObject>(width, height,
                                                                 QOpenGLFramebufferObject::CombinedDepthStencil);
        // A framebuffer object can exist and still be unusable, so both checks come before the
        // renderer makes any resources.
        if (!framebuffer->isValid() || !framebuffer->bind()) {
            error = CString::Formatted("A framebuffer of %d x %d pixels cannot be made", width, height);
            return false;
        }
        context.functions()->glViewport(0, 0, width, height);
        renderer.Initialize(device);
        renderer.Resize(device, width, height);
        return true;
    }
};

CGLOffscreen::CGLOffscreen(IGLRenderer& renderer, int width, int height)
    : m_impl(std::make_unique<Impl>(renderer, width, height))
{
    EnsureGuiApplication();
    if (!m_impl->Start()) {
        // Start may fail after the framebuffer was made, for example when it does not bind.
        // Dropping it makes IsValid false, so the destructor will not release a renderer that was
        // never initialised.
        m_impl->framebuffer.reset();
        m_impl->device.Stop();
    }
}

CGLOffscreen::~CGLOffscreen()
{
    if (!IsValid())
        return;
    // Another context may have become current since the last frame. The renderer's resources go
    // first, then the framebuffer, then the device, all while this context can still free them.
    m_impl->context.makeCurrent(&m_impl->surface);
    m_impl->renderer.Release(m_impl->device);
    m_impl->framebuffer.reset();
    m_impl->device.Stop();
    m_impl->context.doneCurrent();
}

bool CGLOffscreen::IsValid() const
{
    return m_impl->framebuffer != nullptr;
}

const CString& CGLOffscreen::GetError() const
{
    return m_impl->error;
}

CBitmap CGLOffscreen::Render()
{
    if (!IsValid() || !m_impl->context.makeCurrent(&m_impl->surface))
        return CBitmap();
    m_impl->framebuffer->bind();
    m_impl->context.functions()->glViewport(0, 0, m_impl->width, m_impl->height);
    m_impl->renderer.Paint(m_impl->device);
    CBitmap frame = m_impl->device.ReadPixels(m_impl->width, m_impl->height);
    CMemoryDC dc(frame);
    // The overlay goes onto the bitmap read back, not into the framebuffer, so the next frame does
    // not start with it.
    m_impl->renderer.PaintOver(dc);
    return frame;
}
