#pragma once

#include "platform/widgets/Wnd.h"

#include <memory>

// Full-screen mode of a child window: its top-level window covers the screen
// (keeping its frame, so that a modal dialog stays in its run), the child
// covers that and the child's siblings are hidden. Leave puts the places back and shows only the siblings that
// were shown.
class CFullScreenChild {
public:
    CFullScreenChild();
    ~CFullScreenChild();
    CFullScreenChild(const CFullScreenChild&) = delete;
    CFullScreenChild& operator=(const CFullScreenChild&) = delete;

    // False when the child has no window or the mode is on already.
    bool Enter(CWnd& child);
    // False when the mode was off.
    bool Leave();
    bool IsOn() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};
