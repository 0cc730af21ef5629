#pragma once

#include "platform/gui/CBitmap.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/ToolTipCtrl.h"

// A picture button from a bitmap of three frames side by side: the first
// at rest, the second while pressed, the third under the pointer (or while
// highlighted), with a tip while the pointer rests on it. Without its bitmap
// it draws nothing of its own.
class CHoverButton : public CButton {
public:
    // Takes the bitmap the program carries under the id and makes the button
    // one frame wide where it stands; false when there is no such bitmap.
    bool LoadBitmaps(UINT bitmapId);
    void SetHighlight(bool highlight);
    // The tip over the button; an inactive tip is not shown.
    void SetToolTipText(const char* text, bool activate = true);

protected:
    void OnPaint() override;

private:
    CBitmap m_bitmap;
    int m_frameWidth = 0;
    bool m_highlight = false;
    CToolTipCtrl m_toolTip;
};
