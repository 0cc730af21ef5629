// The wing's share of the geometry cache: every rib's and angled rib's
// finished outlines, panel by panel, in list order.
#include "wing/model/Centina.h"
#include "wing/model/CentinaAngled.h"
#include "wing/model/GeometryCacheCurves.h"
#include "wing/model/Pannelli.h"
#include "wing/model/Pannello.h"

// The order of the lists and curves is the stream's layout: nothing in it names the member an
// outline belongs to, so a changed order would read streams already written into the wrong
// members. The first failure ends the rib with 0.
int CCentina::SerializeCache(CFile& file, bool storing)
{
    CRibSection& s = m_Section;
    for (CTLXCurves* list : {&s.m_ListWithTabs, &s.m_SparPieces, &s.m_SparParts2, &s.m_SparExtra, &s.m_LEPieces,
                             &s.m_TEPieces, &s.m_SheetingPieces, &s.m_SlotPieces, &s.m_SlotShapes, &s.m_SlotParts,
                             &s.m_DeckCuts}) {
        if (!SerializeCacheCurveArray(file, storing, *list))
            return 0;
    }
    for (CTLXCurve* curve : {&s.m_HingeCutPart, &s.m_Template4, &s.m_Template5}) {
        if (!SerializeCacheCurve(file, storing, *curve))
            return 0;
    }
    return 1;
}

int CCentinaAngled::SerializeCache(CFile& file, bool storing)
{
    return SerializeCacheCurveArray(file, storing, m_FinalPieces);
}

// The rib counts are not written. Reading fills the ribs the panel already has, so it must hold as
// many of both sorts, in the same order, as when the stream was written.
int CPannello::SerializeRibCaches(CFile& file, bool storing)
{
    for (int i = 0; i < m_Centine.GetSize(); ++i) {
        if (!m_Centine.GetAt(i)->SerializeCache(file, storing))
            return 0;
    }
    for (int i = 0; i < m_CentineAngled.GetSize(); ++i) {
        if (!m_CentineAngled.GetAt(i)->SerializeCache(file, storing))
            return 0;
    }
    return 1;
}

bool CPannelli::SerializeCache(CFile& file, bool storing)
{
    // A failure stops here without undoing what earlier panels have read.
    for (int i = 0; i < GetSize(); ++i) {
        if (!GetAt(i)->SerializeRibCaches(file, storing))
            return false;
    }
    return true;
}
