/*
 * Builds the reference through the entity's own MakeBlockReference, with false and two 0.0 as
 * fixed arguments.
 */
#include "drawing/formats/DxfBlockReference.h"

#include "drawing/entities/TLXCurve.h"

void MakeDxfBlockReference(CTLXCurve& entity, const CBlockDef& def, CTLXCurves& host,
                           const CPoint2D& insertion, double sx, double sy, double rotation)
{
    entity.MakeBlockReference(def, false, host, insertion, 0.0, 0.0, sx, sy, rotation);
}
