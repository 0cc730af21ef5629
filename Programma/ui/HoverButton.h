#pragma once

#include "platform/gui/CBitmap.h"
#include "platform/widgets/Button.h"

// A picture button from a bitmap of three frames side by side: the first
// at rest, the second while pressed, the third under the pointer (or while
// highlighted). Without its bitmap it draws nothing of its own.
class CHoverButton : public CButton {
public:
    // Takes the bitmap the program carries under the id and makes the button
    // one frame wide where it stands; false when there is no such bitmap.
    bool LoadBitmaps(UINT bitmapId);
    void SetHighlight(bool highlight);

protected:
    void OnPaint() override;

private:
    CBitmap m_bitmap;
    int m_frameWidth = 0;
    bool m_highlight = false;
};
