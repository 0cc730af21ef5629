/*
 * Gathers the palette indexes a collection draws with into two bit sets, one for entity colours
 * and one for region fills.
 */
#include "drawing/entities/TLXCurves.h"

#include "drawing/entities/RegionData.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/styles/ColorPalette.h"

namespace {

void Mark(std::bitset<256>& marks, int index)
{
    // Negative indexes and those past the palette leave no mark, so callers can pass colours
    // unchecked.
    if (index >= 0 && index < CColorPalette::kColorCount)
        marks[size_t(index)] = true;
}

} // namespace

CUsedColors CTLXCurves::GetUsedColors() const
{
    CUsedColors used;
    for (int i = 0; i < GetCount(); ++i) {
        const CTLXCurve* curve = GetItem(i);
        Mark(used.colors, curve->GetColor());
        if (curve->GetKind() != CTLXCurve::kRegion)
            continue;
        if (const auto* region = curve->GetKindDataAs<CRegionData>())
            Mark(used.fillColors, region->m_fillColor);
    }
    return used;
}
