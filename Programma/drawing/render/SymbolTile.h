#pragma once

#include "platform/ColorRef.h"
#include "platform/gui/CBitmap.h"
#include "platform/gui/MemoryDC.h"

#include <deque>
#include <memory>

class CDC;
class CDrawContext;
class CSymbol;

// A symbol drawn once and stamped at many places (hatch symbols): a bitmap
// with the symbol's base point at its centre, whose pixels of the key
// colour are left out when stamped.
class CSymbolTile
{
public:
    // The symbol at a size in pixels (larger side of its extents), turned
    // by the angle, in one colour and line width, on a bitmap twice the
    // size; sizes above 500 pixels are drawn halved (and stretched back when
    // stamped). The key is none of the palette's colours. False when the
    // size is below a pixel or the bitmap cannot be had.
    bool Render(const CDrawContext& context, const CSymbol& symbol, double size, double angle, COLORREF color,
                int lineWidth);
    // The base point on the device point; destinations of 3000 pixels or
    // more go in pieces.
    void Stamp(CDC& dc, int x, int y);

    int GetFactor() const { return m_factor; }
    COLORREF GetKey() const { return m_key; }
    const CBitmap& GetBitmap() const { return m_bitmap; }

private:
    CBitmap m_bitmap;
    std::unique_ptr<CMemoryDC> m_source;
    int m_centre = 0;
    int m_factor = 1;
    COLORREF m_key = 0;
};

// Tiles kept by what they were rendered from, so that one drawing renders
// each once; a few at a time, the oldest dropped first.
class CSymbolTileCache
{
public:
    // The tile of the symbol at that size (pixels), angle, colour and line
    // width, rendered on first need; null when it cannot be rendered. Valid
    // until the next call.
    CSymbolTile* Find(const CDrawContext& context, const CSymbol& symbol, double size, double angle, COLORREF color,
                      int lineWidth);

private:
    struct Entry
    {
        const CSymbol* symbol;
        double size;
        double angle;
        COLORREF color;
        int lineWidth;
        std::unique_ptr<CSymbolTile> tile;  // null: could not be rendered
    };
    std::deque<Entry> m_entries;
};
