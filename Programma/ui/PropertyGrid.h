#pragma once

#include "ui/PropertyTree.h"

#include <string>
#include <unordered_map>
#include <unordered_set>

// The property tree of the object-properties panel: categories in one
// colour scheme and items found again by a key text (or an integer key
// written in decimal).
class CPropertyGrid : public CPropertyTree {
public:
    static constexpr COLORREF kCategoryBackground = 0x845A00;
    static constexpr COLORREF kCategoryLabel = 0xFFFFFF;

    // The tree without the grey margin.
    bool Create(CWnd* parent, UINT id, const CRect& rect, UINT options);

    CPropertyItem* AddCategory(const char* text);
    CPropertyItem* AddCategoryById(unsigned textId);
    // Label and description when given; a key registers the item (a later
    // item under the same key replaces it in the index).
    template <class Item>
    Item* AddItem(std::unique_ptr<Item> item, CPropertyItem* parent, const char* key, const char* label,
                  const char* description)
    {
        Item* added = InsertItem(std::move(item), parent);
        if (added)
            Register(*added, key, label, description);
        return added;
    }
    template <class Item>
    Item* AddItemIntKey(std::unique_ptr<Item> item, CPropertyItem* parent, int key, const char* label,
                        const char* description)
    {
        return AddItem(std::move(item), parent, IntToKeyText(key).c_str(), label, description);
    }
    template <class Item>
    Item* AddItemById(std::unique_ptr<Item> item, CPropertyItem* parent, const char* key, unsigned labelId,
                      unsigned descriptionId)
    {
        Item* added = AddItem(std::move(item), parent, key, nullptr, nullptr);
        if (added)
            LoadTexts(*added, labelId, descriptionId);
        return added;
    }
    template <class Item>
    Item* AddItemByIdIntKey(std::unique_ptr<Item> item, CPropertyItem* parent, int key, unsigned labelId,
                            unsigned descriptionId)
    {
        return AddItemById(std::move(item), parent, IntToKeyText(key).c_str(), labelId, descriptionId);
    }

    CPropertyItem* FindItem(const char* key) const;
    CPropertyItem* FindItemIntKey(int key) const;
    // Empty when the item has none.
    CString GetItemKey(const CPropertyItem* item) const;
    // -1 when the item has no key.
    int GetItemIntKey(const CPropertyItem* item) const;
    void DeleteAllItems();

    static std::string IntToKeyText(int key);

protected:
    void OnDeletingItem(CPropertyItem& item) override;

private:
    void Register(CPropertyItem& item, const char* key, const char* label, const char* description);
    static void LoadTexts(CPropertyItem& item, unsigned labelId, unsigned descriptionId);

    std::unordered_map<std::string, CPropertyItem*> m_keys;
    // The other way round, so that a deleted item's key goes at once.
    std::unordered_map<const CPropertyItem*, std::string> m_keyOf;
    std::unordered_set<CPropertyItem*> m_items;
};
