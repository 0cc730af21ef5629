#include "ui/GradientButton.h"

#include "ui/LabelText.h"
#include "platform/gui/MemoryDC.h"
#include "platform/widgets/ButtonFace.h"
#include "platform/widgets/PaintDC.h"
#include "platform/widgets/ResourceBitmap.h"
#include "platform/widgets/SystemColors.h"

namespace {

constexpr int kBitmapLeft = 5;

}  // namespace

void CGradientButton::SetBitmap(UINT bitmapId, COLORREF transparentKey)
{
    m_bitmapId = bitmapId;
    m_key = transparentKey;
    Invalidate();
}

void CGradientButton::SetButtonStyle(int style)
{
    m_style = style;
    if (m_style != kCheckStyle)
        m_checked = false;
    Invalidate();
}

void CGradientButton::SetLayout(int layout)
{
    if (layout < kNoCaption || layout > kCaptionWrapped)
        return;
    m_layout = layout;
    Invalidate();
}

void CGradientButton::SetCheck(bool checked)
{
    if (m_style != kCheckStyle)
        return;
    m_checked = checked;
    Invalidate();
}

void CGradientButton::SetTextColor(COLORREF color)
{
    m_textColor = color;
    Invalidate();
}

void CGradientButton::OnLButtonUp(UINT flags, CPoint point)
{
    CRect client;
    GetClientRect(client);
    if (m_style == kCheckStyle && GetButtonState(*this).pushed && client.PtInRect(point))
        m_checked = !m_checked;
    CButton::OnLButtonUp(flags, point);
    Invalidate();
}

void CGradientButton::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(client);
    const CButtonState state = GetButtonState(*this);
    DrawButtonFrame(dc, client, state.pushed || m_checked);
    const int shift = state.pushed ? 1 : 0;
    CBitmap bitmap = m_bitmapId != 0 ? LoadResourceBitmap(m_bitmapId) : CBitmap();
    int textLeft = client.left + kBitmapLeft;
    if (!bitmap.IsEmpty()) {
        const int x = m_layout == kNoCaption ? (client.Width() - bitmap.GetWidth()) / 2 : client.left + kBitmapLeft;
        const int y = (client.Height() - bitmap.GetHeight()) / 2;
        CMemoryDC source(bitmap);
        dc.TransparentBlt(x + shift, y + shift, bitmap.GetWidth(), bitmap.GetHeight(), &source, 0, 0,
                          bitmap.GetWidth(), bitmap.GetHeight(), m_key);
        textLeft = x + bitmap.GetWidth() + kBitmapLeft;
    }
    if (m_layout == kNoCaption)
        return;
    LOGFONT description;
    description.lfWeight = m_checked ? FW_HEAVY : FW_NORMAL;
    dc.SelectObject(CFont(description));
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(state.enabled ? m_textColor : GetSysColor(COLOR_GRAYTEXT));
    const CString caption = GetWindowText();
    if (m_layout == kCaptionWrapped) {
        DrawLabelText(dc, caption, CRect{textLeft + shift, client.top + shift, client.right, client.bottom},
                      LabelAlign::left);
        return;
    }
    const int end = caption.Find('\n');
    const CString line = end < 0 ? caption : caption.Left(end);
    const CSize extent = dc.GetTextExtent(line.c_str(), line.GetLength());
    const int room = client.right - textLeft;
    const int x = m_layout == kCaptionCentred && extent.cx < room ? textLeft + (room - extent.cx) / 2 : textLeft;
    const int saved = dc.SaveDC();
    dc.IntersectClipRect(textLeft, client.top, client.right, client.bottom);
    dc.TextOut(x + shift, (client.Height() - extent.cy) / 2 + shift, line.c_str(), line.GetLength());
    dc.RestoreDC(saved);
}
