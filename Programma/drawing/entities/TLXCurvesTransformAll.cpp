// One move, scale or matrix transform applied to every entity of a
// collection.

#include "drawing/entities/TLXCurves.h"

#include "drawing/entities/TLXCurve.h"

#include "core/Transform2D.h"

int CTLXCurves::MoveAll(double dx, double dy)
{
    const int count = GetCount();
    for (int i = 0; i < count; ++i)
        GetItem(i)->MoveBy(dx, dy);
    return count;
}

void CTLXCurves::ScaleAll(CPoint2D base, double factor)
{
    const int count = GetCount();
    for (int i = 0; i < count; ++i)
        GetItem(i)->Scale(base, factor);
}

void CTLXCurves::ScaleXYAll(CPoint2D base, double sx, double sy)
{
    // Pieces appended while scaling are scaled already.
    const int count = GetCount();
    for (int i = 0; i < count; ++i) {
        CTLXCurve* entity = GetItem(i);
        if (!entity->IsErased())
            entity->ScaleXY(base, sx, sy, this, nullptr, 1);
    }
}

void CTLXCurves::TransformAll(const CTransform2D& transform)
{
    if (transform.IsIdentity())
        return;
    if (transform.IsPureTranslation()) {
        MoveAll(transform.GetElement(0, 2), transform.GetElement(1, 2));
        return;
    }
    // Pieces appended while transforming are transformed already.
    const int count = GetCount();
    for (int i = 0; i < count; ++i) {
        CTLXCurve* entity = GetItem(i);
        if (!entity->IsErased())
            entity->TransformInto(transform, this, nullptr, 1);
    }
}
