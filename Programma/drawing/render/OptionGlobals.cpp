/*
 * The block colour is looked up in g_ColorTable at the call, so the stored value does not follow
 * later palette changes by itself.
 */
#include "drawing/render/OptionGlobals.h"

#include "core/ProgramOptions.h"
#include "drawing/entities/DrawingGlobals.h"
#include "drawing/entities/EntityOptions.h"
#include "drawing/render/DrawContext.h"
#include "drawing/styles/ColorPalette.h"

void ApplyOptionGlobals()
{
    g_ReverseTextOnMirror = g_DrawingOptions.m_MIRRTEXT;
    g_DefaultTextHeight = g_DrawingOptions.m_AltezzaTestoDefault;
    g_CamMaterialBlockColor = g_ColorTable.GetColor(g_DrawingOptions.m_iCamMaterialBlockColor);
}
