/*
 * Ties three strings to three dialog controls in one call, through whichever exchange pDX stands
 * for.
 */
#include "ui/InputPrompts.h"

#include "platform/widgets/DataExchange.h"

void ExchangePrompts(CDataExchange* pDX, const PromptIds& ids, CString& first, CString& second, CString& third)
{
    DDX_Text(pDX, ids.first, first);
    DDX_Text(pDX, ids.second, second);
    DDX_Text(pDX, ids.third, third);
}
