/*
 * Creates and finds groups in the owned list and passes mirroring and the preparation for a write
 * on to each group.
 */
#include "view3d/Scene3DGroups.h"

#include <memory>

CScene3DGroup* CScene3DGroups::AddNew()
{
    // The array keeps ownership; callers get a plain pointer.
    return m_items.GetAt(m_items.Add(std::make_unique<CScene3DGroup>(m_owner)));
}

CScene3DGroup* CScene3DGroups::FindGroup(const CString& name, bool create)
{
    // AddNew does not check names, so they may repeat; the lowest index wins.
    for (int i = 0; i < GetCount(); ++i) {
        if (GetAt(i)->m_name == name)
            return GetAt(i);
    }
    if (!create)
        return nullptr;
    CScene3DGroup* group = AddNew();
    group->m_name = name;
    return group;
}

void CScene3DGroups::PrepareForWrite()
{
    for (int i = 0; i < GetCount(); ++i)
        GetAt(i)->PrepareForWrite();
}

void CScene3DGroups::SetMirror(int flag)
{
    for (int i = 0; i < GetCount(); ++i)
        GetAt(i)->SetMirror(flag);
}
