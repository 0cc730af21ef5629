#include "ui/ColorCtrl.h"

#include "platform/widgets/WindowColors.h"
#include "platform/widgets/Wnd.h"

COLORREF CColorCtrl::SetBackType(int kind)
{
    m_kind = kind;
    ApplyColors();
    return GetBackColor();
}

COLORREF CColorCtrl::GetBackColor() const
{
    switch (m_kind) {
    case 1: return 0xC0FFFF;
    case 2: return 0xDCFFDC;
    case 3: return 0xFFFFC0;
    case 4: return 0xFFEBEB;
    default: return 0xFFFFFF;
    }
}

COLORREF CColorCtrl::GetTextColor() const { return m_alert ? 0x0000FF : 0x000000; }

void CColorCtrl::SetAlertText(bool on)
{
    m_alert = on;
    ApplyColors();
    ColoredWindow().UpdateWindow();
}

void CColorCtrl::ApplyColors()
{
    CWnd& window = ColoredWindow();
    if (m_kind == 0)
        ResetWindowColors(window);
    else
        SetWindowColors(window, GetBackColor(), GetTextColor());
}
