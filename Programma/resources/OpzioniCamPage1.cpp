/*
 * Registers the controls of one page in its constructor; the transparency list is filled by hand
 * and writes its option as soon as an entry is chosen.
 */
#include "resources/OpzioniCamPage1.h"

#include "resources/OpzioniCamPage1Ids.h"

#include "core/ProgramOptions.h"

namespace {

// Entry n of the list stands for n times this step, so 0 to 100 makes 21 entries and entry 7 is
// 35.
constexpr int kTransparencyStep = 5;
constexpr int kMostTransparency = 100;

}  // namespace

COpzioniCamPage1::COpzioniCamPage1(const CColorPalette* palette) : COptionsPage(OpzioniCamPage1Ids::kTemplate)
{
    using namespace OpzioniCamPage1Ids;
    CDrawingOptions& o = g_DrawingOptions;
    AddSwatch(kBackground, o.m_CamBGColor);
    AddSwatch(kCommandBackground, o.m_ColoreSfondoTestoEditViewCam);
    AddSwatch(kCommandText, o.m_ColoreTestoEditViewCam);
    AddPaletteSwatch(kMaterialBlock, o.m_iCamMaterialBlockColor, palette);
    m_transparency = &AddCombo(kMaterialTransparency);
    AddFontControls(kFontName, kFontStyle, kFontHeight);
    AddCheck(kHighlight, o.m_AbilitaCurvaLampeggianteSottoSelezione);
    AddCheck(kReferenceLines, o.m_VisualizzaLineediRiferimento);
    AddCheck(kCursorTooltip, o.m_VisualizzaTooltipSuCursore);
    // Zero is allowed for both numbers: typing -4 here halves to -2, which is not above -1, so 0
    // is stored.
    AddNumber(kPointSize, o.m_DimPunto, true, -1, 0);
    AddNumber(kRegionArea, o.m_MinAreaRegioneHatchPixels, false, -1, 0);
}

void COpzioniCamPage1::FillExtras()
{
    CComboBox& box = *m_transparency;
    // FillControls may run again, and a second pass must not repeat the entries.
    if (box.GetCount() == 0) {
        for (int percent = 0; percent <= kMostTransparency; percent += kTransparencyStep)
            box.AddString(CString::Formatted("%i", percent));
        box.SetChosenHandler([&box] {
            const int chosen = box.GetCurSel();
            if (chosen >= 0)
                g_DrawingOptions.m_CamMaterialBlockTransparency = chosen * kTransparencyStep;
        });
    }
    // A stored value that is not a step leaves the list without a selection.
    box.SetCurSel(box.FindStringExact(-1, CString::Formatted("%i", g_DrawingOptions.m_CamMaterialBlockTransparency)));
}
