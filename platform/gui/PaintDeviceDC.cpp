/*
 * Attaches a drawing surface to a Qt paint device for its own lifetime, taking colour depth and
 * resolution from the device or from defaults.
 */
#include "platform/gui/PaintDeviceDC.h"

#include "platform/gui/CDCImpl.h"

#include <QPaintDevice>

CPaintDeviceDC::CPaintDeviceDC(QPaintDevice& device, bool printing)
{
    Impl& d = GetImpl();
    d.printing = printing;
    d.bitsPerPixel = device.depth() > 0 ? device.depth() : 32;
    d.dotsPerInchX = device.logicalDpiX() > 0 ? device.logicalDpiX() : 96;
    d.dotsPerInchY = device.logicalDpiY() > 0 ? device.logicalDpiY() : 96;
    // The cast is valid only for an image; other devices pass a null raster.
    QImage* raster = device.devType() == QInternal::Image ? static_cast<QImage*>(&device) : nullptr;
    d.Attach(&device, raster);
}

CPaintDeviceDC::~CPaintDeviceDC()
{
    GetImpl().Detach();
}

bool CPaintDeviceDC::IsOpen() const
{
    return GetImpl().IsActive();
}
