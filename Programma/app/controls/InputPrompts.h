#pragma once

#include "platform/CString.h"

class CDataExchange;

// The three prompt lines and the Cancel button the input dialogs share.
constexpr unsigned kPromptIds[3] = {1446, 1445, 1443};
constexpr unsigned kInputField = 1444;

void ExchangePrompts(CDataExchange* pDX, CString& first, CString& second, CString& third);
