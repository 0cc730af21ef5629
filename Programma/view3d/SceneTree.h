#pragma once

#include "platform/CString.h"

#include <cstdint>
#include <vector>

// The check-box tree through which the preview lists a scene's objects: the
// little the scene needs of a tree control, so that the model builds and is
// tested without a window.
class ISceneTree
{
public:
    using Item = intptr_t;
    static constexpr Item kRoot = 0;
    enum Image { kGroupImage = 0, kObjectImage = 1, kPlaneImage = 2 };

    virtual ~ISceneTree() = default;
    // Takes the check-box style away and gives it back.
    virtual void ResetCheckBoxes() = 0;
    virtual void DeleteAllItems() = 0;
    // Appended under the parent (kRoot for a top item); the new item.
    virtual Item InsertItem(const CString& text, int image, uint32_t data, Item parent) = 0;
    virtual void SetCheck(Item item, bool checked) = 0;
    virtual bool GetCheck(Item item) const = 0;
    virtual void Expand(Item item) = 0;
    // In tree order.
    virtual std::vector<Item> Children(Item parent) const = 0;
    virtual uint32_t GetItemData(Item item) const = 0;
    virtual CString GetItemText(Item item) const = 0;
};
