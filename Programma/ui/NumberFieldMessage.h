#pragma once

#include "platform/widgets/MessageTarget.h"

// What number fields and colour combos send their parent, at once: wParam
// 0, lParam the field (a CWnd*) that changed, took a typed key or keyboard
// step, or gained the focus; 0 when a decimal field or colour combo lost
// it. One change is often told several times: each is a request to read and
// check the values again.
constexpr UINT kNumberFieldChanged = WM_USER + 7;

inline void NotifyNumberFieldParent(const CWnd& field, CWnd* changed)
{
    SendToParent(field, kNumberFieldChanged, 0, reinterpret_cast<LPARAM>(changed));
}
