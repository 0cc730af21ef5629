#pragma once

#include "view3d/Scene3DGroup.h"

#include "core/PtrArray.h"

#include <utility>

class CScene3D;

// The scene's groups, owned and in creation order.
class CScene3DGroups
{
public:
    explicit CScene3DGroups(CScene3D* owner) : m_owner(owner) {}

    int GetCount() const { return m_items.GetSize(); }
    // Null when the index is out of range.
    CScene3DGroup* GetAt(int index) const { return m_items.GetItem(index); }
    CScene3DGroup* AddNew();
    // The first group of exactly that name (case counts); with create set a
    // new group of that name when there is none, else null.
    CScene3DGroup* FindGroup(const CString& name, bool create);
    void RemoveAll() { m_items.RemoveAll(); }
    // Both lists must belong to the same scene.
    void Swap(CScene3DGroups& other) noexcept { std::swap(m_items, other.m_items); }
    void PrepareForWrite();
    void SetMirror(int flag);

private:
    CPtrArrayEx<CScene3DGroup> m_items;
    CScene3D* m_owner;
};
