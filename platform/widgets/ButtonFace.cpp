/*
 * Gives self-drawn buttons what they paint from: a snapshot of the Qt widget's state, hover
 * repainting and a 3D frame two pixels deep. Nothing is kept between calls, so the state has to be
 * asked for at each paint, and the caller decides from it whether the frame is sunken.
 */
#include "platform/widgets/ButtonFace.h"

#include "platform/gui/CDC.h"
#include "platform/gui/CPen.h"
#include "platform/widgets/SystemColors.h"
#include "platform/widgets/Wnd.h"

#include <QAbstractButton>
#include <QPushButton>

CButtonState GetButtonState(const CWnd& button)
{
    CButtonState state;
    const QWidget* widget = button.GetWidget();
    // Without a widget the defaults stand: enabled, all else false.
    if (!widget)
        return state;
    const auto* push = qobject_cast<const QAbstractButton*>(widget);
    state.pushed = push && push->isDown();
    state.checkable = push && push->isCheckable();
    state.checked = push && push->isChecked();
    const auto* command = qobject_cast<const QPushButton*>(widget);
    state.isDefault = command && command->isDefault();
    state.hovered = widget->underMouse();
    state.focused = widget->hasFocus();
    state.enabled = widget->isEnabled();
    return state;
}

void TrackHover(CWnd& button)
{
    if (QWidget* widget = button.GetWidget())
        widget->setAttribute(Qt::WA_Hover);
}

namespace {

void Edge(CDC& dc, CPoint from, CPoint corner, CPoint to, COLORREF color)
{
    dc.SelectObject(CPen(PS_SOLID, 1, color));
    dc.MoveTo(from);
    dc.LineTo(corner);
    dc.LineTo(to);
}

}  // namespace

void DrawButtonFrame(CDC& dc, const CRect& rect, bool sunken)
{
    dc.FillSolidRect(rect, GetSysColor(COLOR_BTNFACE));
    // Right and bottom lie outside the rect: for 0,0 to 10,6, r is 9 and b is 5, the last column
    // and row to paint.
    const int r = rect.right - 1;
    const int b = rect.bottom - 1;
    // The names fit the raised frame. Sunken swaps outer with outer and inner with inner.
    const COLORREF outerLit = GetSysColor(sunken ? COLOR_3DDKSHADOW : COLOR_BTNHIGHLIGHT);
    const COLORREF innerLit = GetSysColor(sunken ? COLOR_BTNSHADOW : COLOR_3DLIGHT);
    const COLORREF outerDark = GetSysColor(sunken ? COLOR_BTNHIGHLIGHT : COLOR_3DDKSHADOW);
    const COLORREF innerDark = GetSysColor(sunken ? COLOR_3DLIGHT : COLOR_BTNSHADOW);
    Edge(dc, {rect.left, b}, {rect.left, rect.top}, {r + 1, rect.top}, outerLit);
    Edge(dc, {rect.left + 1, b - 1}, {rect.left + 1, rect.top + 1}, {r, rect.top + 1}, innerLit);
    // The dark lines come after the lit ones and so win the shared corners, (0,5) and (9,0) in a
    // rect of 0,0 to 10,6.
    Edge(dc, {rect.left, b}, {r, b}, {r, rect.top - 1}, outerDark);
    Edge(dc, {rect.left + 1, b - 1}, {r - 1, b - 1}, {r - 1, rect.top}, innerDark);
}
