#pragma once

#include "wing/model/AlleggSettings.h"
#include "wing/model/memory/RegionsMeasure.h"

#include "core/ProgramOptions.h"

#include <gtest/gtest.h>

#include <cmath>

// Stage 6 less the holes the shapes hold as cuttable (as the automatic cut
// selects them), cut with no failure by the contour road, or by the GEOS
// road the difference falls back on (its arcs flattened): what stage 7 must
// be when a shape fell back on a form of its own (a web left out, a hole on
// its quadrilateral, a shape left uncut).
inline RegionsMeasure CutByHeldHoles(const CTLXCurves& stageSix, const CAlleggSettings& settings,
                                     bool geosRoad)
{
    CTLXCurves holes;
    for (int s = 0; s < settings.m_Shapes.GetSize(); ++s) {
        const CAlleggShape& shape = *settings.m_Shapes.GetAt(s);
        if (shape.m_HasHoles != 1 || shape.m_IsCuttable != 1)
            continue;
        for (int i = 0; i < shape.m_HoleRegions.GetCount(); ++i) {
            CTLXCurve& hole = *shape.m_HoleRegions.GetItem(i);
            if (std::fabs(hole.GetArea()) >= g_WingOptions.m_AreaMinimaSingoloAlleggAutoMMQ)
                holes.AddCopy(hole, nullptr, CTLXCurves::kKeepLayer);
        }
    }
    CTLXCurves pieces;
    if (!geosRoad)
        pieces.AddListDifference(stageSix, holes);
    for (int i = 0; geosRoad && i < stageSix.GetCount(); ++i)
        pieces.AddGeosDifference(*stageSix.GetItem(i), holes);
    return Measure(pieces);
}

// What a hole cut run with allocation n failing may leave in stage 7: after
// a reported failure the uncut stage, else the normal cut or exactly the
// holes the shapes hold. True when the failure's fallback was taken.
inline bool CheckHoleCut(long n, int done, const RegionsMeasure& got, const RegionsMeasure& uncut,
                         const RegionsMeasure& cut, const CTLXCurves& stageSix, const CAlleggSettings& settings)
{
    if (done == 0) {
        EXPECT_TRUE(Same(got, uncut)) << "allocation " << n << ": " << got.count << " pieces of " << got.area
                                      << " mm² after a failure";
        return true;
    }
    EXPECT_EQ(done, 1) << "allocation " << n;
    if (done != 1 || Same(got, cut))
        return false;
    // A shape that fell back on a form of its own: exactly the holes it
    // holds are cut.
    const RegionsMeasure held = CutByHeldHoles(stageSix, settings, false);
    EXPECT_TRUE(Same(got, held, 0.05) || Same(got, CutByHeldHoles(stageSix, settings, true), 0.05))
        << "allocation " << n << ": " << got.count << " pieces with " << got.holes << " holes of " << got.area
        << " mm², not the " << held.area << " mm² the shapes cut";
    return false;
}
