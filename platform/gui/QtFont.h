#pragma once

#include "platform/gui/CFont.h"

#include <QFont>

// The Qt font that draws the font: its matched family, weight, slant, lines
// and pixel size, stretched to its character width.
QFont ToQFont(const CFont& font);
