#pragma once

// Inside platform/gl only: what the device and its resources share.

#include <QOpenGLFunctions_3_3_Core>
#include <QSurfaceFormat>

class QOpenGLContext;

struct GLDeviceState {
    QOpenGLContext* context = nullptr;
    QOpenGLFunctions_3_3_Core* gl = nullptr;
    GLuint vertexArray = 0;
    GLuint program = 0;   // in use; 0 while the one chosen is not valid

    // The functions, when the context is current, for freeing a resource.
    QOpenGLFunctions_3_3_Core* CurrentFunctions() const;
};

// What every context of the device asks for: OpenGL 3.3 core with a depth
// and a stencil buffer.
QSurfaceFormat DeviceSurfaceFormat();
