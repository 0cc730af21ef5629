#pragma once

#include "drawing/entities/GkCurvePtr.h"

class CTransform2D;

// The closed outline of a w x h box centred on the origin, rotated by the
// rotation (when above kAngleTolRad in size), mapped by the transform and then
// moved to the centre: the placement outline of raster images and metafile
// texts.
// Sizes below kLengthTolMm in magnitude must have been replaced by the caller.
GkCurvePtr BuildPlacedRectangle(double centreX, double centreY, double width, double height,
                                double rotation, const CTransform2D& transform);
