#pragma once

#include "drawing/document/UndoCompressor.h"
#include "drawing/document/UndoStep.h"

#include "platform/CString.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

class CEraseStampMap;
class CTLXCurves;
class CToolpathList;

// A drawing's undo and redo history. The oldest step of the undo list is
// the base that is never undone, so the list holds at most depth + 1 steps.
// Steps older than the newest are compressed on the history's one worker.
class CUndoManager
{
public:
    explicit CUndoManager(int32_t depth);
    virtual ~CUndoManager() = default;
    CUndoManager(const CUndoManager&) = delete;
    CUndoManager& operator=(const CUndoManager&) = delete;

    // A smaller depth than before empties both lists.
    void SetMaxDepth(int32_t depth);
    int32_t GetMaxDepth() const { return m_depth; }

    // Closes the step (a new one when null) and files it as the newest
    // undo step; the redo list is emptied. Returns the next current step.
    std::unique_ptr<CUndoStep> PushStep(CTLXCurves& curves, std::unique_ptr<CUndoStep> step);
    // The step whose replay ran (for an undo from the snapshot before, that
    // step's); null, nothing changed, when there is nothing to undo or redo.
    const CUndoStep* Undo(CTLXCurves& curves, CToolpathList* toolpaths);
    const CUndoStep* Redo(CTLXCurves& curves, CToolpathList* toolpaths);
    // The newest step can be undone: on its own, or from the snapshot of the
    // step before when both hold one. A step holding only the state after it,
    // with no snapshot before, cannot.
    bool CanUndo() const;
    bool CanRedo() const { return !m_redo.empty(); }

    // The newest undo step's description, when it can be undone.
    void SetUndoDescription(const CString& text);
    void SetUndoDescriptionFromResource(unsigned stringId);
    CString GetUndoDescription() const;
    CString GetRedoDescription() const;

    // Trims the oldest step when the list is full, then files the step.
    void AddUndoStep(std::unique_ptr<CUndoStep> step);
    void ClearRedo() { m_redo.clear(); }
    void ClearUndo() { m_undo.clear(); }
    int GetUndoCount() const { return static_cast<int>(m_undo.size()); }
    int GetRedoCount() const { return static_cast<int>(m_redo.size()); }

    // The erase stamps the steps of both lists hand out, ascending, each once.
    std::vector<int16_t> GetEraseStamps() const;
    void RenumberEraseStamps(const std::shared_ptr<const CEraseStampMap>& map);

private:
    // Declared first: the steps leave its queue as they go.
    CUndoCompressor m_compressor;
    int32_t m_depth = 0;
    // Newest first.
    std::deque<std::unique_ptr<CUndoStep>> m_undo;
    std::deque<std::unique_ptr<CUndoStep>> m_redo;
};
