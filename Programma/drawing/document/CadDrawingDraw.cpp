/*
 * Paints the CAD drawing's entities, on request over the background picture.
 */
#include "drawing/document/CadDrawing.h"

void CCadDrawing::Draw(CDrawContext& context)
{
    PaintEntities(context, m_contextCollectorEnabled, {});
}

void CCadDrawing::DrawWithRaster(CDrawContext& context, int greyLevel)
{
    DrawRasterImage(context, greyLevel);
    Draw(context);
}
