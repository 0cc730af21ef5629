#pragma once

#include "core/Point3D.h"
#include "platform/ColorRef.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>

// The packed vertex and line blocks are the device's buffer layouts and the
// scene file's bytes: float32 and uint32, little-endian.
static_assert(std::endian::native == std::endian::little);

// Beyond float's range a value becomes an infinity of its sign rather than
// an undefined conversion.
inline float ToFloat32(double value)
{
    if (value > std::numeric_limits<float>::max())
        return std::numeric_limits<float>::infinity();
    if (value < -std::numeric_limits<float>::max())
        return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

// The unit normal of (b - a) x (c - a), worked in float32 as the device
// does; a zero vector for points on one line.
CPoint3D UnitNormal32(const CPoint3D& a, const CPoint3D& b, const CPoint3D& c);

inline uint8_t* PutFloat32(uint8_t* at, double value)
{
    const float f = ToFloat32(value);
    std::memcpy(at, &f, sizeof f);
    return at + sizeof f;
}

inline uint8_t* PutUint32(uint8_t* at, uint32_t value)
{
    std::memcpy(at, &value, sizeof value);
    return at + sizeof value;
}

inline uint8_t* PutPoint32(uint8_t* at, const CPoint3D& p)
{
    return PutFloat32(PutFloat32(PutFloat32(at, p.x), p.y), p.z);
}

// ARGB of the colour's channels times the factor, truncated.
inline uint32_t ScaledArgb(COLORREF color, double factor, int alpha)
{
    const auto scaled = [factor](uint8_t channel) {
        return static_cast<uint32_t>(static_cast<double>(channel) * factor) & 0xFFu;
    };
    return (static_cast<uint32_t>(alpha) & 0xFFu) << 24 | scaled(GetRValue(color)) << 16 |
           scaled(GetGValue(color)) << 8 | scaled(GetBValue(color));
}
