/*
 * Keeps two lists of steps, newest at the front, and moves steps between them. PushStep closes a
 * step and files it; Undo moves the front step to the redo list and then replays either that step
 * in reverse or the snapshot of the step now in front; Redo moves it back and replays it forward.
 * Pushing empties the redo list, since its steps follow on from a state that the new change has
 * replaced.
 */
#include "drawing/document/UndoManager.h"

#include <algorithm>

namespace {

// The undone step holds only the state after it: the step before restores its own.
bool RestoresFromBefore(const CUndoStep& undone, const CUndoStep& before)
{
    return (before.HoldsAllCurves() && undone.HoldsAllCurves()) ||
           (before.HoldsBlockDefs() && undone.HoldsBlockDefs());
}

}  // namespace

CUndoManager::CUndoManager(int32_t depth)
{
    SetMaxDepth(depth);
}

void CUndoManager::SetMaxDepth(int32_t depth)
{
    if (depth < m_depth) {
        ClearUndo();
        ClearRedo();
    }
    m_depth = depth;
}

// The step at index 1 is handed to the compressor before the new one is filed, so it ends at index
// 2. At depth 1 a second step is trimmed by this same call, and compressing it would be wasted.
std::unique_ptr<CUndoStep> CUndoManager::PushStep(CTLXCurves& curves, std::unique_ptr<CUndoStep> step)
{
    // The newest step stays plain for a quick undo; the one before it is packed.
    if (m_undo.size() > 1 && m_depth > 1)
        m_undo[1]->Compress(m_compressor);
    if (!step)
        step = std::make_unique<CUndoStep>();
    step->Prepare(curves);
    AddUndoStep(std::move(step));
    ClearRedo();
    return std::make_unique<CUndoStep>();
}

void CUndoManager::AddUndoStep(std::unique_ptr<CUndoStep> step)
{
    // At depth 3 a list of 4 steps drops its oldest and is back at 4 after the push: three to undo
    // and the base.
    if (static_cast<int64_t>(m_undo.size()) > m_depth)
        m_undo.pop_back();
    m_undo.push_front(std::move(step));
}

bool CUndoManager::CanUndo() const
{
    return m_undo.size() > 1 && (RestoresFromBefore(*m_undo[0], *m_undo[1]) || m_undo[0]->UndoesAlone());
}

const CUndoStep* CUndoManager::Undo(CTLXCurves& curves, CToolpathList* toolpaths)
{
    if (!CanUndo())
        return nullptr;
    m_redo.push_front(std::move(m_undo.front()));
    m_undo.pop_front();
    CUndoStep& undone = *m_redo.front();
    CUndoStep& before = *m_undo.front();
    // The undone step lacks the state before it, so the older step reloads its own snapshot and
    // stays on the undo list.
    if (RestoresFromBefore(undone, before)) {
        before.Undo(curves, CUndoStep::kRestoreSnapshot, toolpaths);
        return &before;
    }
    undone.Undo(curves, CUndoStep::kReverse, toolpaths);
    return &undone;
}

const CUndoStep* CUndoManager::Redo(CTLXCurves& curves, CToolpathList* toolpaths)
{
    if (!CanRedo())
        return nullptr;
    std::unique_ptr<CUndoStep> step = std::move(m_redo.front());
    m_redo.pop_front();
    // Moving the pointer into the list leaves the step where it is, so this reference stays good.
    CUndoStep& redone = *step;
    AddUndoStep(std::move(step));
    redone.Redo(curves, toolpaths);
    return &redone;
}

std::vector<int16_t> CUndoManager::GetEraseStamps() const
{
    std::vector<int16_t> stamps;
    for (const auto* list : {&m_undo, &m_redo})
        for (const auto& step : *list)
            if (step->GetEraseStamp() > 0)
                stamps.push_back(step->GetEraseStamp());
    std::sort(stamps.begin(), stamps.end());
    // Unique removes neighbouring duplicates, which is why the sort comes first.
    stamps.erase(std::unique(stamps.begin(), stamps.end()), stamps.end());
    return stamps;
}

void CUndoManager::RenumberEraseStamps(const std::shared_ptr<const CEraseStampMap>& map)
{
    for (auto* list : {&m_undo, &m_redo})
        for (auto& step : *list)
            step->RenumberEraseStamps(map);
}

void CUndoManager::SetUndoDescription(const CString& text)
{
    if (CanUndo())
        m_undo.front()->SetDescription(text);
}

void CUndoManager::SetUndoDescriptionFromResource(unsigned stringId)
{
    if (CanUndo())
        m_undo.front()->SetDescriptionFromResource(stringId);
}

CString CUndoManager::GetUndoDescription() const
{
    return CanUndo() ? m_undo.front()->GetDescription() : CString();
}

CString CUndoManager::GetRedoDescription() const
{
    return CanRedo() ? m_redo.front()->GetDescription() : CString();
}
