/*
 * Keeps the tree of items and turns it into rows. Layout walks the expanded items depth first into
 * m_laidOut, giving each a document y and window rectangles shifted by m_origin; hit tests, focus
 * steps and painting then read that list. Changes to the set of rows end in UpdateAndRedraw, which
 * lays out again, and RepositionEditors has to run after a layout for the editors to follow it.
 * m_laidOut and m_focused hold plain pointers to items owned by their parents, so deletion has to
 * drop both.
 */
#include "ui/PropertyTree.h"

#include "ui/PropertyTreeInfo.h"
#include "ui/PropertyTreeList.h"
#include "platform/gui/FontMatch.h"
#include "platform/gui/MemoryDC.h"

#include <algorithm>

namespace {

constexpr int kDividerGrip = 5;
constexpr int kFitMargin = 5;
constexpr int kRightKeep = 25;

struct TreeFonts {
    CFont normal;
    CFont bold;
};

// The menu-sized face the tree draws in: Tahoma where installed.
const TreeFonts& Fonts()
{
    // Built on the first call and shared by all trees afterwards. One description serves both
    // fonts, so the weight has to change between the two constructions.
    static const TreeFonts fonts = [] {
        LOGFONT description;
        description.lfHeight = -11;
        description.lfWeight = FW_NORMAL;
        SetFaceName(description, MatchFontFace("Tahoma", 0, false).family == "Tahoma" ? "Tahoma" : "MS Sans Serif");
        TreeFonts made;
        made.normal = CFont(description);
        description.lfWeight = FW_BOLD;
        made.bold = CFont(description);
        return made;
    }();
    return fonts;
}

bool IsBlank(const CString& text) { return text.view().find_first_not_of(' ') == std::string_view::npos; }

}  // namespace

CPropertyTree::CPropertyTree() = default;

CPropertyTree::~CPropertyTree()
{
    // The owner is a plain pointer and hears nothing from here on. Items go while m_list still
    // exists, because the list window is the parent of their editors.
    m_options &= ~UINT(kPropertyTreeNotify);
    DeleteChildren(m_root);
    m_info.reset();
    m_list.reset();
}

bool CPropertyTree::Create(CWnd* parent, UINT id, const CRect& rect, UINT options)
{
    if (IsWindow() || !CreateChild(parent, id, rect))
        return false;
    m_options = options;
    m_info = std::make_unique<CPropertyTreeInfo>(*this);
    m_info->CreateChild(this, 0xFFFF, CRect{}, (options & kPropertyTreeInfoPane) != 0);
    m_list = std::make_unique<CPropertyTreeList>(*this);
    m_list->Create(this, kListId, CRect{}, true);
    CRect client;
    GetClientRect(client);
    // Both children start with empty rectangles and get their places here, once m_list is set.
    ResizeChildren(client.Width(), client.Height());
    return true;
}

void CPropertyTree::OnDestroy()
{
    m_options &= ~UINT(kPropertyTreeNotify);
    DeleteChildren(m_root);
}

void CPropertyTree::SetNotifyWindow(bool on, CWnd* window)
{
    m_notify = window;
    m_options = on ? m_options | kPropertyTreeNotify : m_options & ~UINT(kPropertyTreeNotify);
    CRect client;
    GetClientRect(client);
    ResizeChildren(client.Width(), client.Height());
    UpdateAndRedraw();
}

void CPropertyTree::SetGreyMargin(bool on)
{
    m_options = on ? m_options | kPropertyTreeGreyMargin : m_options & ~UINT(kPropertyTreeGreyMargin);
    CRect client;
    GetClientRect(client);
    ResizeChildren(client.Width(), client.Height());
    UpdateAndRedraw();
}

void CPropertyTree::OnSize(UINT, int cx, int cy)
{
    ResizeChildren(cx, cy);
    Default();
}

void CPropertyTree::ResizeChildren(int width, int height)
{
    // m_list is null until Create has made it, so a size that arrives earlier is ignored.
    if (width <= 0 || height <= 0 || !m_list)
        return;
    const bool pane = (m_options & kPropertyTreeInfoPane) != 0;
    // With the pane, a height of 300 gives the list 0 to 250 and the pane 250 to 300; without it
    // the list takes all 300 and the pane is hidden at zero height.
    const int listHeight = pane ? height - kInfoHeight : height;
    m_list->MoveWithBars(CRect{0, 0, width, listHeight});
    m_info->MoveWindow(CRect{0, listHeight, width, height});
    m_info->ShowWindow(pane ? SW_SHOW : SW_HIDE);
    UpdateAndRedraw();
}

