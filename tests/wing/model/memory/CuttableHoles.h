#pragma once

#include "wing/model/AlleggSettings.h"
#include "wing/model/memory/RegionsMeasure.h"

#include "core/ProgramOptions.h"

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
