#pragma once

#include "view3d/Polyline3D.h"

#include "core/PtrArray.h"

// The triangle-primitive objects of one scene group, owned and in order.
class CPolyline3DList
{
public:
    int GetCount() const { return m_items.GetSize(); }
    CPolyline3D* GetAt(int index) const { return m_items.GetItem(index); }
    // A new object named "Unnamed", appended.
    CPolyline3D* AddNew();
    void RemoveAt(int index) { m_items.RemoveAndDelete(index); }
    void RemoveAll() { m_items.RemoveAll(); }

private:
    CPtrArrayEx<CPolyline3D> m_items;
};
