/*
 * Holds the surface format that contexts and surfaces ask for, and a trial run that tells whether
 * it can be had. CheckOpenGL starts a throwaway context with that format, reads what the driver
 * gave, and then also rules out Qt platforms that cannot show the result in a window.
 */
#include "platform/gl/GLSupport.h"

#include "platform/gl/GLDeviceState.h"
#include "platform/gui/GuiApplication.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>

QSurfaceFormat DeviceSurfaceFormat()
{
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setVersion(3, 3);
    format.setProfile(QSurfaceFormat::CoreProfile);
    format.setDepthBufferSize(24);
    format.setStencilBufferSize(8);
    return format;
}

namespace {

// Qt's platforms that draw windows in memory only: their OpenGL contexts, when
// they have any, cannot show an OpenGL window, whose first paint ends the program.
bool ShowsOpenGLWindows(const QString& platform)
{
    return platform != "offscreen" && platform != "minimal" && platform != "vnc" && platform != "linuxfb";
}

}  // namespace

bool CheckOpenGL(CString& found)
{
    EnsureGuiApplication();
    QOpenGLContext context;
    context.setFormat(DeviceSurfaceFormat());
    QOffscreenSurface surface;
    surface.setFormat(DeviceSurfaceFormat());
    surface.create();
    if (!context.create() || !context.makeCurrent(&surface)) {
        found = "no OpenGL on this display";
        return false;
    }
    // glGetString may return null, which must not reach a %s.
    const auto text = [&context](GLenum name) {
        const auto* chars = reinterpret_cast<const char*>(context.functions()->glGetString(name));
        return chars ? chars : "";
    };
    found = CString::Formatted("OpenGL %s (%s)", text(GL_VERSION), text(GL_RENDERER));
    // A format is only a request, and create() may succeed with less, so the context is asked what
    // it got. Pairs compare major version first: 4.0 passes although its minor is below 3, while
    // 3.2 fails.
    const QSurfaceFormat format = context.format();
    const bool usable = format.version() >= std::pair(3, 3) && format.profile() == QSurfaceFormat::CoreProfile;
    context.doneCurrent();
    const QString platform = QGuiApplication::platformName();
    // Only a usable context has its text replaced here. One that is too old keeps the driver's
    // version in `found`, which is then the reason for the refusal.
    if (usable && !ShowsOpenGLWindows(platform)) {
        found = CString::Formatted("no OpenGL windows on Qt's %s platform", platform.toUtf8().constData());
        return false;
    }
    return usable;
}
