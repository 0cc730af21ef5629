/*
 * Paints the CAM drawing's entities, passing the toolpath drawing along as a callback.
 */
#include "drawing/document/CamDrawing.h"

void CCamDrawing::Draw(CDrawContext& context)
{
    PaintEntities(context, true, [&] { GetToolpaths().DrawAll(context, *GetCurves()); });
}
