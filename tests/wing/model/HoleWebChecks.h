#pragma once

#include "RibFixture.h"

#include "wing/model/AlleggSettings.h"
#include "wing/model/AlleggShape.h"

#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

#include <gtest/gtest.h>

#include <vector>

// Checks shared by the tests that cut automatic holes into rib pieces.
namespace ribfixture {

// The hole regions of the shapes that were cut.
inline void CollectCutHoles(CAlleggSettings& settings, CTLXCurves& holes)
{
    for (int i = 0; i < settings.m_Shapes.GetSize(); ++i) {
        CAlleggShape& shape = *settings.m_Shapes.GetAt(i);
        if (shape.m_IsCuttable != 1)
            continue;
        for (int j = 0; j < shape.m_HoleRegions.GetCount(); ++j)
            holes.AddCopy(*shape.m_HoleRegions.GetItem(j), nullptr, CTLXCurves::kKeepLayer);
    }
}

// Each hole lies in exactly one piece, at least clearance from that piece's
// boundary and from every other hole.
inline void ExpectHolesKeepWebs(CTLXCurves& holes, CTLXCurves& pieces, double clearance)
{
    for (int i = 0; i < holes.GetCount(); ++i) {
        const std::vector<CPointArray> ring = Rings(*holes.GetItem(i));
        int inPiece = 0;
        for (int k = 0; k < pieces.GetCount(); ++k) {
            CTLXCurve& piece = *pieces.GetItem(k);
            if (!piece.IsInsideRegion(*ring[0].GetAt(0)))
                continue;
            ++inPiece;
            EXPECT_GE(RingsDistance(ring, Rings(piece)), clearance) << "hole " << i;
        }
        EXPECT_EQ(inPiece, 1) << "hole " << i;
        for (int k = i + 1; k < holes.GetCount(); ++k)
            EXPECT_GE(RingsDistance(ring, Rings(*holes.GetItem(k))), clearance) << i << "/" << k;
    }
}

} // namespace ribfixture
