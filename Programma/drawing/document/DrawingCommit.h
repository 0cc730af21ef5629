#pragma once

#include "platform/CString.h"

class CDrawingObject;
class CUndoStep;

// One command's change to a drawing, made one undo step. The command records
// what it changes in the step before changing it; Push files the step in the
// history. Leaving the scope without Push (a cancel, an exception) reverses
// what the step recorded and drops it: the history and the modification
// counters stay as they were. Changes a kind of step does not record (those
// undone from the snapshot of the step before) cannot be reversed.
class CDrawingCommit
{
public:
    // undoType: the kind of change (CUndoStep::Type) the command makes.
    CDrawingCommit(CDrawingObject& drawing, int undoType);
    ~CDrawingCommit();
    CDrawingCommit(const CDrawingCommit&) = delete;
    CDrawingCommit& operator=(const CDrawingCommit&) = delete;

    // Where the command records what it changes.
    CUndoStep& Step();
    // The newest undo step, described by the text. Once: the commit is then spent.
    void Push(const CString& description);

private:
    CDrawingObject& m_drawing;
    bool m_pushed = false;
};
