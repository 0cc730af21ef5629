/*
 * Assembles the CAM options sheet from pages it holds as members, handing the palette to the view
 * page alone.
 */
#include "resources/OpzioniCamSheet.h"

COpzioniCamSheet::COpzioniCamSheet(IOptionsHost& host, const CColorPalette* palette, CWnd* parent)
    : COptionsSheet(host, parent), m_view(palette)
{
    // The casts give the differently typed pages one pointer type, which the braced list needs.
    for (COptionsPage* page : {static_cast<COptionsPage*>(&m_view), static_cast<COptionsPage*>(&m_cursor),
                               static_cast<COptionsPage*>(&m_toolpath), static_cast<COptionsPage*>(&m_snaps),
                               static_cast<COptionsPage*>(&m_import), static_cast<COptionsPage*>(&m_more)})
        AddOptionsPage(*page);
}
