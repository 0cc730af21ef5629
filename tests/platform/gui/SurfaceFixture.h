#pragma once

#include "platform/gui/CBitmap.h"
#include "platform/gui/MemoryDC.h"
#include "support/DrawingProbe.h"

#include <memory>

constexpr COLORREF kWhite = RgbColor(255, 255, 255);
constexpr COLORREF kBlack = RgbColor(0, 0, 0);
constexpr COLORREF kRed = RgbColor(255, 0, 0);
constexpr COLORREF kBlue = RgbColor(0, 0, 255);

// A white bitmap with a memory surface on it.
struct Surface
{
    explicit Surface(int width = 64, int height = 48) : bitmap(width, height)
    {
        bitmap.Fill(kWhite);
        dc = std::make_unique<CMemoryDC>(bitmap);
    }
    // Finishes drawing and hands the pixels out.
    const CBitmap& Pixels()
    {
        dc->Flush();
        return bitmap;
    }
    COLORREF At(int x, int y)
    {
        dc->Flush();
        return bitmap.GetPixel(x, y);
    }

    CBitmap bitmap;
    std::unique_ptr<CMemoryDC> dc;
};
