#pragma once

#include "platform/gui/CBitmap.h"

#include <algorithm>
#include <cstdlib>
#include <string>

// Probes of what a test drew into a bitmap.

// The box of the pixels that differ from the background; count 0 when none.
struct InkBox
{
    int left = 0;
    int top = 0;
    int right = -1;   // inclusive
    int bottom = -1;
    int count = 0;

    int Width() const { return count ? right - left + 1 : 0; }
    int Height() const { return count ? bottom - top + 1 : 0; }
};

// The box of the pixels whose colour passes the test.
template <typename Test>
InkBox FindPixels(const CBitmap& bitmap, Test passes)
{
    InkBox box;
    for (int y = 0; y < bitmap.GetHeight(); ++y)
        for (int x = 0; x < bitmap.GetWidth(); ++x) {
            if (!passes(bitmap.GetPixel(x, y)))
                continue;
            if (box.count == 0) {
                box.left = box.right = x;
                box.top = box.bottom = y;
            }
            box.left = std::min(box.left, x);
            box.right = std::max(box.right, x);
            box.top = std::min(box.top, y);
            box.bottom = std::max(box.bottom, y);
            ++box.count;
        }
    return box;
}

inline InkBox FindInk(const CBitmap& bitmap, COLORREF background)
{
    return FindPixels(bitmap, [&](COLORREF color) { return color != background; });
}

inline InkBox FindColor(const CBitmap& bitmap, COLORREF wanted)
{
    return FindPixels(bitmap, [&](COLORREF color) { return color == wanted; });
}

// A pixel of the colour or of its smoothed edge over the background: every
// channel lies between the background's and the colour's.
inline bool IsTintOf(COLORREF pixel, COLORREF wanted, COLORREF background)
{
    if (pixel == background)
        return false;
    for (int shift : {0, 8, 16}) {
        const int p = (pixel >> shift) & 0xFF, w = (wanted >> shift) & 0xFF, b = (background >> shift) & 0xFF;
        if (p < std::min(w, b) || p > std::max(w, b))
            return false;
    }
    return true;
}

// Text is drawn smoothed: its pixels are tints of its colour.
inline InkBox FindTint(const CBitmap& bitmap, COLORREF wanted, COLORREF background)
{
    return FindPixels(bitmap, [&](COLORREF color) { return IsTintOf(color, wanted, background); });
}

inline int CountColor(const CBitmap& bitmap, COLORREF color)
{
    int count = 0;
    for (int y = 0; y < bitmap.GetHeight(); ++y)
        for (int x = 0; x < bitmap.GetWidth(); ++x)
            count += bitmap.GetPixel(x, y) == color;
    return count;
}

inline bool SameBitmaps(const CBitmap& a, const CBitmap& b)
{
    if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight())
        return false;
    for (int y = 0; y < a.GetHeight(); ++y)
        for (int x = 0; x < a.GetWidth(); ++x)
            if (a.GetPixel(x, y) != b.GetPixel(x, y))
                return false;
    return true;
}

// With VELMORA_TEST_PICTURES set to a folder, the bitmap is saved there as
// name.png, to be looked at.
inline void KeepPicture(const CBitmap& bitmap, const std::string& name)
{
    if (const char* folder = std::getenv("VELMORA_TEST_PICTURES"))
        bitmap.SaveAsPng((std::string(folder) + "/" + name + ".png").c_str());
}
