#pragma once

#include <cstdint>
#include <functional>

class CTLXCurve;
class CTLXCurves;
class CUndoRecorder;

// Explode of the kinds whose pieces come from above the entity model:
// texts (kinds 13 and 14) need glyph outlines, dimensions (17 to 23) their
// laid-out set. The layer that can make the pieces installs a handler at
// start-up (user-interface thread); a kind without one does not explode.
// A handler answers as CTLXCurve::Explode does.
using CExplodeHandler =
    std::function<int(CTLXCurve& entity, CTLXCurves& target, CUndoRecorder* undo, int32_t slot)>;

// An empty handler removes the kind's handler.
void SetExplodeHandler(int16_t kind, CExplodeHandler handler);
// Null when the kind has none.
const CExplodeHandler* FindExplodeHandler(int16_t kind);
