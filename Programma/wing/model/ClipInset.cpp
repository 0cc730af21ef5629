/*
 * Insets clip outlines into pieces and cuts regions down to their overlap with those pieces. The
 * outlines must be added before the cutting, as a region meets just the pieces present at that
 * moment. A piece's contour sets are built when a region first comes near it and stay in m_sets
 * for later regions, while the region's own sets last for one call.
 */
#include "wing/model/ClipInset.h"

#include "wing/model/WingRegions.h"

#include "drawing/entities/RegionContours.h"
#include "drawing/entities/TLXCurve.h"

#include "geomlib/gk_boolean.h"
#include "geomlib/gk_list.h"

#include <new>

namespace {

// Well beyond the drawing tolerance: pieces farther apart share no area.
constexpr double kNearMarginMM = 1.0;

} // namespace

void CClipInset::SetsDeleter::operator()(GK_LIST* sets) const
{
    FreeContourSets(sets);
}

CClipInset::CClipInset(CTLXCurves& tableOwner) : m_pieces(tableOwner)
{
}

void CClipInset::AddInsets(CTLXCurves& outlines, double distance)
{
    AppendInsets(outlines, distance, m_pieces);
}

void CClipInset::AddInset(CTLXCurve& outline, double distance)
{
    AppendInset(outline, distance, m_pieces);
}

const GK_LIST* CClipInset::SetsOf(int piece) const
{
    // Pieces are added at the end, so growing the vector keeps the sets already made at their
    // indices.
    m_sets.resize(m_pieces.GetCount());
    Sets& sets = m_sets[piece];
    if (!sets) {
        Sets made(gk_list_new());
        if (!AppendRegionContours({m_pieces.GetItem(piece)}, made.get()))
            throw std::bad_alloc();
        // Stored once complete: a failed build throws with the slot still empty, and a later call
        // builds it anew.
        sets = std::move(made);
    }
    return sets.get();
}

void CClipInset::IntersectInto(CTLXCurve& region, CTLXCurves& target) const
{
    CBoundingBox reach;
    region.GetExtents(reach);
    reach.Inflate(kNearMarginMM, kNearMarginMM);
    Sets regionSets;
    for (int i = 0; i < m_pieces.GetCount(); ++i) {
        CBoundingBox own;
        m_pieces.GetItem(i)->GetExtents(own);
        if (!reach.Intersects(own))
            continue;
        // A region near no piece is spared the making of its own sets.
        if (!regionSets) {
            regionSets.reset(gk_list_new());
            if (!AppendRegionContours({&region}, regionSets.get()))
                throw std::bad_alloc();
        }
        for (GK_NODE* node = gk_list_first(SetsOf(i)); node; node = gk_node_next(node)) {
            Sets result(gk_list_new());
            if (!gk_contour_set_intersect_list(static_cast<const GK_CONTOUR_SET*>(gk_node_data(node)),
                                               regionSets.get(), result.get()))
                throw std::bad_alloc();
            AddRegionsFromContourSets(target, result.get());
        }
    }
}
