#pragma once

#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

// One set of a rib's cutting stages: the outline after each single-piece
// cut (airfoil, sheetings, leading edges, trailing edges) and the piece
// lists after spars, slots and decks.
struct CRibStageSet
{
    CRibStageSet();
    CRibStageSet(const CRibStageSet&) = delete;
    CRibStageSet& operator=(const CRibStageSet&) = delete;

    void CopyFrom(const CRibStageSet& other);
    void Clear();

    CTLXCurve m_AirfoilOutline;
    CTLXCurve m_OutlineAfterSheetings;
    CTLXCurve m_OutlineAfterLE;
    CTLXCurve m_OutlineAfterTE;
    CTLXCurves m_ListAfterSpars;
    CTLXCurves m_ListAfterSlots;
    CTLXCurves m_ListAfterDecks;
};
