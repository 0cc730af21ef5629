/*
 * Keeps the undo and redo steps in two deques, the newest undo and the next redo at the front, and
 * moves a step from one to the other as it is undone or redone. PushStep records a new step, drops
 * the redo steps and hands the caller a fresh one.
 */
#include "drawing/files/UndoManager.h"

CUndoManager::CUndoManager(int32_t depth)
{
    SetMaxDepth(depth);
}

void CUndoManager::SetMaxDepth(int32_t depth)
{
    // Only a lower depth clears both lists; raising it keeps them.
    if (depth < m_depth) {
        ClearUndo();
        ClearRedo();
    }
    m_depth = depth;
}

std::unique_ptr<CUndoStep> CUndoManager::PushStep(CTLXCurves& curves, std::unique_ptr<CUndoStep> step)
{
    // The newest step stays plain for a quick undo; the one before it is packed.
    if (m_undo.size() > 1 && m_depth > 1)
        m_undo[1]->Compress();
    if (!step)
        step = std::make_unique<CUndoStep>();
    step->Prepare(curves);
    AddUndoStep(std::move(step));
    ClearRedo();
    return std::make_unique<CUndoStep>();
}

void CUndoManager::AddUndoStep(std::unique_ptr<CUndoStep> step)
{
    // Tested before the push, so depth 2 allows three steps; as Undo needs a step below the undone
    // one, that makes two undos.
    if (static_cast<int64_t>(m_undo.size()) > m_depth)
        m_undo.pop_back();
    m_undo.push_front(std::move(step));
}

void CUndoManager::Undo(CTLXCurves& curves, CToolpathList* toolpaths)
{
    if (!CanUndo())
        return;
    // Moved first, so that the front of m_undo is then the step before, which must exist.
    m_redo.push_front(std::move(m_undo.front()));
    m_undo.pop_front();
    CUndoStep& undone = *m_redo.front();
    CUndoStep& before = *m_undo.front();
    // A step that holds only the state after it is undone by the snapshot
    // of the step before.
    if ((before.HoldsAllCurves() && undone.HoldsAllCurves()) ||
        (before.HoldsBlockDefs() && undone.HoldsBlockDefs()))
        before.Undo(curves, CUndoStep::kRestoreSnapshot, toolpaths);
    else
        undone.Undo(curves, CUndoStep::kReverse, toolpaths);
}

void CUndoManager::Redo(CTLXCurves& curves, CToolpathList* toolpaths)
{
    if (!CanRedo())
        return;
    std::unique_ptr<CUndoStep> step = std::move(m_redo.front());
    m_redo.pop_front();
    // The move hands over ownership only, so this reference stays valid.
    CUndoStep& redone = *step;
    AddUndoStep(std::move(step));
    redone.Redo(curves, toolpaths);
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
