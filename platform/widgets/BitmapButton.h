#pragma once

#include "platform/widgets/Button.h"

// A push button that shows a picture the program carries by id in place of
// its caption; the caption stays as its tip and its accessible name, and the
// picture greys while the button is disabled.
class CBitmapButton : public CButton {
public:
    // False, with the caption kept, when there is no such picture.
    bool LoadBitmaps(UINT bitmapId);
};
