/*
 * Ties three caller-owned strings to the shared prompt controls, in the order of kPromptIds.
 */
#include "app/controls/InputPrompts.h"

#include "platform/widgets/DataExchange.h"

void ExchangePrompts(CDataExchange* pDX, CString& first, CString& second, CString& third)
{
    DDX_Text(pDX, kPromptIds[0], first);
    DDX_Text(pDX, kPromptIds[1], second);
    DDX_Text(pDX, kPromptIds[2], third);
}
