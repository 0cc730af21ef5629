#pragma once

#include "platform/gl/GLRenderer.h"
#include "platform/widgets/Wnd.h"

// A window drawn with OpenGL by its renderer: the 3D views derive from it and
// keep the window layer's mouse, keyboard, size and timer handlers. It paints
// when shown, resized or invalidated (Invalidate, UpdateWindow).
class CGLWnd : public CWnd {
public:
    CGLWnd();
    // Releases the renderer when ReleaseRenderer has not.
    ~CGLWnd() override;

    // A child window, or a top-level one without parent. The renderer is used
    // until ReleaseRenderer or the window's end. False, with no window made,
    // when the display gives no OpenGL 3.3 (CheckOpenGL says what it gives):
    // Qt's window would end the program there.
    bool Create(CWnd* parent, UINT id, const CRect& rect, IGLRenderer& renderer, bool visible = true);
    // Releases the renderer now, its context current, and draws nothing more.
    // A window that is its own renderer, or owns it, calls it in its
    // destructor, while the renderer is still whole.
    void ReleaseRenderer();
};
