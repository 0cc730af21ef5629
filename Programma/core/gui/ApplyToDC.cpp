/*
 * Copies the matrix into an XFORM, narrowing to float. XFORM works on row vectors, so element (1,
 * 0) goes to eM12 and (0, 1) to eM21.
 */
#include "core/gui/ApplyToDC.h"

#include "core/Transform2D.h"
#include "platform/gui/CDC.h"

bool ApplyToDC(const CTransform2D& transform, CDC& dc)
{
    XFORM world;
    world.eM11 = float(transform.GetElement(0, 0));
    world.eM12 = float(-transform.GetElement(1, 0));
    world.eM21 = float(-transform.GetElement(0, 1));
    world.eM22 = float(transform.GetElement(1, 1));
    world.eDx = float(transform.GetElement(0, 2));
    world.eDy = float(transform.GetElement(1, 2));
    return dc.SetWorldTransform(world);
}
