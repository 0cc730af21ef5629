#pragma once

#include "platform/ColorRef.h"

#include <array>
#include <cstdint>

// How shapes are filled: not at all, with one colour, or with an 8 x 8
// monochrome pattern whose 0 bits take the surface's text colour and 1 bits
// its background colour (the leftmost pixel is the high bit of a row). The
// pattern is aligned to the device's origin, whatever the transform.
class CBrush
{
public:
    enum Kind : uint8_t { kNull, kSolid, kPattern };

    // The hollow brush.
    CBrush() = default;
    explicit CBrush(COLORREF color) : m_kind(kSolid), m_color(color & 0x00FFFFFFu) {}
    static CBrush FromPattern(const std::array<uint8_t, 8>& rows);

    Kind GetKind() const { return m_kind; }
    COLORREF GetColor() const { return m_color; }
    const std::array<uint8_t, 8>& GetPattern() const { return m_pattern; }

    friend bool operator==(const CBrush& a, const CBrush& b)
    {
        return a.m_kind == b.m_kind && a.m_color == b.m_color && a.m_pattern == b.m_pattern;
    }

private:
    Kind m_kind = kNull;
    COLORREF m_color = 0;
    std::array<uint8_t, 8> m_pattern{};
};

inline CBrush CBrush::FromPattern(const std::array<uint8_t, 8>& rows)
{
    CBrush brush;
    brush.m_kind = kPattern;
    brush.m_pattern = rows;
    return brush;
}
