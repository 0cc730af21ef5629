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
    if (key)
        m_keys[key] = &item;
    m_items.insert(&item);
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
    for (const auto& [key, registered] : m_keys) {
        if (registered == item)
            return CString(key);
    }
    return CString();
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
    m_items.clear();
}

std::string CPropertyGrid::IntToKeyText(int key) { return std::to_string(key); }
