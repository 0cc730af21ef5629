#include "ui/PropertyGrid.h"

#include "platform/StringTable.h"

#include <cstdlib>

bool CPropertyGrid::Create(CWnd* parent, UINT id, const CRect& rect, UINT options)
{
    if (!CPropertyTree::Create(parent, id, rect, options))
        return false;
    SetGreyMargin(false);
    return true;
}

CPropertyItem* CPropertyGrid::AddCategory(const char* text)
{
    CPropertyItem* category = InsertItem(std::make_unique<CPropertyItem>());
    if (category) {
        category->SetCategoryColors(kCategoryBackground, kCategoryLabel);
        category->SetLabel(text);
    }
    return category;
}

CPropertyItem* CPropertyGrid::AddCategoryById(unsigned textId) { return AddCategory(LoadResString(textId)); }

void CPropertyGrid::Register(CPropertyItem& item, const char* key, const char* label, const char* description)
{
    if (label)
        item.SetLabel(label);
    if (description)
        item.SetDescription(description);
    if (key) {
        CPropertyItem*& registered = m_keys[key];
        // The earlier item stays in the tree without its key.
        if (registered)
            m_keyOf.erase(registered);
        registered = &item;
        m_keyOf[&item] = key;
    }
    m_items.insert(&item);
}

void CPropertyGrid::OnDeletingItem(CPropertyItem& item)
{
    m_items.erase(&item);
    const auto key = m_keyOf.find(&item);
    if (key == m_keyOf.end())
        return;
    m_keys.erase(key->second);
    m_keyOf.erase(key);
}

void CPropertyGrid::LoadTexts(CPropertyItem& item, unsigned labelId, unsigned descriptionId)
{
    if (labelId != 0)
        item.LoadLabel(labelId);
    if (descriptionId != 0)
        item.LoadDescription(descriptionId);
}

CPropertyItem* CPropertyGrid::FindItem(const char* key) const
{
    const auto it = m_keys.find(key ? key : "");
    return it == m_keys.end() ? nullptr : it->second;
}

CPropertyItem* CPropertyGrid::FindItemIntKey(int key) const { return FindItem(IntToKeyText(key).c_str()); }

CString CPropertyGrid::GetItemKey(const CPropertyItem* item) const
{
    const auto key = m_keyOf.find(item);
    return key == m_keyOf.end() ? CString() : CString(key->second);
}

int CPropertyGrid::GetItemIntKey(const CPropertyItem* item) const
{
    const CString key = GetItemKey(item);
    return key.IsEmpty() ? -1 : std::atoi(key);
}

void CPropertyGrid::DeleteAllItems()
{
    RemoveAllItems();
    m_keys.clear();
    m_keyOf.clear();
    m_items.clear();
}

std::string CPropertyGrid::IntToKeyText(int key) { return std::to_string(key); }
