#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// What a background picture stored as a TIFF file tells of itself: its
// size in pixels, its resolution and, for a picture with a colour map, its
// palette. Read through libtiff from the bytes in memory.
struct CRasterImageInfo
{
    struct Rgb
    {
        uint8_t red = 0;
        uint8_t green = 0;
        uint8_t blue = 0;
        bool operator==(const Rgb&) const = default;
    };

    uint32_t width = 0;
    uint32_t height = 0;
    double dotsPerInch = 0.0;   // 0 when the picture gives none
    std::vector<Rgb> palette;   // empty without a colour map

    // Nullopt when the bytes are not a TIFF picture libtiff can read.
    static std::optional<CRasterImageInfo> ReadTiff(const std::vector<uint8_t>& bytes);
};
