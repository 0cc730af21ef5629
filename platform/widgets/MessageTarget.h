#pragma once

#include "platform/widgets/Wnd.h"

#include <cstdint>

using WPARAM = uintptr_t;
using LPARAM = intptr_t;

enum : UINT { WM_USER = 0x0400, WM_APP = 0x8000 };

// A window that hears the private messages its child controls send it, at
// once and on the sender's stack.
class CMessageTarget {
public:
    virtual void OnChildMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;

protected:
    ~CMessageTarget() = default;
};

// Sends the message to the control's parent window; false when the parent
// hears no messages.
bool SendToParent(const CWnd& control, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
