#pragma once

#include "platform/widgets/Wnd.h"

// A static text of a dialog or made in code.
class CStatic : public CWnd {
public:
    bool Create(const char* text, CWnd* parent, UINT id, const CRect& rect);
    // Clicks on the text reach the dialog as commands of its id.
    void SetNotify(bool notify);
    bool GetNotify() const;
};
