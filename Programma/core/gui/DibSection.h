#pragma once

#include "platform/ColorRef.h"
#include "platform/gui/CBitmap.h"

#include <array>
#include <cstdint>
#include <vector>

// Compression codes of a section header.
enum DibCompression : uint32_t { BI_RGB = 0, BI_BITFIELDS = 3 };

// What describes a section's pixels: its size (a positive height counts
// rows from the bottom), depth, compression, colour table (depths up to 8)
// and channel masks (16 and 32 bits).
struct CDibHeader
{
    int32_t width = 0;
    int32_t height = 0;
    uint16_t planes = 1;
    uint16_t bitCount = 0;
    uint32_t compression = BI_RGB;
    uint32_t colorsUsed = 0;
    std::vector<COLORREF> colors;
    std::array<uint32_t, 3> masks{};  // red, green, blue
};

// The program's fixed 256-colour palette: the twenty static colours, 18
// hues of twelve tints and shades, and a grey ramp.
const std::array<COLORREF, 256>& CreateFixedPalette();

// The header of a section: black and white for 1 bit, the sixteen standard
// colours for 4, the fixed palette for 8, 5-5-5 masks for 16, none for 24,
// 8-8-8 masks for 32; for 1 and 8 bits a caller's table (2 or 256 entries)
// replaces the standard one.
CDibHeader MakeDibHeader(int32_t width, int32_t height, int bitsPerPixel,
                         const std::vector<COLORREF>* callerColors = nullptr);

// A bitmap of the size and depth with the header's colour table; empty when
// the depth is not one of 1, 4, 8, 16, 24, 32 or the size cannot be had.
CBitmap CreateDibSection(int32_t width, int32_t height, int bitsPerPixel);
CBitmap CreateDibSectionFromColors(int32_t width, int32_t height, int bitsPerPixel,
                                   const std::vector<COLORREF>& colors);
