#pragma once

#include "platform/ColorRef.h"
#include "platform/gui/CFont.h"
#include "platform/widgets/Static.h"

// A static text with its own colour, font and cursor: the link of the About
// box. Clicks reach the dialog (notify on from the start).
class CLinkLabel : public CStatic {
public:
    CLinkLabel();

    // Repaints at once.
    void SetTextColor(COLORREF color);
    void SetLinkFont(const LOGFONT& font);
    void SetLinkCursor(CursorShape cursor);
    // Takes the label over from its dialog: notify on, the link cursor.
    bool SubclassWindow(CWnd& window);

protected:
    void OnPaint() override;

private:
    COLORREF m_textColor;
    COLORREF m_background;
    LOGFONT m_font;
    CursorShape m_cursor = CursorShape::Arrow;
    bool m_hasCursor = false;
};
