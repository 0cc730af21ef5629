/*
 * Walks the collection once and folds the properties of the selected entities into common values,
 * each of which turns to kMixed when two entities differ.
 */
#include "cad/edit/SelectionSummary.h"

#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

CSelectionSummary CSelectionSummary::Of(const CTLXCurves& curves)
{
    CSelectionSummary summary;
    for (int i = 0; i < curves.GetCount(); ++i) {
        const CTLXCurve& entity = *curves.GetItem(i);
        if (!entity.IsSelected())
            continue;
        ++summary.selected;
        // Counted as selected but not as editable: two regions and a print area give 3 selected
        // and 2 editable.
        if (entity.GetKind() == CTLXCurve::kPrintArea)
            continue;
        ++summary.editable;
        summary.lineColor.Take(entity.GetColor());
        summary.layer.Take(entity.GetLayer());
        summary.lineType.Take(entity.GetLineType());
        summary.lineWeight.Take(entity.GetLineWeight());
        if (entity.GetKind() == CTLXCurve::kRegion) {
            summary.fillColor.Take(entity.GetFillColor());
            summary.transparency.Take(entity.GetFillTransparency());
        }
    }
    return summary;
}
