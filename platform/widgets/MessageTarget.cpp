/*
 * Hands a control's message to its direct parent when that parent is also a CMessageTarget.
 */
#include "platform/widgets/MessageTarget.h"

bool SendToParent(const CWnd& control, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* target = dynamic_cast<CMessageTarget*>(control.GetParent());
    if (!target)
        return false;
    target->OnChildMessage(message, wParam, lParam);
    return true;
}
