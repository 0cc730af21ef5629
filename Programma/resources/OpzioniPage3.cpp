/*
 * Builds one snap page for two dialog forms: the constructor picks the template, then ties the
 * same control ids to g_DrawingOptions.
 */
#include "resources/OpzioniPage3.h"

#include "resources/OpzioniCamPage3Ids.h"
#include "resources/OpzioniPage3Ids.h"

#include "core/ProgramOptions.h"

#include <climits>

// Both forms give their controls the same ids.
static_assert(OpzioniPage3Ids::kObjectSnapSize == OpzioniCamPage3Ids::kObjectSnapSize &&
              OpzioniPage3Ids::kSmartColour == OpzioniCamPage3Ids::kSmartColour);

// Only the template depends on camForm. The ids below come from the CAD form's list, so the CAM
// list must give equal values; the compile-time check above compares just two of them.
COpzioniPage3::COpzioniPage3(bool camForm)
    : COptionsPage(camForm ? OpzioniCamPage3Ids::kTemplate : OpzioniPage3Ids::kTemplate)
{
    using namespace OpzioniPage3Ids;
    CDrawingOptions& o = g_DrawingOptions;
    AddNumber(kObjectSnapSize, o.m_AutosnapmarkerSizePixel, true, 2, 3);
    AddSwatch(kObjectSnapColour, o.m_CadRGBOSnaps);
    AddNumber(kLifetime, o.m_SecondiDiVitaOSnapElements);
    AddNumber(kExtendedLifetime, o.m_SecondiDiVitaOSnapElementsFar, false, 1, 2);
    AddCheck(kMultipleSnaps, o.m_AbilitaMultiOSnap);
    AddNumber(kPolarSize, o.m_SnapmarkerSizePixel, true, 1, 2);
    AddSwatch(kPolarColour, o.m_CadRGBOrthoMarker);
    AddNumber(kSmartSize, o.m_SmartSnapmarkerSizePixel, true, 1, 2);
    AddSwatch(kSmartColour, o.m_CadRGBSmartMarker);
}
