#pragma once

#include "resources/PrintJob.h"

#include "platform/CString.h"

// Renders the layout's print rectangle with its margins at the layout's
// resolution and saves it as a raster file of the type its extension names
// in the layout's colour mode. False, with the reason, when the picture
// would be too large or the file cannot be written (an old file then stays).
bool PrintToRasterFile(const char* path, const CPrintJob& job, const CPrintJob::Painter& paint,
                       CColorPalette* palette, CString& error);
