/*
 * Puts the CAD option pages on one sheet and adds the drawing's line pattern length to what a
 * cancel restores.
 */
#include "resources/OpzioniSheet.h"

#include "drawing/entities/TLXCurves.h"

COpzioniSheet::COpzioniSheet(IOptionsHost& host, CTLXCurves* drawing, CWnd* parent)
    : COptionsSheet(host, parent), m_drawing(drawing), m_more(drawing)
{
    for (COptionsPage* page : {static_cast<COptionsPage*>(&m_view), static_cast<COptionsPage*>(&m_cursor),
                               static_cast<COptionsPage*>(&m_snaps), static_cast<COptionsPage*>(&m_more)})
        AddOptionsPage(*page);
}

void COpzioniSheet::TakeBackup()
{
    if (m_drawing)
        m_patternLength = m_drawing->GetLineTypeScale();
}

// TakeBackup must have run first, otherwise the initial 1.0 would be written into the drawing.
void COpzioniSheet::RestoreBackup()
{
    COptionsSheet::RestoreBackup();
    if (m_drawing)
        m_drawing->SetLineTypeScale(m_patternLength);
}
