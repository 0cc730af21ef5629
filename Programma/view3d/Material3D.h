#pragma once

#include <array>

// A device material kept as data: each colour r, g, b, a in 0 .. 1.
struct CMaterial3D
{
    using Colour = std::array<float, 4>;
    Colour diffuse{};
    Colour ambient{};
    Colour specular{};
    Colour emissive{};
    float power = 0.0f;
};
