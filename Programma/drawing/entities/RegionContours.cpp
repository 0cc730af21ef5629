/*
 * Carries regions to the curve library's contour sets and back again. On the way out, a region's
 * outline and holes become one array of records that the library joins into sets. On the way back,
 * a set's contours become loose entities first, from which a region with holes or plain copies are
 * added to the target. The caller keeps ownership of the set list throughout and releases it with
 * FreeContourSets.
 */
#include "drawing/entities/RegionContours.h"

#include "drawing/entities/LineTypeTable.h"
#include "drawing/entities/RegionData.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

#include "core/Tolerances.h"
#include "geomlib/gk_contour.h"
#include "geomlib/gk_contour_build.h"
#include "geomlib/gk_list.h"

#include <memory>

namespace {

// Has the void* signature gk_list_free expects of its callback, so the list can free each set it
// holds.
void FreeSet(void* set)
{
    gk_contour_set_free(static_cast<GK_CONTOUR_SET*>(set));
}

// False when memory ran out.
bool AppendRegionSets(CTLXCurve& region, GK_LIST* sets)
{
    // The outline goes in first and the holes follow in boundary order. The records still belong
    // to the region and are only borrowed for the call.
    std::vector<const GK_CURVE*> records{region.GetGeometry(1)};
    for (int i = 0; i < region.GetRegionBoundaryCount(); ++i)
        records.push_back(region.GetRegionBoundary(i)->GetGeometry(1));
    return gk_contours_from_records(records, kLengthTolMm, sets) != nullptr;
}

void AppendCopyOnCurrentLayer(CTLXCurves& target, const CTLXCurve& source)
{
    CTLXCurve* copy = target.AddNew();
    copy->CopyFrom(source);
    copy->SetLayer(target.GetLayers().GetCurrentIndex());
}

// The set's contours as loose entities at the target's tolerance; a scratch
// collection would build its layer and style tables for each set.
std::vector<std::unique_ptr<CTLXCurve>> PiecesOf(const GK_CONTOUR_SET& set, double tolerance)
{
    std::vector<std::unique_ptr<CTLXCurve>> pieces;
    for (GK_NODE* node = gk_list_first(set.contours); node; node = gk_node_next(node)) {
        auto piece = std::make_unique<CTLXCurve>(-1, tolerance);
        CTLXCurve::SetFromContour(static_cast<const GK_CONTOUR*>(gk_node_data(node)), *piece);
        // Contours that yield no geometry kind are dropped here, so the first piece left may come
        // from a later contour of the set.
        if (piece->GetKind() != CTLXCurve::kNone)
            pieces.push_back(std::move(piece));
    }
    return pieces;
}

void AddRegionFromSet(CTLXCurves& target, const GK_CONTOUR_SET& set)
{
    const std::vector<std::unique_ptr<CTLXCurve>> pieces = PiecesOf(set, target.GetTolerance());
    if (pieces.empty())
        return;
    CTLXCurve& first = *pieces.front();
    CTLXCurve& region = *target.AddNew();
    // An open first piece skips MakeRegionFrom, and either failure turns the entity just added
    // into a plain copy of that piece.
    const bool outline = first.IsClosed() && region.MakeRegionFrom(first, false, false, 0.0);
    if (!outline)
        region.CopyFrom(first);
    // Of three pieces closed, closed and open, the first becomes the outline, the second a hole
    // and the third a separate entity. The region reference stays in use across those additions,
    // so AddNew must not move existing entities.
    for (size_t i = 1; i < pieces.size(); ++i) {
        CTLXCurve& piece = *pieces[i];
        if (outline && piece.IsClosed())
            region.AddRegionHole(piece, false, false, 0.0);
        else
            AppendCopyOnCurrentLayer(target, piece);
    }
}

} // namespace

// The pointers are borrowed from the collection and are valid only while their entities exist.
EntityList LiveEntities(const CTLXCurves& curves)
{
    EntityList entities;
    entities.reserve(curves.GetCount());
    for (int i = 0; i < curves.GetCount(); ++i) {
        CTLXCurve* entity = curves.GetItem(i);
        if (entity && !entity->IsErased())
            entities.push_back(entity);
    }
    return entities;
}

bool AppendRegionContours(const EntityList& entities, GK_LIST* sets)
{
    if (!sets)
        return false;
    // Entities that are erased, not regions or without geometry are skipped and do not count as
    // failure. On false the sets already appended stay in the list, for the caller to free.
    for (CTLXCurve* entity : entities)
        if (entity->GetKind() == CTLXCurve::kRegion && !entity->IsErased() &&
            entity->GetGeometry(1) && !AppendRegionSets(*entity, sets))
            return false;
    return true;
}

void AddRegionsFromContourSets(CTLXCurves& target, const GK_LIST* sets)
{
    for (GK_NODE* node = gk_list_first(sets); node; node = gk_node_next(node))
        AddRegionFromSet(target, *static_cast<const GK_CONTOUR_SET*>(gk_node_data(node)));
}

void FreeContourSets(GK_LIST* sets)
{
    gk_list_free(sets, FreeSet);
}

void AppendCopies(const CTLXCurves& from, CTLXCurves& to)
{
    // The live entities are gathered before the first append, so the loop does not run over the
    // copies it makes.
    for (CTLXCurve* source : LiveEntities(from)) {
        CTLXCurve* copy = to.AddNew();
        copy->CopyFrom(*source);
        // Layer and line type indexes have meaning only within their own collection, so both are
        // looked up in the source and translated to the target's. A negative line type refers to
        // no table entry and is left as copied.
        const CTLXLayer* layer = from.GetLayers().GetItem(source->GetLayer());
        copy->SetLayer(static_cast<int16_t>(to.ImportLayer(layer, &from.GetLineTypes())));
        if (source->GetLineType() >= 0)
            copy->SetLineType(static_cast<int16_t>(
                to.ImportLineType(from.GetLineTypes().GetAt(source->GetLineType()))));
    }
}
