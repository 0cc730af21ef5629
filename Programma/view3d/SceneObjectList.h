#pragma once

#include "core/Box3D.h"
#include "core/PtrArray.h"

#include <memory>
#include <vector>

class CScene3D;

// The owning, ordered list of one kind of scene object; every new object
// gets the list's owner scene. Order is creation order and drawing order.
template <typename T>
class CSceneObjectList
{
public:
    explicit CSceneObjectList(CScene3D* owner = nullptr) : m_owner(owner) {}

    CScene3D* Owner() const { return m_owner; }
    int GetCount() const { return m_items.GetSize(); }
    // Null when the index is out of range.
    T* GetAt(int index) const { return m_items.GetItem(index); }
    // A new object named "Unnamed", appended.
    T* AddNew() { return m_items.GetAt(m_items.Add(std::make_unique<T>(m_owner))); }
    void RemoveAt(int index) { m_items.RemoveAndDelete(index); }
    void RemoveAll() { m_items.RemoveAll(); }

    // The union of the objects' bounds, from a cleared box.
    CBox3D GetBounds() const
    {
        CBox3D box;
        for (int i = 0; i < GetCount(); ++i)
            box = CBox3D::Union(box, GetAt(i)->GetBounds());
        return box;
    }
    // Deletes the objects that would store an empty record.
    void PrepareForWrite()
    {
        std::vector<char> empty(static_cast<size_t>(GetCount()));
        for (int i = 0; i < GetCount(); ++i)
            empty[static_cast<size_t>(i)] = GetAt(i)->IsEmpty();
        m_items.RemoveAndDeleteFlagged(empty);
    }
    void SetMirror(int flag)
    {
        for (int i = 0; i < GetCount(); ++i)
            GetAt(i)->m_mirror = flag;
    }

private:
    CPtrArrayEx<T> m_items;
    CScene3D* m_owner;
};