CWnd* CPropertyTree::GetListWindow() const { return m_list.get(); }

const CFont& CPropertyTree::GetNormalFont() { return Fonts().normal; }

const CFont& CPropertyTree::GetBoldFont() { return Fonts().bold; }

intptr_t CPropertyTree::Notify(int code, CPropertyItem* item)
{
    // Zero also means consent to the refusable codes, so a tree without a listening owner expands
    // and activates freely.
    if (!(m_options & kPropertyTreeNotify) || !IsWindow() || !m_notify || !m_notify->IsWindow())
        return 0;
    auto* owner = dynamic_cast<CPropertyTreeOwner*>(m_notify);
    if (!owner)
        return 0;
    return owner->OnPropertyTreeNotify(PropertyTreeNotify{this, GetDlgCtrlID(), code, item});
}

bool CPropertyTree::InsertOwned(std::unique_ptr<CPropertyItem> item, CPropertyItem* parent)
{
    if (!item)
        return false;
    CPropertyItem* into = parent ? parent : &m_root;
    CPropertyItem& inserted = *item;
    // The links are set before the notification, so the owner can already use the id, parent and
    // tree; the row gets its position only in the update that follows.
    inserted.m_id = ++m_nextId;
    inserted.m_parent = into;
    inserted.m_tree = this;
    into->m_children.push_back(std::move(item));
    Notify(kPropertyInserted, &inserted);
    UpdateAndRedraw();
    return true;
}

void CPropertyTree::DeleteChildren(CPropertyItem& item)
{
    for (const auto& child : item.m_children) {
        // The owner hears of a parent before its children, while the hooks run from the bottom up.
        // The vector is cleared after the loop, so siblings stay alive until each has had its
        // hooks.
        Notify(kPropertyDeleting, child.get());
        DeleteChildren(*child);
        if (m_focused == child.get())
            SetFocusedItem(nullptr);
        OnDeletingItem(*child);
        child->OnItemDestroy();
    }
    item.m_children.clear();
}

void CPropertyTree::DeleteItem(CPropertyItem* item)
{
    // Emptied first so that a lookup made from a notification finds no row that is being deleted;
    // the update at the end fills it again.
    m_laidOut.clear();
    Notify(kPropertyDeleting, item);
    CPropertyItem& target = item ? *item : m_root;
    // One update after the subtree went: the same rows as one per child.
    DeleteChildren(target);
    // The root is a member of the tree, not an element of a vector, so deleting everything stops
    // after its children.
    if (&target != &m_root && target.m_parent) {
        if (m_focused == &target)
            SetFocusedItem(nullptr);
        OnDeletingItem(target);
        target.OnItemDestroy();
        auto& siblings = target.m_parent->m_children;
        const auto it = std::find_if(siblings.begin(), siblings.end(),
                                     [&](const auto& child) { return child.get() == &target; });
        if (it != siblings.end())
            siblings.erase(it);
    }
    UpdateAndRedraw();
}

void CPropertyTree::RemoveAllItems()
{
    DeleteItem(nullptr);
    m_nextId = 1;
}

// Visits parents before children and leaves out the starting item. The visitor must not insert or
// delete items, as that would invalidate the loop over m_children.
template <class Visitor>
void CPropertyTree::VisitItems(CPropertyItem& item, Visitor&& visitor)
{
    for (const auto& child : item.m_children) {
        visitor(*child);
        VisitItems(*child, visitor);
    }
}

void CPropertyTree::ExpandAll()
{
    VisitItems(m_root, [](CPropertyItem& item) {
        // Setting the flag directly lets each item hear OnItemExpand once; Expand also tells the
        // items below, so deep rows would hear it again for each level above them.
        item.m_expanded = true;
        item.OnItemExpand(true);
    });
    UpdateAndRedraw();
}

void CPropertyTree::SelectAll(CPropertyItem* subtree, bool on)
{
    if (subtree)
        subtree->Select(on);
    VisitItems(subtree ? *subtree : m_root, [on](CPropertyItem& item) { item.Select(on); });
}

void CPropertyTree::SetFocusedItem(CPropertyItem* item)
{
    // Focusing the same item again sends no notification.
    if (m_focused == item)
        return;
    m_focused = item;
    Notify(kPropertyFocusChanged, item);
    Redraw();
}

void CPropertyTree::ItemCommitted(CPropertyItem& item)
{
    // The item's own hook runs before the owner is told, and the refresh comes last so that it
    // sees what the owner changed in its handler.
    item.OnItemCommit();
    Notify(kPropertyCommitted, &item);
    RefreshItems(&item);
}

