#pragma once

#include <cstdint>
#include <vector>

class CTLXCurve;

// What entity operations need of one undo step of the drawing: a place to
// keep an entity's state before it changes, and the stamp and id list with
// which entities replaced by others are erased (undo and redo toggle the
// entities carrying the stamp). The undo subsystem fills it in.
class CUndoStep
{
public:
    explicit CUndoStep(uint16_t eraseStamp) : m_eraseStamp(eraseStamp) {}
    virtual ~CUndoStep() = default;
    CUndoStep(const CUndoStep&) = delete;
    CUndoStep& operator=(const CUndoStep&) = delete;

    // Keeps the entity's current state in the step's object slot `index`.
    virtual void SaveObject(CTLXCurve& entity, int32_t index) = 0;

    uint16_t GetEraseStamp() const { return m_eraseStamp; }
    std::vector<int32_t>& GetErasedIds() { return m_erasedIds; }
    const std::vector<int32_t>& GetErasedIds() const { return m_erasedIds; }

private:
    uint16_t m_eraseStamp;
    std::vector<int32_t> m_erasedIds;
};
