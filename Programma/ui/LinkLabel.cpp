/*
 * Paints a static text in its own colour and font over a plain background. The look can be set
 * before or after SubclassWindow attaches the label.
 */
#include "ui/LinkLabel.h"

#include "ui/LabelFont.h"
#include "ui/LabelText.h"
#include "platform/widgets/PaintDC.h"
#include "platform/widgets/SystemColors.h"

CLinkLabel::CLinkLabel() : m_textColor(GetSysColor(COLOR_WINDOWTEXT)), m_background(GetSysColor(COLOR_BTNFACE)) {}

void CLinkLabel::SetTextColor(COLORREF color)
{
    m_textColor = color;
    Invalidate();
    UpdateWindow();
}

void CLinkLabel::SetLinkFont(const LOGFONT& font)
{
    m_font = font;
    Invalidate();
}

void CLinkLabel::SetLinkCursor(CursorShape cursor)
{
    m_cursor = cursor;
    m_hasCursor = true;
    // Without a window the shape is only remembered; SubclassWindow applies it later.
    if (IsWindow())
        SetCursorShape(cursor);
}

bool CLinkLabel::SubclassWindow(CWnd& window)
{
    if (!CStatic::SubclassWindow(window))
        return false;
    SetNotify(true);
    if (m_hasCursor)
        SetCursorShape(m_cursor);
    return true;
}

void CLinkLabel::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(client);
    dc.FillSolidRect(client, m_background);
    CFont font;
    // The background is already filled, so a font that can't be made leaves an empty label, not
    // stale text.
    if (!MakeLabelFont(m_font, font))
        return;
    dc.SelectObject(font);
    dc.SetTextColor(m_textColor);
    dc.SetBkMode(TRANSPARENT);
    DrawLabelText(dc, GetWindowText(), client, LabelAlign::left);
}
