/*
 * Checks typed characters against kRefused; strchr also matches the closing null, so code 0 beeps
 * too.
 */
#include "ui/EditFileName.h"

#include "platform/widgets/WinApp.h"

#include <cstring>

void CEditFileName::OnChar(UINT ch)
{
    if (ch >= 128 || std::strchr(kRefused, int(ch)))
        PlayWarningBeep();
    else
        CEdit::OnChar(ch);
}
