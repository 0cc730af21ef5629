/*
 * Sorts closed polyline outlines by area within the collection and gives every region one fill
 * colour and transparency. The sort gathers the outlines' slots and areas, orders the areas, and
 * hands m_curves two index lists to rearrange by.
 */
#include "drawing/entities/TLXCurves.h"

#include "drawing/entities/CurveSignedArea.h"
#include "drawing/entities/PatternPath.h"
#include "drawing/entities/RegionData.h"
#include "drawing/entities/TLXCurve.h"

#include "geomlib/gk_types.h"

#include <algorithm>
#include <vector>

namespace {

bool IsClosedPolylineOutline(CTLXCurve& curve)
{
    const GK_CURVE* record = curve.GetGeometry(1);
    return record && record->tag == GK_TAG_PLINE && curve.IsClosed();
}

}  // namespace

void CTLXCurves::SortClosedByArea(bool ascending)
{
    auto lock = LockEntities();
    // The closed outlines trade places among their own slots; every other
    // entity keeps its slot.
    std::vector<int> slots;
    std::vector<std::pair<double, int>> areas;
    for (int i = 0; i < GetCount(); ++i) {
        CTLXCurve& curve = *GetItem(i);
        if (!IsClosedPolylineOutline(curve))
            continue;
        slots.push_back(i);
        areas.emplace_back(CurveSignedArea(curve.GetGeometry(1), true), i);
    }
    // Outlines of equal area keep their relative order in both directions, because descending
    // swaps the operands instead of reversing the result.
    std::stable_sort(areas.begin(), areas.end(), [ascending](const auto& a, const auto& b) {
        return ascending ? a.first < b.first : b.first < a.first;
    });
    // Outlines of area 9, 2 and 5 in slots 1, 4 and 6 give, ascending, slots {1, 4, 6} and from
    // {4, 6, 1}: slot 1 takes the entity from slot 4.
    std::vector<int> from;
    from.reserve(areas.size());
    for (const auto& entry : areas)
        from.push_back(entry.second);
    m_curves.Rearrange(slots, from);
}

void CTLXCurves::SetRegionFillAll(int16_t color, int transparency)
{
    // Clamping comes before the cast: 300 becomes 100, where a bare cast to uint8_t would give 44.
    const auto percent = static_cast<uint8_t>(std::clamp(transparency, 0, 100));
    for (int i = 0; i < GetCount(); ++i) {
        CTLXCurve& curve = *GetItem(i);
        auto* region = curve.GetKind() == CTLXCurve::kRegion ? curve.GetKindDataAs<CRegionData>()
                                                             : nullptr;
        if (!region)
            continue;
        region->m_fillColor = color;
        region->m_fillTransparency = percent;
        region->m_fillCache.Reset();
    }
}
