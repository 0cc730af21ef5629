/*
 * Pairs the cursor and grip controls with fields of the shared g_DrawingOptions in the
 * constructor, leaving the exchange of values to COptionsPage.
 */
#include "resources/OpzioniPage2.h"

#include "resources/OpzioniPage2Ids.h"

#include "core/ProgramOptions.h"

COpzioniPage2::COpzioniPage2() : COptionsPage(OpzioniPage2Ids::kTemplate)
{
    using namespace OpzioniPage2Ids;
    CDrawingOptions& o = g_DrawingOptions;
    // The cursor sizes are handed over by control id alone; the grip rows below name the option
    // they edit.
    AddCursorSizes(kCrosshair, kSelectionSquare, kSnapSquare);
    AddNumber(kGrips, o.m_GripSizePixel, true, 1, 2);
    AddNumber(kGripsType4, o.m_GripSizePixelT4, true, 1, 2);
    AddNumber(kMaxVertices, o.m_MaxNumLineePolilineaPerVT2PuntiMezzo, false, -1, 0);
    AddCheck(kGripIndex, o.m_MOSTRA_INDICE_VERTICI);
    AddSwatch(kGripType1, o.m_CadRGBVertT1);
    AddSwatch(kGripType2, o.m_CadRGBVertT2);
    AddSwatch(kGripType3, o.m_CadRGBVertT3);
    AddSwatch(kGripType4, o.m_CadRGBVertT4);
    AddSwatch(kSnappedGrips, o.m_CadRGBVertHover);
    AddSwatch(kSelectedGrips, o.m_CadRGBVertSnapped);
}
