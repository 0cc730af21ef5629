#pragma once

#include "drawing/entities/TLXCurves.h"

#include "core/BoundingBox.h"
#include "geomlib/gk_types.h"

#include <memory>
#include <vector>

class CTLXCurve;

// Clip outlines inset by a web thickness, each piece's contour sets made
// once on first use, for the shapes that clip their holes to them: many
// holes clip to the same few pieces, and making the pieces' sets again for
// every hole cost as much as the clipping.
class CClipInset
{
public:
    CClipInset() = default;
    // Shares the tables of tableOwner (which must outlive it).
    explicit CClipInset(CTLXCurves& tableOwner);
    CClipInset(const CClipInset&) = delete;
    CClipInset& operator=(const CClipInset&) = delete;

    // Every outline of the list, or the one outline, inset by the distance
    // and added to the pieces.
    void AddInsets(CTLXCurves& outlines, double distance);
    void AddInset(CTLXCurve& outline, double distance);

    int GetCount() const { return m_pieces.GetCount(); }
    CBoundingBox MeasureExtents() const { return m_pieces.MeasureExtents(); }
    // The region's overlap with every piece whose box comes near its own,
    // piece by piece, appended to the target. std::bad_alloc when memory
    // runs out, never a clip that lacks a piece.
    void IntersectInto(CTLXCurve& region, CTLXCurves& target) const;

private:
    struct SetsDeleter
    {
        void operator()(GK_LIST* sets) const;
    };
    using Sets = std::unique_ptr<GK_LIST, SetsDeleter>;

    const GK_LIST* SetsOf(int piece) const;

    CTLXCurves m_pieces;
    mutable std::vector<Sets> m_sets;
};