void CPropertyTree::RefreshItems(CPropertyItem* item)
{
    CPropertyItem& from = item ? *item : m_root;
    if (item)
        item->OnItemRefresh();
    VisitItems(from, [](CPropertyItem& each) { each.OnItemRefresh(); });
    UpdateAndRedraw();
}

void CPropertyTree::RepositionEditors()
{
    VisitItems(m_root, [](CPropertyItem& item) { item.OnItemMove(); });
}

void CPropertyTree::UpdateAndRedraw()
{
    UpdateScrollBar();
    Redraw();
}

void CPropertyTree::Redraw()
{
    if (m_list)
        m_list->Invalidate();
    if (m_info)
        m_info->Invalidate();
}

void CPropertyTree::Layout()
{
    m_laidOut.clear();
    CRect client;
    if (m_list)
        m_list->GetClientRect(client);
    m_total = 0;
    // m_total doubles as the next free y: each category starts where the one before it ended.
    for (const auto& category : m_root.m_children)
        m_total += LayoutItem(*category, 0, m_total, client);
}

int CPropertyTree::LayoutItem(CPropertyItem& item, int indent, int y, const CRect& client)
{
    m_laidOut.push_back(&item);
    item.m_position = CPoint{indent, y};
    const int h = item.m_height;
    // Positions stay in document coordinates while rectangles follow the scrolling: y 210 at
    // origin 63 gives top 147.
    const int top = y - m_origin;
    // Ends one pixel short of the row, where the line under it is drawn.
    item.m_valueRect = CRect{m_columnWidth + kDividerGrip, top, client.right, top + h - 1};
    item.m_expandBox = item.HasChildren() ? CRect{4, top + 5, 13, top + 14} : CRect{};
    // Painting sets the extent again, so rows out of view keep an empty one.
    item.m_labelExtent = CRect{};
    int total = h;
    if (item.HasChildren() && item.m_expanded) {
        // Items directly under a category keep its indent; each deeper level moves 16 pixels
        // right.
        const int childIndent = item.IsCategory() ? indent : indent + kMarginWidth;
        for (const auto& child : item.m_children)
            total += LayoutItem(*child, childIndent, y + total, client);
    }
    item.m_subtreeHeight = total;
    return total;
}

void CPropertyTree::UpdateScrollBar()
{
    Layout();
    if (!m_list)
        return;
    CRect client;
    m_list->GetClientRect(client);
    // One pixel more than the view, so rows that fill it exactly (total 200, height 200, page 201)
    // need no scroll bar.
    const int page = client.Height() + 1;
    if (m_total > 0) {
        const auto fill = std::find_if(m_laidOut.begin(), m_laidOut.end(), [](const CPropertyItem* item) {
            return item->m_fillsRest && item->m_parent && item->m_parent->m_expanded;
        });
        if (fill != m_laidOut.end()) {
            // The filling row takes what the others leave. If they use 84 of a 200 pixel view, a
            // row without visible children gets 201 - 84 - 1 = 116 and the total is 200. If they
            // already need a whole page, its height stays.
            const int rest = m_total - (*fill)->m_subtreeHeight;
            if (rest < page) {
                (*fill)->m_height = page - rest - 1;
                Layout();
                m_total = client.Height();
            }
        }
    }
    if (m_total < page)
        m_origin = 0;
    m_list->ShowScrollBar(SB_VERTICAL, m_total >= page);
    m_list->SetScrollInfo(SB_VERTICAL, m_total, page, m_origin);
    // The origin may just have been reset and the bar may have changed the client width, so this
    // lays the rows out once more and clamps the column again.
    SetColumnWidth(m_columnWidth);
}

void CPropertyTree::ScrollTo(int origin)
{
    CRect client;
    if (m_list)
        m_list->GetClientRect(client);
    const int page = client.Height() + 1;
    // The inner limit is negative when the rows are shorter than a page, and max brings it back to
    // 0. With 500 pixels of rows and a view of 200, the furthest origin is 299.
    m_origin = std::max(0, std::min(origin, m_total - page));
    if (m_list)
        m_list->SetScrollPos(SB_VERTICAL, m_origin);
    // The rectangles depend on the origin, so the layout has to run before the editors move to
    // them.
    Layout();
    RepositionEditors();
    Redraw();
}

void CPropertyTree::SetColumnWidth(int width)
{
    CRect client;
    if (m_list)
        m_list->GetClientRect(client);
    // Keeps 16 pixels on either side: in a list 200 wide, 5 becomes 16 and 190 becomes 184. An
    // empty client skips the right limit, which would be negative.
    if (!client.IsRectEmpty() && std::max(width, kMarginWidth) >= client.Width() - kMarginWidth)
        m_columnWidth = client.Width() - kMarginWidth;
    else
        m_columnWidth = std::max(width, kMarginWidth);
    Layout();
    Redraw();
}

