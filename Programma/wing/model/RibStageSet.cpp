/*
 * Copies and empties a rib's seven cutting stages as one unit. The struct deletes its copy
 * constructor and assignment, so CopyFrom is the way to duplicate a set. A stage added to the
 * struct must join both CopyFrom and Clear, or it would keep stale contents.
 */
#include "wing/model/RibStageSet.h"

CRibStageSet::CRibStageSet()
    : m_AirfoilOutline(-1), m_OutlineAfterSheetings(-1), m_OutlineAfterLE(-1), m_OutlineAfterTE(-1)
{
}

void CRibStageSet::CopyFrom(const CRibStageSet& other)
{
    m_AirfoilOutline.CopyFrom(other.m_AirfoilOutline);
    m_OutlineAfterSheetings.CopyFrom(other.m_OutlineAfterSheetings);
    m_OutlineAfterLE.CopyFrom(other.m_OutlineAfterLE);
    m_OutlineAfterTE.CopyFrom(other.m_OutlineAfterTE);
    m_ListAfterSpars.CopyAllFrom(other.m_ListAfterSpars);
    m_ListAfterSlots.CopyAllFrom(other.m_ListAfterSlots);
    m_ListAfterDecks.CopyAllFrom(other.m_ListAfterDecks);
}

void CRibStageSet::Clear()
{
    m_AirfoilOutline.Clear(false, false);
    m_OutlineAfterSheetings.Clear(false, false);
    m_OutlineAfterLE.Clear(false, false);
    m_OutlineAfterTE.Clear(false, false);
    m_ListAfterSpars.RemoveAll();
    m_ListAfterSlots.RemoveAll();
    m_ListAfterDecks.RemoveAll();
}
