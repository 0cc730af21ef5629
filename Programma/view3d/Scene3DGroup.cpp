/*
 * Applies each operation on a group to its lists in turn. Clearing and preparing for a write cover
 * all four lists, while bounds, mirroring, visibility and highlight leave the image planes out.
 * The by-name setters share one template that visits each object whose name is equal, so
 * duplicates all change and an unknown name changes nothing.
 */
#include "view3d/Scene3DGroup.h"

namespace {

template <typename List, typename Fn>
void ForEachNamed(const List& list, const CString& name, Fn&& fn)
{
    for (int i = 0; i < list.GetCount(); ++i) {
        if (list.GetAt(i)->m_name == name)
            fn(*list.GetAt(i));
    }
}

}  // namespace

CScene3DGroup::CScene3DGroup(CScene3D* owner)
    : m_meshes(owner), m_polylines(owner), m_planes(owner), m_instances(owner), m_owner(owner)
{
}

bool CScene3DGroup::IsEmpty() const
{
    // A single image plane makes the group non-empty, although GetBounds ignores it.
    return m_meshes.GetCount() == 0 && m_polylines.GetCount() == 0 && m_planes.GetCount() == 0 &&
           m_instances.GetCount() == 0;
}

CBox3D CScene3DGroup::GetBounds() const
{
    CBox3D box = CBox3D::Union(CBox3D{}, m_meshes.GetBounds());
    box = CBox3D::Union(box, m_polylines.GetBounds());
    return CBox3D::Union(box, m_instances.GetBounds());
}

void CScene3DGroup::PrepareForWrite()
{
    m_meshes.PrepareForWrite();
    m_polylines.PrepareForWrite();
    m_planes.PrepareForWrite();
    // This edits the live planes, not a copy, so a save can shorten their texture lists.
    for (int i = 0; i < m_planes.GetCount(); ++i)
        m_planes.GetAt(i)->RemoveEmptyTextures();
    m_instances.PrepareForWrite();
}

void CScene3DGroup::Clear()
{
    m_meshes.RemoveAll();
    m_polylines.RemoveAll();
    m_planes.RemoveAll();
    m_instances.RemoveAll();
}

void CScene3DGroup::SetMirror(int flag)
{
    m_meshes.SetMirror(flag);
    m_polylines.SetMirror(flag);
    m_instances.SetMirror(flag);
}

void CScene3DGroup::SetVisibleByName(const CString& name, int visible)
{
    // A generic lambda, because each list passes its own element type.
    const auto set = [visible](auto& object) { object.m_visible = visible; };
    ForEachNamed(m_meshes, name, set);
    ForEachNamed(m_polylines, name, set);
    ForEachNamed(m_instances, name, set);
}

void CScene3DGroup::SetHighlightByName(const CString& name, int on)
{
    const auto set = [on](auto& object) { object.m_highlight = on; };
    ForEachNamed(m_meshes, name, set);
    ForEachNamed(m_polylines, name, set);
    ForEachNamed(m_instances, name, set);
}
