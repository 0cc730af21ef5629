#pragma once

#include <cstdint>

class CDC;
struct CRect;

// The part of the device range [left, right) x [top, bottom) that the
// device context shows (its clip box), as a rectangle small enough for the
// device's int32 sizes: the device boxes of entities far out saturate at
// both ends of the int32 range. The start is moved in by whole steps, so
// that a pattern drawn from it keeps its place. False when nothing shows.
bool ShownDeviceRect(const CDC& dc, int64_t left, int64_t top, int64_t right, int64_t bottom, int step,
                     CRect& shown);
