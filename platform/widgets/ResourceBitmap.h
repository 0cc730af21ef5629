#pragma once

#include "platform/gui/CBitmap.h"

// A bitmap the program carries by id (":/bitmaps/<id>.png", compiled in by
// the library that uses it); empty when there is none.
CBitmap LoadResourceBitmap(unsigned id);
