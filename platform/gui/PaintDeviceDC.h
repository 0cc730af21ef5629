#pragma once

#include "platform/gui/CDC.h"

// A surface drawing on a Qt paint device for the time of one paint: a
// widget from its paint handler, a printer, an image. The device must
// outlive the surface. Pixel reads and raster operations work when the
// device is an image.
class CPaintDeviceDC : public CDC
{
public:
    explicit CPaintDeviceDC(QPaintDevice& device, bool printing = false);
    ~CPaintDeviceDC() override;

    // False when painting on the device could not begin.
    bool IsOpen() const;
};
