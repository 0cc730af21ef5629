#pragma once

#include "core/Point2D.h"

class CTLXCurve;

// Grip moves of the boxes of metafile texts (15), raster images (16) and
// print areas (28).

// Corner i moves to p with the opposite corner fixed; dragging across it
// mirrors a raster image; a raster whose option word is set keeps its
// picture's ratio; a box with a placement transform only moves.
void MoveBoxCorner(CTLXCurve& entity, int i, const CPoint2D& p);
// Handles 0-3 move the top, right, bottom or left side along the box's own
// axis, keeping the opposite side; 4 moves the centre, 5 turns the box. d
// is p minus the handle.
void MoveBoxHandle(CTLXCurve& entity, int handle, const CPoint2D& p, const CPoint2D& d);
// A print area of a named paper format only moves; another is resized with
// the opposite corner fixed, its sizes in paper millimetres.
void MovePrintAreaCorner(CTLXCurve& entity, int i, const CPoint2D& p);
