/*
 * Keeps a style record per tree item and draws the styled labels over the tree's own painting. The
 * records are keyed by item handle, so both ways of deleting items here drop the records before
 * the tree lets the items go.
 */
#include "ui/TreeCtrlEx.h"

#include "platform/gui/CDC.h"
#include "platform/widgets/SystemColors.h"

namespace {

// Labels are drawn this far right of their rectangle's edge.
constexpr int kLabelIndent = 2;

}  // namespace

void CTreeCtrlEx::SetItemBold(HTREEITEM item, bool bold) { SetItemState(item, bold ? UINT(TVIS_BOLD) : 0u, TVIS_BOLD); }

bool CTreeCtrlEx::GetItemBold(HTREEITEM item) const { return GetItemState(item, TVIS_BOLD) != 0; }

bool CTreeCtrlEx::SetItemStyle(HTREEITEM item, const CTreeItemStyle& style)
{
    CRect row;
    // The rectangle itself is not used; whether the call succeeds is the test for the item.
    if (!GetItemRect(item, row, false))
        return false;
    m_styles[item] = style;
    InvalidateItems();
    return true;
}

const CTreeItemStyle* CTreeCtrlEx::GetItemStyle(HTREEITEM item) const
{
    const auto it = m_styles.find(item);
    return it == m_styles.end() ? nullptr : &it->second;
}

void CTreeCtrlEx::ForgetStyles(HTREEITEM item)
{
    // Recurses through the children, so it must run while the tree still holds the item and its
    // links. A record left behind would style a later item that got the same handle.
    m_styles.erase(item);
    for (HTREEITEM child = GetChildItem(item); child != 0; child = GetNextSiblingItem(child))
        ForgetStyles(child);
}

bool CTreeCtrlEx::DeleteItem(HTREEITEM item)
{
    ForgetStyles(item);
    return CTreeCtrl::DeleteItem(item);
}

bool CTreeCtrlEx::DeleteAllItems()
{
    m_styles.clear();
    return CTreeCtrl::DeleteAllItems();
}

bool CTreeCtrlEx::KeepsHighlight(HTREEITEM item) const
{
    return GetItemState(item, TVIS_SELECTED) != 0 && HasFocus();
}

void CTreeCtrlEx::OnPaintOver(CDC& dc)
{
    if (m_styles.empty())
        return;
    // The visible count covers fully visible rows, so one more takes in a row cut off at the
    // bottom.
    const UINT count = GetVisibleCount() + 1;
    HTREEITEM item = GetFirstVisibleItem();
    for (UINT i = 0; i < count && item != 0; ++i, item = GetNextVisibleItem(item)) {
        const CTreeItemStyle* style = GetItemStyle(item);
        // A selected item loses its highlight to its style once the focus leaves the tree.
        if (style && !KeepsHighlight(item))
            DrawStyledLabel(dc, item, *style);
    }
}

void CTreeCtrlEx::DrawStyledLabel(CDC& dc, HTREEITEM item, const CTreeItemStyle& style) const
{
    CRect label;
    GetItemRect(item, label, true);
    LOGFONT font = style.font.lfFaceName[0] != '\0' ? style.font : GetControlFont();
    if (GetItemBold(item))
        font.lfWeight = FW_BOLD;
    // The tree has already drawn this label, so its text is wiped before the styled one goes on
    // top.
    dc.FillSolidRect(label, GetSysColor(COLOR_WINDOW));
    dc.SelectObject(CFont(font));
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(style.color == CLR_INVALID ? GetSysColor(COLOR_WINDOWTEXT) : style.color);
    const CString text = GetItemText(item);
    const CSize extent = dc.GetTextExtent(text.c_str(), text.GetLength());
    // Centres the text in height: a 20-pixel label with 14-pixel text starts 3 pixels down.
    dc.TextOut(label.left + kLabelIndent, label.top + (label.Height() - extent.cy) / 2, text.c_str(),
               text.GetLength());
}
