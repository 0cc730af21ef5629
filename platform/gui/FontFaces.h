#pragma once

#include "platform/CString.h"

#include <vector>

// The installed font families that scale to any size (fontconfig's outline
// faces), one name per family, sorted.
std::vector<CString> ScalableFontFaces();
// The installed families drawn from fixed-size bitmaps only, sorted.
std::vector<CString> BitmapFontFaces();
