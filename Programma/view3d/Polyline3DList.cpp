/*
 * Appends a new object that the list owns and returns a plain pointer to it.
 */
#include "view3d/Polyline3DList.h"

#include <memory>

CPolyline3D* CPolyline3DList::AddNew()
{
    return m_items.GetAt(m_items.Add(std::make_unique<CPolyline3D>()));
}
