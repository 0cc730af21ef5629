#pragma once
// A block reference (kind 25) made for a DXF INSERT or for the block of a
// DIMENSION.

#include "core/Point2D.h"

class CBlockDef;
class CTLXCurve;
class CTLXCurves;

// The entity refers to the definition of the host drawing: scaled by (sx,
// sy), turned by rotation (radians) and moved to the insertion point; its
// contents are expanded and its outline is their box.
void MakeDxfBlockReference(CTLXCurve& entity, const CBlockDef& def, CTLXCurves& host,
                           const CPoint2D& insertion, double sx, double sy, double rotation);
