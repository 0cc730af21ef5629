/*
 * Erases an entity by id through its collection, with the undo step's stamp and id list when there
 * is a recorder.
 */
#include "drawing/entities/ReplacedEntity.h"

#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"
#include "drawing/entities/UndoRecorder.h"

#include <vector>

void EraseReplacedEntity(CTLXCurve& source, CTLXCurves& curves, CUndoRecorder* undo)
{
    std::vector<int32_t> unused;
    const int16_t stamp = undo ? undo->GetEraseStamp() : CTLXCurve::kEraseStampReplaced;
    // When the collection does not erase that id, the source is stamped directly, so it ends up
    // erased either way.
    if (!curves.EraseById(source.GetId(), stamp, undo ? undo->GetErasedIds() : unused))
        source.SetEraseStamp(stamp);
}
