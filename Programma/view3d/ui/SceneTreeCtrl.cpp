/*
 * Fills the platform tree for the scene and lists an item's children, carrying tree handles as
 * Item values.
 */
#include "view3d/ui/SceneTreeCtrl.h"

ISceneTree::Item CSceneTreeCtrl::InsertItem(const CString& text, int image, uint32_t data, Item parent)
{
    const HTREEITEM item = CTreeCtrl::InsertItem(text.c_str(), image, HTREEITEM(parent));
    CTreeCtrl::SetItemData(item, data);
    return Item(item);
}

std::vector<ISceneTree::Item> CSceneTreeCtrl::Children(Item parent) const
{
    std::vector<Item> children;
    // kRoot is no real item: its children are the top-level items.
    HTREEITEM child = parent == kRoot ? GetRootItem() : GetChildItem(HTREEITEM(parent));
    for (; child != 0; child = GetNextSiblingItem(child))
        children.push_back(Item(child));
    return children;
}
