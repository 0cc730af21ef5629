#include "drawing/entities/ReplacedEntity.h"

#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"
#include "drawing/entities/UndoStep.h"

#include <vector>

void EraseReplacedEntity(CTLXCurve& source, CTLXCurves& curves, CUndoStep* undo)
{
    std::vector<int32_t> unused;
    const int16_t stamp =
        undo ? static_cast<int16_t>(undo->GetEraseStamp()) : CTLXCurve::kEraseStampReplaced;
    if (!curves.EraseById(source.GetId(), stamp, undo ? undo->GetErasedIds() : unused))
        source.SetEraseStamp(stamp);
}
