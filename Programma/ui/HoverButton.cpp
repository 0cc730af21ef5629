/*
 * Shows one third of a wide bitmap according to the button's state. LoadBitmaps must succeed
 * before anything is drawn, as it sets the frame width, starts hover tracking and resizes the
 * button; OnPaint then copies the matching frame.
 */
#include "ui/HoverButton.h"

#include "platform/gui/MemoryDC.h"
#include "platform/widgets/ButtonFace.h"
#include "platform/widgets/PaintDC.h"
#include "platform/widgets/ResourceBitmap.h"

bool CHoverButton::LoadBitmaps(UINT bitmapId)
{
    m_bitmap = LoadResourceBitmap(bitmapId);
    // A bitmap 66 wide gives frames of 22; one narrower than 3 pixels gives 0 and is refused.
    m_frameWidth = m_bitmap.GetWidth() / 3;
    if (m_bitmap.IsEmpty() || m_frameWidth == 0)
        return false;
    TrackHover(*this);
    CRect rect;
    GetWindowRect(rect);
    CPoint topLeft{rect.left, rect.top};
    if (CWnd* parent = GetParent())
        parent->ScreenToClient(topLeft);
    MoveWindow(CRect{topLeft.x, topLeft.y, topLeft.x + m_frameWidth, topLeft.y + m_bitmap.GetHeight()});
    return true;
}

void CHoverButton::SetHighlight(bool highlight)
{
    m_highlight = highlight;
    Invalidate();
}

void CHoverButton::SetToolTipText(const char* text, bool activate)
{
    if (!m_toolTip.IsCreated() && !m_toolTip.Create(*this))
        return;
    // The tool is added once; later calls only change its text.
    if (m_toolTip.GetToolCount() == 0)
        m_toolTip.AddTool(text);
    m_toolTip.UpdateTipText(text);
    m_toolTip.Activate(activate);
}

void CHoverButton::OnPaint()
{
    CPaintDC dc(this);
    if (m_bitmap.IsEmpty() || m_frameWidth == 0)
        return;
    const CButtonState state = GetButtonState(*this);
    // Pressed wins over hovered and highlighted.
    const int frame = state.pushed ? 1 : state.hovered || m_highlight ? 2 : 0;
    CMemoryDC source(m_bitmap);
    dc.BitBlt(0, 0, m_frameWidth, m_bitmap.GetHeight(), &source, frame * m_frameWidth, 0, SRCCOPY);
}
