#include "ui/NotifyTreeCtrl.h"

namespace {

constexpr UINT kSpaceKey = 0x20;

}  // namespace

int CNotifyTreeCtrl::RegisterItem(HTREEITEM item, std::unique_ptr<CTreeItemObject> object)
{
    if (object)
        SetItemData(item, reinterpret_cast<uintptr_t>(object.get()));
    if (Registered* known = FindRegistered(item)) {
        if (object)
            known->object = std::move(object);
        return int(m_index.at(item));
    }
    m_index.emplace(item, m_registered.size());
    m_registered.push_back(Registered{item, std::move(object)});
    return int(m_registered.size()) - 1;
}

void CNotifyTreeCtrl::DeleteAllItems()
{
    for (Registered& registered : m_registered) {
        registered.object.reset();
        SetItemData(registered.item, 0);
    }
    m_registered.clear();
    m_index.clear();
    CTreeCtrl::DeleteAllItems();
}

void CNotifyTreeCtrl::FreeItemData(HTREEITEM item)
{
    if (Registered* registered = FindRegistered(item))
        registered->object.reset();
    SetItemData(item, 0);
}

void CNotifyTreeCtrl::CheckAll(bool check)
{
    for (HTREEITEM item = GetRootItem(); item != 0; item = GetNextSiblingItem(item)) {
        SetCheck(item, check);
        SpreadCheck(item);
    }
}

void CNotifyTreeCtrl::ExpandAll(bool expand) { ExpandBelow(GetRootItem(), expand); }

void CNotifyTreeCtrl::ExpandBelow(HTREEITEM first, bool expand)
{
    for (HTREEITEM item = first; item != 0; item = GetNextSiblingItem(item)) {
        if (!ItemHasChildren(item))
            continue;
        Expand(item, expand ? TVE_EXPAND : TVE_COLLAPSE);
        ExpandBelow(GetChildItem(item), expand);
    }
}

CTreeItemObject* CNotifyTreeCtrl::GetRegisteredObject(int index) const
{
    if (index < 0 || index >= GetRegisteredCount())
        return nullptr;
    return GetItemObject(m_registered[size_t(index)].item);
}

CTreeItemObject* CNotifyTreeCtrl::GetSelectedObject() const { return GetItemObject(GetSelectedItem()); }

CTreeItemObject* CNotifyTreeCtrl::GetItemObject(HTREEITEM item) const
{
    const uintptr_t data = GetItemData(item);
    if (data <= kTreeItemMarkerMax)
        return nullptr;
    // Only an object the tree holds for the item is one; any other number is not.
    const Registered* registered = FindRegistered(item);
    if (!registered || reinterpret_cast<uintptr_t>(registered->object.get()) != data)
        return nullptr;
    return registered->object.get();
}

void CNotifyTreeCtrl::SpreadCheck(HTREEITEM item)
{
    const bool check = GetCheck(item);
    for (HTREEITEM child = GetChildItem(item); child != 0; child = GetNextSiblingItem(child)) {
        SetCheck(child, check);
        SpreadCheck(child);
    }
}

bool CNotifyTreeCtrl::ToggleCheckBoxAt(CPoint point)
{
    UINT where = 0;
    const HTREEITEM item = HitTest(point, &where);
    if (item == 0 || (where & TVHT_ONITEMSTATEICON) == 0)
        return false;
    SetCheck(item, !GetCheck(item));
    SpreadCheck(item);
    SendToParent(*this, kTreeChecksChanged);
    UpdateWindow();
    return true;
}

void CNotifyTreeCtrl::OnLButtonDown(UINT, CPoint point)
{
    if (!ToggleCheckBoxAt(point))
        Default();
}

void CNotifyTreeCtrl::OnLButtonDblClk(UINT, CPoint point)
{
    if (!ToggleCheckBoxAt(point))
        Default();
}

void CNotifyTreeCtrl::OnRButtonDown(UINT, CPoint point)
{
    if (const HTREEITEM item = HitTest(point))
        SelectItem(item);
    Default();
}

void CNotifyTreeCtrl::OnKeyDown(UINT key)
{
    const HTREEITEM item = GetSelectedItem();
    if (key == kSpaceKey && item != 0) {
        // The tree's own handling toggles the item again, so that item and
        // descendants end in one new state.
        SetCheck(item, !GetCheck(item));
        SpreadCheck(item);
        SetCheck(item, !GetCheck(item));
        SendToParent(*this, kTreeChecksChanged);
    }
    Default();
}

void CNotifyTreeCtrl::OnDestroy() { DeleteAllItems(); }

CNotifyTreeCtrl::Registered* CNotifyTreeCtrl::FindRegistered(HTREEITEM item)
{
    const auto it = m_index.find(item);
    return it == m_index.end() ? nullptr : &m_registered[it->second];
}

const CNotifyTreeCtrl::Registered* CNotifyTreeCtrl::FindRegistered(HTREEITEM item) const
{
    return const_cast<CNotifyTreeCtrl*>(this)->FindRegistered(item);
}
