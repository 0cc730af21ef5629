// Boolean operations on the regions of entity lists through the curve
// library's contour sets, and the differences that fall back on GEOS.

#include "drawing/entities/TLXCurves.h"

#include "drawing/entities/RegionContours.h"
#include "drawing/entities/TLXCurve.h"

#include "core/BoundingBox.h"
#include "geomlib/gk_boolean.h"
#include "geomlib/gk_contour.h"
#include "geomlib/gk_list.h"

#include <exception>

namespace {

// Owns a list of contour sets.
class ContourSets
{
public:
    ContourSets() : m_list(gk_list_new()) {}
    explicit ContourSets(GK_LIST* list) : m_list(list) {}
    ~ContourSets() { FreeContourSets(m_list); }
    ContourSets(const ContourSets&) = delete;
    ContourSets& operator=(const ContourSets&) = delete;

    GK_LIST* Get() const { return m_list; }
    int Count() const { return m_list ? m_list->count : 0; }

private:
    GK_LIST* m_list;
};

CBoundingBox ExtentsOf(const EntityList& entities)
{
    CBoundingBox box;
    bool first = true;
    for (CTLXCurve* entity : entities) {
        CBoundingBox own;
        entity->GetExtents(own);
        if (first)
            box = own;
        else
            box.Union(box, own);
        first = false;
    }
    return box;
}

// The subtrahends whose extents overlap the box by more than the drawing
// tolerance in both directions.
EntityList OverlappingBox(const EntityList& entities, const CBoundingBox& box, double tolerance)
{
    EntityList overlapping;
    for (CTLXCurve* entity : entities) {
        CBoundingBox own, overlap;
        entity->GetExtents(own);
        if (overlap.Intersect(own, box) && overlap.Width() > tolerance &&
            overlap.Height() > tolerance)
            overlapping.push_back(entity);
    }
    return overlapping;
}

void AppendCopiesOfList(CTLXCurves& target, const EntityList& entities)
{
    for (CTLXCurve* entity : entities)
        target.AddNew()->CopyFrom(*entity);
}

// The Booleans below add their regions only once every set is made: when
// memory runs out they add nothing and give false.
bool Difference(CTLXCurves& target, const EntityList& minuends, const EntityList& subtrahends)
{
    const EntityList cutting =
        OverlappingBox(subtrahends, ExtentsOf(minuends), target.GetTolerance());
    if (cutting.empty()) {
        AppendCopiesOfList(target, minuends);
        return true;
    }
    ContourSets from, cut, result;
    if (!AppendRegionContours(minuends, from.Get()) || !AppendRegionContours(cutting, cut.Get()))
        return false;
    if (from.Count() == 0)
        return true;
    // The cuts are merged once for all the minuends. The sets are made here
    // for this alone: the merge and the differences take them over instead
    // of copying them.
    const ContourSets merged(gk_contour_set_list_union(cut.Get(), nullptr));
    while (from.Count() > 0) {
        auto* minuend = static_cast<GK_CONTOUR_SET*>(gk_list_remove_first(from.Get()));
        if (!gk_contour_set_subtract_merged_taking(minuend, merged.Get(), result.Get()))
            return false;
    }
    AddRegionsFromContourSets(target, result.Get());
    return true;
}

bool Intersection(CTLXCurves& target, const EntityList& a, const EntityList& b)
{
    ContourSets setsA, setsB, result;
    if (!AppendRegionContours(a, setsA.Get()) || !AppendRegionContours(b, setsB.Get()))
        return false;
    for (GK_NODE* node = gk_list_first(setsA.Get()); node; node = gk_node_next(node))
        if (!gk_contour_set_intersect_list(static_cast<const GK_CONTOUR_SET*>(gk_node_data(node)),
                                           setsB.Get(), result.Get()))
            return false;
    AddRegionsFromContourSets(target, result.Get());
    return true;
}

// The GEOS road: copies of the minuends cut in a scratch drawing, whose
// pieces are then copied into the target. 0, nothing added, when GEOS or
// memory fails: the uncut copies are no result.
int GeosDifference(CTLXCurves& target, const EntityList& minuends, const CTLXCurves& subtrahends)
{
    const int before = target.GetCount();
    try {
        CTLXCurves scratch;
        scratch.SetTolerance(target.GetTolerance());
        const int16_t layer = scratch.GetLayers().GetCurrentIndex();
        for (CTLXCurve* minuend : minuends) {
            CTLXCurve* copy = scratch.AddNew();
            copy->CopyFrom(*minuend);
            copy->SetLayer(layer);
        }
        if (!scratch.SubtractRegions(subtrahends))
            return 0;
        AppendCopies(scratch, target);
        return 1;
    } catch (const std::exception&) {
        while (target.GetCount() > before)
            target.RemoveLast();
        return 0;
    }
}

} // namespace

int CTLXCurves::DifferenceOfList(const CTLXCurves& minuends, const CTLXCurves& subtrahends)
{
    return Difference(*this, LiveEntities(minuends), LiveEntities(subtrahends)) ? 1 : 0;
}

int CTLXCurves::DifferenceOf(CTLXCurve& minuend, const CTLXCurves& subtrahends)
{
    return Difference(*this, {&minuend}, LiveEntities(subtrahends)) ? 1 : 0;
}

int CTLXCurves::DifferenceOfOne(const CTLXCurves& minuends, CTLXCurve& subtrahend)
{
    return Difference(*this, LiveEntities(minuends), {&subtrahend}) ? 1 : 0;
}

int CTLXCurves::UnionOfList(const CTLXCurves& list)
{
    ContourSets sets, merged;
    if (!AppendRegionContours(LiveEntities(list), sets.Get()) ||
        !gk_contour_set_list_union(sets.Get(), merged.Get()))
        return 0;
    AddRegionsFromContourSets(*this, merged.Get());
    return 1;
}

int CTLXCurves::IntersectionOfLists(const CTLXCurves& a, const CTLXCurves& b)
{
    return Intersection(*this, LiveEntities(a), LiveEntities(b)) ? 1 : 0;
}

int CTLXCurves::CombineWithCurve(const CTLXCurves& list, CTLXCurve& entity)
{
    return Intersection(*this, LiveEntities(list), {&entity}) ? 1 : 0;
}

GK_LIST* CTLXCurves::RegionsToContours(GK_LIST* sets) const
{
    if (!sets)
        sets = gk_list_new();
    AppendRegionContours(LiveEntities(*this), sets);
    return sets;
}

int CTLXCurves::AddRegionsFromContours(const GK_LIST* sets)
{
    AddRegionsFromContourSets(*this, sets);
    return 1;
}

int CTLXCurves::AddCurveDifference(CTLXCurve& minuend, const CTLXCurves& subtrahends)
{
    const int before = GetCount();
    const int result = DifferenceOf(minuend, subtrahends);
    if (result && GetCount() > before)
        return result;
    return GeosDifference(*this, {&minuend}, subtrahends);
}

int CTLXCurves::AddListDifference(const CTLXCurves& minuends, const CTLXCurves& subtrahends)
{
    const int before = GetCount();
    const int result = DifferenceOfList(minuends, subtrahends);
    if (result && GetCount() > before)
        return result;
    return GeosDifference(*this, LiveEntities(minuends), subtrahends);
}

int CTLXCurves::AddGeosDifference(CTLXCurve& minuend, const CTLXCurves& subtrahends)
{
    const int before = GetCount();
    const int result = GeosDifference(*this, {&minuend}, subtrahends);
    if (GetCount() > before)
        return result;
    return DifferenceOf(minuend, subtrahends);
}
