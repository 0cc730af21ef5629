#pragma once

#include "platform/CString.h"

class CBitmap;

// Writes the picture into a raster file of the extension's type ("tif",
// "png", "bmp", "jpg") in a colour mode: 0 black and white (every pixel
// that is not white becomes black; grey in a JPEG), 1 grey scale, 2 256
// colours (24-bit in a JPEG), 3 16M colours; the resolution goes into the
// file. The file is replaced only when the whole picture was written; false,
// with the reason, otherwise.
bool WriteRasterFile(const char* path, const char* extension, const CBitmap& picture, int colourMode,
                     int dotsPerInch, CString& error);
