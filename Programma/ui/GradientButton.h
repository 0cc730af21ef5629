#pragma once

#include "platform/ColorRef.h"
#include "platform/widgets/Button.h"

class CDC;

// A button drawn with a bitmap (its key colour transparent) and a caption,
// as a push button or a check button that toggles when the left button is
// released over it. A bitmap the program does not carry leaves the caption
// alone.
class CGradientButton : public CButton {
public:
    enum : int { kPushStyle = 1, kCheckStyle = 7 };
    // 0 no caption, 1 caption beside the bitmap, 2 centred right of it,
    // 3 word-wrapped beside it.
    enum : int { kNoCaption = 0, kCaptionLeft = 1, kCaptionCentred = 2, kCaptionWrapped = 3 };

    // Loaded at every paint.
    void SetBitmap(UINT bitmapId, COLORREF transparentKey);
    // A style other than check clears the checked state.
    void SetButtonStyle(int style);
    // Other values are ignored.
    void SetLayout(int layout);
    // Check style only.
    void SetCheck(bool checked);
    bool GetCheck() const { return m_checked; }
    void SetTextColor(COLORREF color);
    COLORREF GetTextColor() const { return m_textColor; }

protected:
    void OnPaint() override;
    void OnLButtonUp(UINT flags, CPoint point) override;

private:
    // The caption in the area, moved down-right by the shift.
    void DrawCaption(CDC& dc, const CRect& area, int shift, COLORREF color) const;

    int m_style = kPushStyle;
    int m_layout = kCaptionCentred;
    COLORREF m_textColor = 0;
    UINT m_bitmapId = 0;
    COLORREF m_key = RgbColor(255, 0, 255);
    bool m_checked = false;
};
