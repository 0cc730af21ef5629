/*
 * Paints a static text from settings that are kept until the next paint. The setters store values
 * and invalidate; OnPaint then fills the background, builds the font from the stored styles and
 * hands the window text to DrawLabelText. Because the font is made afresh at each paint, no setter
 * has a font to rebuild.
 */
#include "ui/FontLabel.h"

#include "ui/LabelFont.h"
#include "ui/LabelText.h"
#include "platform/widgets/PaintDC.h"
#include "platform/widgets/SystemColors.h"

namespace {

constexpr uint8_t kAntialiasedQuality = 4;

}  // namespace

void CFontLabel::SetFontSpec(const CString& face, int height, COLORREF textColor, int flags)
{
    m_face = face;
    m_height = height;
    m_textColor = textColor;
    // Styles accumulate: a call with kBold followed by one with kItalic gives bold italic, and
    // passing 0 later removes neither. The alignment is replaced, so that same 0 returns the text
    // to the left.
    m_bold = m_bold || (flags & kBold);
    m_italic = m_italic || (flags & kItalic);
    m_underline = m_underline || (flags & kUnderline);
    m_strikeOut = m_strikeOut || (flags & kStrikeOut);
    m_antialiased = m_antialiased || (flags & kAntialiased);
    m_alignFlags = flags & (kCentre | kRight);
    Invalidate();
}

void CFontLabel::SetBackground(COLORREF color)
{
    m_background = color;
    m_hasBackground = true;
    Invalidate();
}

bool CFontLabel::SubclassWindow(CWnd& window)
{
    if (!CStatic::SubclassWindow(window))
        return false;
    SetNotify(true);
    return true;
}

void CFontLabel::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(client);
    // The background is filled before the font is made, so a label without a usable font still
    // shows a clean blank area.
    dc.FillSolidRect(client, m_hasBackground ? m_background : GetSysColor(COLOR_BTNFACE));
    LOGFONT description;
    description.lfHeight = m_height;
    description.lfWeight = m_bold ? FW_HEAVY : FW_NORMAL;
    description.lfItalic = m_italic;
    description.lfUnderline = m_underline;
    description.lfStrikeOut = m_strikeOut;
    description.lfQuality = m_antialiased ? kAntialiasedQuality : 0;
    SetFaceName(description, m_face);
    CFont font;
    // Without any font nothing can be written; painting never stops to ask.
    if (!MakeLabelFont(description, font))
        return;
    dc.SelectObject(font);
    dc.SetTextColor(m_textColor);
    dc.SetBkMode(TRANSPARENT);
    // Centre wins when both alignment flags are set.
    const LabelAlign align = (m_alignFlags & kCentre) ? LabelAlign::centre
                             : (m_alignFlags & kRight) ? LabelAlign::right
                                                       : LabelAlign::left;
    DrawLabelText(dc, GetWindowText(), client, align);
}
