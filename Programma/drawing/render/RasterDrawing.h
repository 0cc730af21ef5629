#pragma once

#include "platform/ColorRef.h"

class CDC;
class CDrawContext;
class CTLXCurve;
struct CPicture;

// A raster image (kind 16): its picture stretched into its placement,
// turned and transformed through the device's world transform, the key
// colour left transparent; the outline as well when the picture cannot be
// shown, and a stipple over a selected one. The picture is decoded (or read
// from its file) once and kept with the entity; one that cannot be is
// reported once.
void DrawRasterImage(CDrawContext& context, const CTLXCurve& entity);

// The picture into a device rectangle; false for an empty picture.
bool DrawRasterBitmap(CDC& dc, CPicture& picture, int left, int top, int right, int bottom);

// The pixels of the source rectangle drawn at (x, y), those of the
// transparent colour left out.
void DrawTransparentBitmap(CDC& dc, CDC& source, int x, int y, int width, int height, COLORREF transparent);
