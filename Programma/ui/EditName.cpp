/*
 * Typed NUL, refused characters and codes from 128 up beep instead of reaching the edit.
 */
#include "ui/EditName.h"

#include "platform/widgets/MessageBeep.h"

#include <cstring>

void CEditName::OnChar(UINT ch)
{
    if (ch >= 128 || std::strchr(kRefused, int(ch)))
        MessageBeep();
    else
        CEdit::OnChar(ch);
}
