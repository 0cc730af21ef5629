#pragma once

#include "core/RecursiveMutex.h"
#include "core/SlotPool.h"

#include <mutex>

class CTLXCurves;

// While one lives, its thread owns the drawing: the drawing's entity lock is
// held, and entities and text records made or freed on the thread take their
// slots from runs taken a run per lock. An import of a million entities then
// locks a few ten thousand times instead of a few million, while every other
// thread uses the drawing and the pools as before (waiting for the lock).
class CEntityBatch
{
public:
    explicit CEntityBatch(const CTLXCurves& drawing);
    CEntityBatch(const CEntityBatch&) = delete;
    CEntityBatch& operator=(const CEntityBatch&) = delete;

private:
    std::unique_lock<CRecursiveMutex> m_lock;
    CSlotPool::CBatch m_entities;
    CSlotPool::CBatch m_texts;
};
