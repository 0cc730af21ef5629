#include "drawing/document/DrawingCommit.h"

#include "drawing/document/DrawingObject.h"

CDrawingCommit::CDrawingCommit(CDrawingObject& drawing, int undoType) : m_drawing(drawing)
{
    m_drawing.BeginUndoStep(undoType);
}

CDrawingCommit::~CDrawingCommit()
{
    if (!m_pushed)
        m_drawing.ResetUndoStep();
}

CUndoStep& CDrawingCommit::Step()
{
    return m_drawing.GetCurrentUndoStep();
}

void CDrawingCommit::Push(const CString& description)
{
    if (m_pushed)
        return;
    // A push that fails half way is not reversed over what it filed.
    m_pushed = true;
    m_drawing.CommitUndoStep();
    m_drawing.GetUndoManager().SetUndoDescription(description);
}
