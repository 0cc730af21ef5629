#pragma once

#include "drawing/document/EraseStampMap.h"
#include "drawing/document/UndoMemSlot.h"

#include <memory>
#include <vector>

class CTLXCurve;
class CTLXCurves;

// An undo slot that may keep entities, with the renumberings of erase stamps
// made since they were written: what is read back takes today's stamps.
class CUndoEntitySlot : public CUndoMemSlot
{
public:
    // New contents carry today's stamps: the renumberings are forgotten.
    CMioMemFile* CreateFile(size_t growSize);
    void AddRenumbering(std::shared_ptr<const CEraseStampMap> map);
    // An entity just read back from the slot.
    void Renumber(CTLXCurve& entity) const;
    // The entities from that index on, just read back from the slot.
    void Renumber(CTLXCurves& curves, int first) const;

private:
    std::vector<std::shared_ptr<const CEraseStampMap>> m_renumberings;
};
