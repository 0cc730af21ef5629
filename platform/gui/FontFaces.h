#pragma once

#include "platform/CString.h"

#include <vector>

// The installed font families that scale to any size (fontconfig's outline
// faces), one name per family, sorted.
std::vector<CString> ScalableFontFaces();
