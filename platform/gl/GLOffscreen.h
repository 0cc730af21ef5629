#pragma once

#include "platform/CString.h"
#include "platform/gl/GLRenderer.h"
#include "platform/gui/CBitmap.h"

#include <memory>

// An OpenGL context of its own drawing into a framebuffer with a depth buffer,
// for tests and for saving a picture of a view. The renderer, which must
// outlive it, is initialised here and released when it goes.
class CGLOffscreen {
public:
    CGLOffscreen(IGLRenderer& renderer, int width, int height);
    ~CGLOffscreen();
    CGLOffscreen(const CGLOffscreen&) = delete;
    CGLOffscreen& operator=(const CGLOffscreen&) = delete;

    // False, with the reason, when no OpenGL 3.3 context or framebuffer could
    // be had; the renderer is then never called.
    bool IsValid() const;
    const CString& GetError() const;
    // Draws a frame and reads it back, opaque, rows top down; empty when not valid.
    CBitmap Render();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
