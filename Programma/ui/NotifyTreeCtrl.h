#pragma once

#include "platform/widgets/MessageTarget.h"
#include "platform/widgets/TreeCtrl.h"

#include <memory>
#include <unordered_map>
#include <vector>

// What a tree's owner attaches to an item.
class CTreeItemObject {
public:
    virtual ~CTreeItemObject() = default;
};

// Item data of this much or less is a plain marker, never an object.
constexpr uintptr_t kTreeItemMarkerMax = 20;
// Sent to the parent (both parameters 0) when a click or Space changed checks.
constexpr UINT kTreeChecksChanged = WM_USER + 5;

// A tree with check boxes whose check spreads to an item's descendants and
// is reported to the parent. The tree owns the objects of its registered
// items and frees each once, with the items.
class CNotifyTreeCtrl : public CTreeCtrl {
public:
    // The item's data becomes the object's address; without an object the
    // item keeps its data (a marker). Registering an item again replaces its
    // object. Returns the item's index among the registered ones.
    int RegisterItem(HTREEITEM item, std::unique_ptr<CTreeItemObject> object = nullptr);
    int GetRegisteredCount() const { return int(m_registered.size()); }

    // Frees the registered items' objects, forgets the items and deletes all.
    void DeleteAllItems();
    // Frees the item's object, if it has one, and sets its data to 0.
    void FreeItemData(HTREEITEM item);
    void CheckAll(bool check);
    void ExpandAll(bool expand);
    // Null when there is no such item or its data is a marker.
    CTreeItemObject* GetRegisteredObject(int index) const;
    CTreeItemObject* GetSelectedObject() const;
    CTreeItemObject* GetItemObject(HTREEITEM item) const;
    // Gives every descendant the item's check state.
    void SpreadCheck(HTREEITEM item);

protected:
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonDblClk(UINT flags, CPoint point) override;
    void OnRButtonDown(UINT flags, CPoint point) override;
    void OnKeyDown(UINT key) override;
    void OnDestroy() override;

private:
    struct Registered {
        HTREEITEM item;
        std::unique_ptr<CTreeItemObject> object;
    };

    // True when the point was on a check box, which then toggled and spread.
    bool ToggleCheckBoxAt(CPoint point);
    void ExpandBelow(HTREEITEM first, bool expand);
    Registered* FindRegistered(HTREEITEM item);
    const Registered* FindRegistered(HTREEITEM item) const;

    std::vector<Registered> m_registered;
    std::unordered_map<HTREEITEM, size_t> m_index;  // item -> place in m_registered
};
