#pragma once

#include "platform/ColorRef.h"
#include "platform/widgets/Static.h"

// A static text drawn in its own font, colour and alignment, word-wrapped,
// over its own background (or the button face).
class CFontLabel : public CStatic {
public:
    // Style flags of SetFontSpec.
    enum : int { kBold = 1, kItalic = 2, kUnderline = 4, kStrikeOut = 8, kAntialiased = 0x10, kCentre = 0x20,
                 kRight = 0x80 };

    // The flags only switch styles on; the alignment is set anew each time.
    void SetFontSpec(const CString& face, int height, COLORREF textColor, int flags);
    void SetBackground(COLORREF color);
    // Takes the label over from its dialog, with clicks notified.
    bool SubclassWindow(CWnd& window);

protected:
    void OnPaint() override;

private:
    CString m_face = "MS Sans Serif";
    int m_height = 8;
    COLORREF m_textColor = 0;
    bool m_bold = false;
    bool m_italic = false;
    bool m_underline = false;
    bool m_strikeOut = false;
    bool m_antialiased = false;
    int m_alignFlags = 0;
    COLORREF m_background = 0;
    bool m_hasBackground = false;
};
