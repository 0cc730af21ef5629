#pragma once

#include "platform/widgets/Wnd.h"

// A push button, check box or radio button.
class CButton : public CWnd {
public:
    // 0 unchecked, 1 checked.
    int GetCheck() const;
    void SetCheck(int check);
};
