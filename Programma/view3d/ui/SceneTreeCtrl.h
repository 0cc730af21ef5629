/*
 * Adapts the platform tree control to the interface the scene works through: the overrides cast
 * between Item and HTREEITEM and forward to the control.
 */
#pragma once

#include "view3d/SceneTree.h"

#include "ui/NotifyTreeCtrl.h"

// The preview's check-box tree as the scene fills and reads it.
class CSceneTreeCtrl : public CNotifyTreeCtrl, public ISceneTree
{
public:
    // The tree's check boxes are always there.
    void ResetCheckBoxes() override {}
    // The qualified name is needed: a plain call would find this override again and recurse.
    void DeleteAllItems() override { CNotifyTreeCtrl::DeleteAllItems(); }
    Item InsertItem(const CString& text, int image, uint32_t data, Item parent) override;
    void SetCheck(Item item, bool checked) override { CTreeCtrl::SetCheck(HTREEITEM(item), checked); }
    bool GetCheck(Item item) const override { return CTreeCtrl::GetCheck(HTREEITEM(item)); }
    void Expand(Item item) override { CTreeCtrl::Expand(HTREEITEM(item), TVE_EXPAND); }
    std::vector<Item> Children(Item parent) const override;
    // InsertItem stored 32 bits, so narrowing its value back loses nothing.
    uint32_t GetItemData(Item item) const override { return uint32_t(CTreeCtrl::GetItemData(HTREEITEM(item))); }
    CString GetItemText(Item item) const override { return CTreeCtrl::GetItemText(HTREEITEM(item)); }
};
