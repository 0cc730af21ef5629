#pragma once

#include "platform/widgets/Wnd.h"

#include <memory>

// Full-screen mode of a child window: the child becomes a frameless window of
// its own over the whole screen, and its siblings are hidden. Its top-level
// window keeps its place, frame and caption and is never hidden, so that a
// modal dialog stays in its run. Leave puts the child back in its place and
// shows only the siblings that were shown.
class CFullScreenChild {
public:
    CFullScreenChild();
    ~CFullScreenChild();
    CFullScreenChild(const CFullScreenChild&) = delete;
    CFullScreenChild& operator=(const CFullScreenChild&) = delete;

    // False when the child has no window or no parent, or the mode is on already.
    bool Enter(CWnd& child);
    // False when the mode was off.
    bool Leave();
    bool IsOn() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};
