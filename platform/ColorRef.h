#pragma once

#include <cstdint>

// A colour as 0x00BBGGRR, the form the stored drawings and palettes keep.
using COLORREF = uint32_t;

// Not a colour: the answer of pixel reads outside the surface.
constexpr COLORREF CLR_INVALID = 0xFFFFFFFFu;

constexpr COLORREF RgbColor(uint8_t r, uint8_t g, uint8_t b)
{
    return COLORREF(r) | COLORREF(g) << 8 | COLORREF(b) << 16;
}

constexpr uint8_t GetRValue(COLORREF color) { return uint8_t(color & 0xFF); }
constexpr uint8_t GetGValue(COLORREF color) { return uint8_t((color >> 8) & 0xFF); }
constexpr uint8_t GetBValue(COLORREF color) { return uint8_t((color >> 16) & 0xFF); }
