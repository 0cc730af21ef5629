/*
 * Keeps the stamp maps in the order they were added and runs an entity's erase stamp through them
 * one after another, so a stamp written under the oldest numbering comes out in the newest.
 */
#include "drawing/document/UndoEntitySlot.h"

#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

CMioMemFile* CUndoEntitySlot::CreateFile(size_t growSize)
{
    m_renumberings.clear();
    return CUndoMemSlot::CreateFile(growSize);
}

void CUndoEntitySlot::AddRenumbering(std::shared_ptr<const CEraseStampMap> map)
{
    m_renumberings.push_back(std::move(map));
}

void CUndoEntitySlot::Renumber(CTLXCurve& entity) const
{
    for (const auto& map : m_renumberings)
        entity.SetEraseStamp(map->Apply(entity.GetEraseStamp()));
}

void CUndoEntitySlot::Renumber(CTLXCurves& curves, int first) const
{
    if (m_renumberings.empty())
        return;
    for (int i = first; i < curves.GetCount(); ++i)
        Renumber(*curves.GetItem(i));
}
