/*
 * Walks the drawing's entities once and re-applies selection, with argument 1, to those already
 * selected.
 */
#include "drawing/interact/SelectionGrips.h"

#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

void ShowGripsOnSelection(CTLXCurves& curves)
{
    for (int i = 0; i < curves.GetCount(); ++i) {
        CTLXCurve& entity = *curves.GetItem(i);
        // Unselected entities stay so; selected kText ones are left as they were.
        if (entity.IsSelected() && entity.GetKind() != CTLXCurve::kText)
            entity.SetSelected(true, 1);
    }
}
