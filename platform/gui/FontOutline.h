#pragma once

#include "platform/gui/CFont.h"
#include "platform/gui/CRect.h"

#include <cstdint>
#include <vector>

// A 2 x 2 matrix of 16.16 fixed-point values applied to an outline:
// x' = x eM11 + y eM21, y' = x eM12 + y eM22.
struct MAT2
{
    int32_t eM11 = 0x10000;
    int32_t eM12 = 0;
    int32_t eM21 = 0;
    int32_t eM22 = 0x10000;
};

struct GLYPHMETRICS
{
    uint32_t gmBlackBoxX = 0;   // pixels
    uint32_t gmBlackBoxY = 0;
    CPoint gmptGlyphOrigin;     // upper left of the black box, y up
    int16_t gmCellIncX = 0;     // advance to the next character
    int16_t gmCellIncY = 0;
};

constexpr uint32_t GDI_ERROR = 0xFFFFFFFFu;

// The native outline form: contours, each a 16-byte header {uint32 byte
// size of the contour, uint32 TT_POLYGON_TYPE, start point x, y} and curve
// records {uint16 type, uint16 point count, the points}; every coordinate a
// little-endian 16.16 value in pixels, y up. A QSPLINE record lists
// quadratic control points and ends on the curve; between two control
// points the curve passes their midpoint. The last record of a contour need
// not return to the start point: the contour closes by itself.
constexpr uint32_t TT_POLYGON_TYPE = 24;
constexpr uint16_t TT_PRIM_LINE = 1;
constexpr uint16_t TT_PRIM_QSPLINE = 2;

// The outline of one character (a Unicode code point) of the font, unhinted
// at the font's size and transformed by the matrix. Returns the size of the
// outline in bytes and fills the buffer when one is given; GDI_ERROR when no
// font file can be found or the character cannot be outlined. A blank
// character (a space) has an empty outline.
uint32_t GetGlyphOutline(const LOGFONT& font, uint32_t character, const MAT2& matrix,
                         GLYPHMETRICS& metrics, std::vector<uint8_t>* buffer);
