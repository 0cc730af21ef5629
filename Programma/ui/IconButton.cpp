/*
 * Paints a button with an icon, a caption or both, in a raised or a flat look. SubclassWindow
 * attaches it to an existing window and starts the hover tracking that the flat look depends on.
 * OnPaint turns the button's state into a few flags, draws the frame, then the icon, then the
 * caption in the space that remains, and last the focus mark. IconLeft serves both the icon and
 * the caption's left edge, so the two stay in step.
 */
#include "ui/IconButton.h"

#include "platform/gui/CBrush.h"
#include "platform/gui/CPen.h"
#include "platform/gui/MemoryDC.h"
#include "platform/widgets/ButtonFace.h"
#include "platform/widgets/PaintDC.h"
#include "platform/widgets/ResourceBitmap.h"
#include "platform/widgets/SystemColors.h"

#include <algorithm>

namespace {

constexpr int kImageMargin = 3;
constexpr int kFocusInset = 3;
constexpr int kMinIconLeft = 2;
constexpr uint8_t kDisabledAlpha = 96;

void Frame(CDC& dc, const CRect& rect, COLORREF color, int32_t style = PS_SOLID)
{
    dc.SelectObject(CPen(style, 1, color));
    dc.SelectObject(CBrush());
    // The right and bottom of a rectangle lie just outside it, so a width of 20 from 0 puts the
    // right edge at 19. The first corner is repeated to close the outline.
    const CPoint corners[] = {{rect.left, rect.top},
                              {rect.right - 1, rect.top},
                              {rect.right - 1, rect.bottom - 1},
                              {rect.left, rect.bottom - 1},
                              {rect.left, rect.top}};
    dc.Polyline(corners, 5);
}

CRect Inset(const CRect& rect, int by) { return {rect.left + by, rect.top + by, rect.right - by, rect.bottom - by}; }

}  // namespace

bool CIconButton::SetIcon(UINT iconId, UINT inactiveIconId)
{
    return SetIcon(LoadResourceBitmap(iconId), inactiveIconId ? LoadResourceBitmap(inactiveIconId) : CBitmap());
}

bool CIconButton::SetIcon(const CBitmap& icon, const CBitmap& inactiveIcon)
{
    m_icon = icon;
    m_inactiveIcon = inactiveIcon;
    Invalidate();
    return !m_icon.IsEmpty();
}

void CIconButton::SetFlat(bool flat, bool repaint)
{
    m_flat = flat;
    // Without a repaint the new look appears at the next paint, which lets a caller change several
    // things first.
    if (repaint)
        Invalidate();
}

bool CIconButton::SubclassWindow(CWnd& window)
{
    if (!CButton::SubclassWindow(window))
        return false;
    m_toolTip.Create(*this);
    TrackHover(*this);
    return true;
}

void CIconButton::OnPaint()
{
    CPaintDC dc(this);
    CRect item;
    GetClientRect(item);
    const CButtonState state = GetButtonState(*this);
    // A checked check button looks pressed even while the mouse is up.
    const bool pressed = state.pushed || (state.checkable && state.checked);
    const bool hovered = m_flat && state.hovered && state.enabled;
    dc.FillSolidRect(item, GetSysColor(COLOR_BTNFACE));
    CRect face = item;
    // The black frame takes the outermost pixel, so the face shrinks by one to keep its own border
    // visible inside it.
    if (!m_flat && (state.focused || state.isDefault)) {
        Frame(dc, face, RgbColor(0, 0, 0));
        face = Inset(face, 1);
    }
    // A raised button always has a border, a plain shadow line when pressed. A flat one has it
    // only while pressed or hovered, and only if m_drawBorder allows.
    if (pressed && !m_flat)
        Frame(dc, face, GetSysColor(COLOR_BTNSHADOW));
    else if (!m_flat || ((pressed || hovered) && m_drawBorder))
        DrawButtonFrame(dc, face, pressed);
    // Only push buttons move their contents when pressed; check buttons keep them in place.
    const bool offset = state.pushed && !state.checkable;
    CRect captionArea = item;
    if (!m_icon.IsEmpty()) {
        DrawTheIcon(dc, item, offset, hovered || pressed);
        // The width is that of the main icon even when the inactive one is drawn, so hovering does
        // not move the caption.
        captionArea.left = IconLeft(dc, item, m_icon.GetWidth()) + m_icon.GetWidth() + kImageMargin;
    }
    if (!GetWindowText().IsEmpty())
        DrawTheText(dc, captionArea, offset, state.enabled);
    if (state.focused && !m_flat)
        Frame(dc, Inset(item, kFocusInset), RgbColor(0, 0, 0), PS_DOT);
}

int CIconButton::IconLeft(CDC& dc, const CRect& item, int iconWidth) const
{
    const CString caption = GetWindowText();
    if (caption.IsEmpty())
        return item.left + (item.Width() - iconWidth) / 2;
    const int captionWidth = dc.GetTextExtent(caption.c_str(), caption.GetLength()).cx;
    // The icon goes just left of where a centred caption would start: with width 100, caption 40
    // and icon 16, that is 30 + 3 - 16 = 17. With width 60 and caption 50 the sum is -8, and the
    // minimum of 2 keeps the icon inside the button.
    return std::max(kMinIconLeft, item.left + (item.Width() - captionWidth) / 2 + kImageMargin - iconWidth);
}

void CIconButton::DrawTheIcon(CDC& dc, const CRect& item, bool pressed, bool lit)
{
    // The inactive icon is shown while the button is neither hovered nor pressed; if there is
    // none, the main icon serves every state.
    const CBitmap& icon = !m_inactiveIcon.IsEmpty() && !lit ? m_inactiveIcon : m_icon;
    int left = IconLeft(dc, item, icon.GetWidth());
    int top = item.top + (item.Height() - icon.GetHeight()) / 2;
    if (pressed) {
        ++left;
        ++top;
    }
    CBitmap copy = icon;
    CMemoryDC source(copy);
    // The icon's own transparency is kept, and a disabled window scales it further to 96 of 255,
    // about 38 percent.
    dc.AlphaBlend(left, top, icon.GetWidth(), icon.GetHeight(), &source, 0, 0, icon.GetWidth(), icon.GetHeight(),
                  IsWindowEnabled() ? 255 : kDisabledAlpha, true);
}

void CIconButton::DrawTheText(CDC& dc, const CRect& area, bool pressed, bool enabled)
{
    const CString caption = GetWindowText();
    const CSize extent = dc.GetTextExtent(caption.c_str(), caption.GetLength());
    int x = area.left + (area.Width() - extent.cx) / 2;
    int y = area.top + (area.Height() - extent.cy) / 2;
    if (pressed) {
        ++x;
        ++y;
    }
    dc.SetBkMode(TRANSPARENT);
    if (!enabled) {
        // The highlight copy must come first, so that the shadow text drawn afterwards covers it
        // except along the lower right edges, which gives the engraved look.
        dc.SetTextColor(GetSysColor(COLOR_BTNHIGHLIGHT));
        dc.TextOut(x + 1, y + 1, caption.c_str(), caption.GetLength());
        dc.SetTextColor(GetSysColor(COLOR_BTNSHADOW));
    } else {
        dc.SetTextColor(GetSysColor(COLOR_BTNTEXT));
    }
    dc.TextOut(x, y, caption.c_str(), caption.GetLength());
}