bool CPropertyTree::IsLaidOut(const CPropertyItem* item) const
{
    return std::find(m_laidOut.begin(), m_laidOut.end(), item) != m_laidOut.end();
}

CPropertyItem* CPropertyTree::FindItemAt(int y) const
{
    // Rows are stored top to bottom, which the binary search needs. With rows at 0, 21 and 42, y
    // 21 finds 42 as the first beyond it and steps back to 21; the height test rejects points
    // under the last row.
    const auto after = std::upper_bound(m_laidOut.begin(), m_laidOut.end(), y,
                                        [](int at, const CPropertyItem* item) { return at < item->m_position.y; });
    if (after == m_laidOut.begin())
        return nullptr;
    CPropertyItem* item = *(after - 1);
    return y < item->m_position.y + item->m_height ? item : nullptr;
}

int CPropertyTree::HitTest(CPoint point, CPropertyItem** found) const
{
    CPropertyItem* item = FindItemAt(point.y + m_origin);
    if (found)
        *found = item;
    if (!item)
        return kPropertyHitNowhere;
    // The grip reaches into both columns, so it is tested first: at column width 150, x 145 to 155
    // is the divider and 156 onwards the value. Category rows have no divider.
    if (!item->IsCategory() && std::abs(point.x - m_columnWidth) <= kDividerGrip)
        return kPropertyHitDivider;
    if (point.x > m_columnWidth + kDividerGrip)
        return kPropertyHitValue;
    if (item->m_expandBox.PtInRect(point))
        return kPropertyHitExpand;
    return kPropertyHitLabel;
}

void CPropertyTree::ToggleExpand(CPropertyItem& item)
{
    if (Notify(kPropertyExpanding, &item) != 0)
        return;
    item.Expand(!item.m_expanded);
    // DropHiddenFocus reads m_laidOut, so this update has to come before it.
    UpdateAndRedraw();
    DropHiddenFocus();
}

void CPropertyTree::DropHiddenFocus()
{
    if (!m_focused || IsLaidOut(m_focused))
        return;
    m_focused->Select(false);
    SetFocusedItem(nullptr);
    Redraw();
}

void CPropertyTree::MoveFocus(CPropertyItem* item)
{
    if (!item)
        return;
    SelectAll(nullptr, false);
    item->Select(true);
    SetFocusedItem(item);
    EnsureVisible(item);
    Redraw();
}

void CPropertyTree::ActivateFocused()
{
    if (m_focused && !m_focused->IsCategory() && !m_focused->m_readOnly)
        m_focused->Activate();
}

void CPropertyTree::EnsureVisible(CPropertyItem* item)
{
    if (!item || !m_list)
        return;
    if (!IsLaidOut(item)) {
        // Ancestors are expanded without asking the owner; the update then gives the item a
        // current position to read.
        for (CPropertyItem* up = item->m_parent; up && up != &m_root; up = up->m_parent)
            up->Expand(true);
        UpdateAndRedraw();
    }
    CRect client;
    m_list->GetClientRect(client);
    const int y = item->m_position.y;
    const int h = item->m_height;
    if (y >= m_origin && y <= m_origin + client.Height() - h)
        return;
    // An item below the view gets one row height of space under it: y 400, height 21 and a view of
    // 200 give origin 242, so the row ends at 179.
    ScrollTo(y < m_origin ? y : y + 2 * h - client.Height());
}

int CPropertyTree::LabelLeft(const CPropertyItem& item) const
{
    // Has to match the left edge that DrawLabel computes, or fitted columns would cut labels. At
    // indent 0 and height 21 it is 16 + 10 + 5 = 31.
    return item.m_position.x + kMarginWidth + item.m_height / 2 + 5;
}

void CPropertyTree::FitColumnToLabels()
{
    if (!m_list)
        return;
    // One pixel is enough, as this context only measures text.
    CBitmap scratch(1, 1);
    CMemoryDC dc(scratch);
    dc.SelectObject(GetNormalFont());
    int widest = -1;
    for (const CPropertyItem* item : m_laidOut) {
        if (item->IsCategory() || !item->m_parent->m_expanded || IsBlank(item->m_label))
            continue;
        widest = std::max(widest, LabelLeft(*item) + dc.GetTextExtent(item->m_label).cx);
    }
    if (widest < 0)
        return;
    CRect client;
    m_list->GetClientRect(client);
    SetColumnWidth(std::min(client.right - kRightKeep, widest + kFitMargin));
    RepositionEditors();
}
