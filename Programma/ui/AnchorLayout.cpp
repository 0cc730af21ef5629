#include "ui/AnchorLayout.h"

#include "ui/WindowHelpers.h"

#include "platform/widgets/Wnd.h"

void CAnchorLayout::Begin(const CWnd& window)
{
    CRect client;
    window.GetClientRect(client);
    m_client = CSize{client.Width(), client.Height()};
    m_items.clear();
}

bool CAnchorLayout::Add(const CWnd& window, UINT id, unsigned sides)
{
    const CRect place = ChildRectInClient(window, id);
    if (!window.GetDlgItem(id))
        return false;
    m_items.push_back({id, place, sides});
    return true;
}

void CAnchorLayout::Resize(CWnd& window, int width, int height) const
{
    const int dx = width - m_client.cx;
    const int dy = height - m_client.cy;
    for (const Item& item : m_items) {
        CWnd* control = window.GetDlgItem(item.id);
        if (!control)
            continue;
        CRect place = item.place;
        place.left += (item.sides & kLeftFollowsRight) ? dx : 0;
        place.right += (item.sides & kRightFollowsRight) ? dx : 0;
        place.top += (item.sides & kTopFollowsBottom) ? dy : 0;
        place.bottom += (item.sides & kBottomFollowsBottom) ? dy : 0;
        control->MoveWindow(place);
    }
}
