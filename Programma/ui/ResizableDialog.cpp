/*
 * Spreads a dialog's growth over its anchored controls: the client size at start-up is the base,
 * and each resize recomputes a control from its recorded rectangle, so rounding does not add up.
 */
#include "ui/ResizableDialog.h"

#include "ui/WindowHelpers.h"

#include <algorithm>

bool CResizableDialog::OnInitDialog()
{
    const bool result = CContextDialog::OnInitDialog();
    CRect client;
    GetClientRect(client);
    m_startSize = CSize{client.Width(), client.Height()};
    AllowResize();
    return result;
}

void CResizableDialog::AddAnchor(UINT id, Anchor topLeft, Anchor bottomRight)
{
    const CRect start = ChildRectInClient(*this, id);
    if (!GetDlgItem(id))
        return;
    m_placed.push_back({id, start, topLeft, bottomRight});
}

void CResizableDialog::OnSize(UINT type, int cx, int cy)
{
    CContextDialog::OnSize(type, cx, cy);
    if (m_startSize.cx <= 0 || m_startSize.cy <= 0)
        return;
    const int dx = std::max(0, cx - m_startSize.cx);
    const int dy = std::max(0, cy - m_startSize.cy);
    for (const Placed& placed : m_placed) {
        CWnd* control = GetDlgItem(placed.id);
        if (!control)
            continue;
        // With 100 pixels of extra width, a left anchor of 50 and a right anchor of 100 move the
        // edges by 50 and 100, so the control widens by 50.
        const CRect& r = placed.start;
        control->MoveWindow(CRect{r.left + dx * placed.topLeft.x / 100, r.top + dy * placed.topLeft.y / 100,
                                  r.right + dx * placed.bottomRight.x / 100,
                                  r.bottom + dy * placed.bottomRight.y / 100});
    }
}
