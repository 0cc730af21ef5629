#pragma once

#include "platform/ColorRef.h"

#include <cstdint>

// Pen styles. A pen wider than one pixel is always drawn solid.
enum PenStyle : int32_t {
    PS_SOLID = 0,
    PS_DASH = 1,
    PS_DOT = 2,        // one pixel on, one off
    PS_DASHDOT = 3,
    PS_DASHDOTDOT = 4,
    PS_NULL = 5,       // draws nothing
};

// How lines and outlines are stroked: a style, a width in logical units (0 is
// the cosmetic pen, one pixel whatever the transform) and a colour. Wide pens
// have round ends and joins. A plain value: the surface keeps its own copy.
class CPen
{
public:
    CPen() = default;
    CPen(int32_t style, int32_t width, COLORREF color);

    int32_t GetStyle() const { return m_style; }
    int32_t GetWidth() const { return m_width; }
    COLORREF GetColor() const { return m_color; }

    friend bool operator==(const CPen& a, const CPen& b)
    {
        return a.m_style == b.m_style && a.m_width == b.m_width && a.m_color == b.m_color;
    }

private:
    int32_t m_style = PS_SOLID;
    int32_t m_width = 0;
    COLORREF m_color = 0;
};

inline CPen::CPen(int32_t style, int32_t width, COLORREF color)
    : m_style(style >= PS_SOLID && style <= PS_NULL ? style : PS_SOLID),
      m_width(width < 0 ? 0 : width),
      m_color(color & 0x00FFFFFFu)
{
}
