/*
 * Ties two check boxes to their options, each stored as 1 when checked and 0 otherwise.
 */
#include "resources/OpzioniCamPage5.h"

#include "resources/OpzioniCamPage5Ids.h"

#include "core/ProgramOptions.h"

COpzioniCamPage5::COpzioniCamPage5() : COptionsPage(OpzioniCamPage5Ids::kTemplate)
{
    AddCheck(OpzioniCamPage5Ids::kRegionArcs, g_DrawingOptions.m_CAM_APPROSSIMA_IN_ARCHI_REGIONI);
    AddCheck(OpzioniCamPage5Ids::kPolylineArcs, g_DrawingOptions.m_CAM_APPROSSIMA_IN_ARCHI_POLILINEE);
}
