#pragma once

class CDC;
class CGLDevice;

// What draws in an OpenGL window (CGLWnd) or off-screen framebuffer
// (CGLOffscreen). Every call comes with the context current. Buffers and
// programs made on the device belong to its context: drop them in Release,
// which comes before the context goes. A window may end its context and start
// a new one (moved into another top-level window): Initialize then comes again.
class IGLRenderer {
public:
    virtual ~IGLRenderer();

    virtual void Initialize(CGLDevice& device) = 0;
    // The size of the drawing area in pixels, after Initialize and on every change.
    virtual void Resize(CGLDevice& device, int width, int height) = 0;
    virtual void Paint(CGLDevice& device) = 0;
    // Texts and marks over the finished frame, on a 2D surface of its size
    // (pixels, top left origin); nothing by default.
    virtual void PaintOver(CDC& dc);
    virtual void Release(CGLDevice& device) = 0;
};
