#pragma once

#include "core/BoundingBox.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

// A device rectangle in pixels, y down (top above bottom on screen, so
// top < bottom).
struct CDeviceRect
{
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    // In 64 bits: saturated corners may lie at both ends of the int32 range.
    int64_t Width() const { return int64_t{right} - left; }
    int64_t Height() const { return int64_t{bottom} - top; }
};

// Maps world coordinates (y up) to device pixels (y down) and back:
// device = (world - offset) * scale. After a fit, scaleY is normally negative.
// Device values saturate at the int32 range; a non-number maps to 0.
struct CViewTransform
{
    double scaleX = 1.0;
    double scaleY = 1.0;
    double offsetX = 0.0;
    double offsetY = 0.0;

    // Truncation of (x - offset) * scale + 0.49999: an exact half rounds down.
    int32_t ToDeviceX(double x) const;
    int32_t ToDeviceY(double y) const;
    double ToWorldX(int32_t x) const { return x / scaleX + offsetX; }
    double ToWorldY(int32_t y) const { return y / scaleY + offsetY; }
    // Truncation of length * scale +- 0.4999, by the sign of the scale.
    int32_t ToDeviceLengthX(double length) const;
    int32_t ToDeviceLengthY(double length) const;
    double ToWorldLengthX(int32_t length) const { return length / scaleX; }
    double ToWorldLengthY(int32_t length) const { return length / scaleY; }

    CDeviceRect BoxToRect(const CBoundingBox& box) const;
    void RectToBox(const CDeviceRect& rect, CBoundingBox& box) const;

    // Places the box in the rectangle. With keepAspect one scale serves both
    // axes, the box is centred in the spare direction, and shift moves the
    // picture by that many device units when the height limits the scale.
    // A box of no size, or a fit that would give a zero or non-finite scale
    // or offset, changes nothing.
    void FitBox(const CDeviceRect& rect, CBoundingBox box, bool keepAspect, int shift);

    // A device value: truncated, saturated, 0 for a non-number. Inline, as
    // painting places every point through it.
    static int32_t TruncToDevice(double v)
    {
        if (std::isnan(v))
            return 0;
        // Within the range the conversion truncates; outside it the bound is
        // what truncating and saturating would give.
        return static_cast<int32_t>(std::clamp(v, -2147483648.0, 2147483647.0));
    }
};

inline int32_t CViewTransform::ToDeviceX(double x) const { return TruncToDevice((x - offsetX) * scaleX + 0.49999); }

inline int32_t CViewTransform::ToDeviceY(double y) const { return TruncToDevice((y - offsetY) * scaleY + 0.49999); }
