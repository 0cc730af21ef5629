#pragma once

#include "platform/CString.h"

class CDataExchange;

// The three prompt lines the input dialogs share, by their ids in the
// dialog's template.
struct PromptIds {
    unsigned first;
    unsigned second;
    unsigned third;
};

void ExchangePrompts(CDataExchange* pDX, const PromptIds& ids, CString& first, CString& second, CString& third);
