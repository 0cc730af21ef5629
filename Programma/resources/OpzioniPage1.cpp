/*
 * Ties the page's controls to fields of the shared g_DrawingOptions while the page is built;
 * showing and storing the values is left to COptionsPage.
 */
#include "resources/OpzioniPage1.h"

#include "resources/OpzioniPage1Ids.h"

#include "core/ProgramOptions.h"

#include <cmath>

COpzioniPage1::COpzioniPage1() : COptionsPage(OpzioniPage1Ids::kTemplate)
{
    using namespace OpzioniPage1Ids;
    CDrawingOptions& o = g_DrawingOptions;
    AddSwatch(kBackground, o.m_CadBGColor);
    AddSwatch(kCommandBackground, o.m_ColoreSfondoTestoEditViewCad);
    AddSwatch(kCommandText, o.m_ColoreTestoEditViewCad);
    AddSwatch(kConstructionLines, o.m_ColoreRGBLineaCostruzione);
    AddFontControls(kFontName, kFontStyle, kFontHeight);
    AddCheck(kHighlight, o.m_AbilitaCurvaLampeggianteSottoSelezione);
    AddCheck(kReferenceLines, o.m_VisualizzaLineediRiferimento);
    AddCheck(kCursorTooltip, o.m_VisualizzaTooltipSuCursore);
    AddNumber(kPointSize, o.m_DimPunto, true, -1, 0);
    AddDecimal(
        kTextHeight, 2, [] { return g_DrawingOptions.m_AltezzaTestoDefault; },
        [](double typed) {
            // An infinite or NaN height is dropped and the old one stays; no range is imposed
            // here, so zero or a negative height passes this test.
            if (std::isfinite(typed))
                g_DrawingOptions.m_AltezzaTestoDefault = typed;
        });
    AddNumber(kRegionArea, o.m_MinAreaRegioneHatchPixels, false, -1, 0);
}
