#pragma once

#include <cstdint>
#include <vector>

class CTLXCurve;

// What entity operations need of one undo step of the drawing: a place to
// keep an entity's state before it changes, and the stamp and id list with
// which entities replaced by others are erased (undo and redo toggle the
// entities carrying the stamp). The drawing's undo step (CUndoStep, in the
// drawing files) implements it.
class CUndoRecorder
{
public:
    explicit CUndoRecorder(int16_t eraseStamp) : m_eraseStamp(eraseStamp) {}
    virtual ~CUndoRecorder() = default;
    CUndoRecorder(const CUndoRecorder&) = delete;
    CUndoRecorder& operator=(const CUndoRecorder&) = delete;

    // Keeps the entity's current state in the step before it changes;
    // count, the objects the command changes, sizes the step's memory.
    virtual void SaveObject(CTLXCurve& entity, int32_t count) = 0;

    int16_t GetEraseStamp() const { return m_eraseStamp; }
    void SetEraseStamp(int16_t stamp) { m_eraseStamp = stamp; }
    std::vector<int32_t>& GetErasedIds() { return m_erasedIds; }
    const std::vector<int32_t>& GetErasedIds() const { return m_erasedIds; }

private:
    int16_t m_eraseStamp;
    std::vector<int32_t> m_erasedIds;
};
