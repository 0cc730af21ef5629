#pragma once

#include "platform/widgets/MessageTarget.h"

// The message an up-down control sends its parent at each step of an arrow:
// wParam the control's id, lParam the step, -1 for the up arrow and +1 for
// the down arrow (as a control of the default range counts them).
enum : UINT { WM_NOTIFY = 0x004E };

// An up-down control: two arrows beside a field, repeating while held. It
// holds no value; the parent steps the field it belongs to.
class CSpinButtonCtrl : public CWnd {
public:
    bool Create(CWnd* parent, UINT id, const CRect& rect);
};
