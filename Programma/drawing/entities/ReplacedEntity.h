#pragma once

class CTLXCurve;
class CTLXCurves;
class CUndoRecorder;

// Erases an entity that its pieces in the collection replace: undoably
// under the step's stamp, else under a stamp no undo step hands out, so
// that no undo or redo brings it back beside its pieces.
void EraseReplacedEntity(CTLXCurve& source, CTLXCurves& curves, CUndoRecorder* undo);
