#pragma once

#include "core/Point2D.h"

#include <cstdint>

class CBackgroundRaster;
struct CViewTransform;

// The pixels of a background picture as the snap reads them.
class IPicturePixels
{
public:
    virtual ~IPicturePixels() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // 0x..RRGGBB of the pixel, rows top down; only asked inside the picture.
    virtual uint32_t Rgb(int x, int y) const = 0;
};

// The point onto the darkest line of the picture near it: within the
// aperture (drawing units, at most 20 picture pixels) each dark pixel is
// scored by the darkness around it, corners and crossings higher, and the
// best one (the cursor's own pixel keeping ties) takes the point. toPicture
// maps drawing points onto picture pixels with rows bottom up, as the
// picture is placed. A white picture never snaps; false when nothing moved.
bool SnapToPictureLines(CPoint2D& point, double aperture, const CViewTransform& toPicture, const IPicturePixels& pixels);

// The same over a drawing's background picture, placed in its box, read
// from or stored with the drawing alike. Needs the picture's display made
// (the painting makes it); false otherwise.
bool SnapToBackgroundPicture(CPoint2D& point, double aperture, const CBackgroundRaster& raster);
