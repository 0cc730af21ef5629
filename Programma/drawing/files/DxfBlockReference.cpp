/*
 * Turns an entity into a block reference whose geometry is a closed polyline around the block's
 * extents, placed by the reference's own insert transform.
 */
#include "drawing/files/DxfBlockReference.h"

#include "drawing/entities/BlockDef.h"
#include "drawing/entities/CurveBlockData.h"
#include "drawing/entities/PolylineRecordBuild.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

#include "core/BoundingBox.h"
#include "core/Transform2D.h"

#include <memory>

void MakeDxfBlockReference(CTLXCurve& entity, const CBlockDef& def, CTLXCurves& host,
                           const CPoint2D& insertion, double sx, double sy, double rotation)
{
    auto data = std::make_unique<CCurveBlockData>(def, host, insertion, 0.0, 0.0, sx, sy, rotation);
    const CTransform2D placement = data->GetInsertTransform(&def);
    const CBoundingBox box = def.GetCurves().GetExtents(false);
    CPoint2D corners[] = {{box.left, box.bottom, 1}, {box.right, box.bottom, 1}, {box.right, box.top, 1},
                          {box.left, box.top, 1},    {box.left, box.bottom, 1}};
    // Each corner is transformed, not the box, so the outline of a turned block turns with it; the
    // fifth point repeats the first to close it.
    for (CPoint2D& corner : corners)
        placement.TransformPoint(corner);
    GK_CURVE* outline = NewPolylineFromPoint(corners[0]);
    for (int i = 1; outline && i < 5; ++i)
        outline = AppendPolylinePoint(outline, corners[i]);
    // Without a full outline the entity stays untouched, and data is freed on return.
    if (!outline)
        return;
    entity.SetGeometry(outline, false, CTLXCurve::kBlock);
    entity.SetKindData(std::move(data));
}
