/*
 * Tests each entry by its judged form, or the shown one if none, but appends the shown form to
 * target.
 */
#include "resources/LayerCategoryFilter.h"

#include "drawing/entities/LayerCategory.h"
#include "drawing/entities/TLXLayers.h"

void CLayerCategoryFilter::Collect(const CLayerCategory* category, CTLXLayers& target) const
{
    for (const Entry& entry : m_entries) {
        if (!category || category->Matches(entry.judged ? *entry.judged : entry.shown, entry.source))
            target.AddLayer(entry.shown, true);
    }
}
