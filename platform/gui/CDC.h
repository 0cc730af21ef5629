#pragma once

#include "platform/ColorRef.h"
#include "platform/gui/CBrush.h"
#include "platform/gui/CFont.h"
#include "platform/gui/CPen.h"
#include "platform/gui/CRect.h"

#include <cstdint>
#include <memory>
#include <vector>

class CBitmap;
class QPaintDevice;

enum BackgroundMode : int32_t { TRANSPARENT = 1, OPAQUE = 2 };

// How a pen or brush colour meets the pixels already there.
enum RasterOp2 : int32_t {
    R2_BLACK = 1,
    R2_NOT = 6,        // inverts the pixels, whatever the colour
    R2_XORPEN = 7,     // colour ^ pixel: drawing twice restores (rubber bands)
    R2_MASKPEN = 9,
    R2_NOTXORPEN = 10,
    R2_NOP = 11,
    R2_COPYPEN = 13,
    R2_MERGEPEN = 15,
    R2_WHITE = 16,
};

// Text reference point: one horizontal and one vertical choice, and whether
// text starts at (and moves) the current position.
enum TextAlign : uint32_t {
    TA_LEFT = 0,
    TA_TOP = 0,
    TA_UPDATECP = 1,
    TA_RIGHT = 2,
    TA_CENTER = 6,
    TA_BOTTOM = 8,
    TA_BASELINE = 24,
};

// Compatible: rectangles and ellipses leave out their right and bottom edges.
// Advanced: they keep them, and world transforms may be set.
enum GraphicsMode : int32_t { GM_COMPATIBLE = 1, GM_ADVANCED = 2 };

enum StretchMode : int32_t { BLACKONWHITE = 1, COLORONCOLOR = 3, HALFTONE = 4 };

// Combining a path or rectangle with the clip region.
enum RegionMode : int32_t { RGN_AND = 1, RGN_OR = 2, RGN_XOR = 3, RGN_DIFF = 4, RGN_COPY = 5 };
// What clip operations answer.
enum RegionKind : int32_t { RGN_ERROR = 0, NULLREGION = 1, SIMPLEREGION = 2, COMPLEXREGION = 3 };

// Point types of a path read back; PT_CLOSEFIGURE is or-ed into the last
// point of a closed figure.
enum PathPointType : uint8_t { PT_CLOSEFIGURE = 1, PT_LINETO = 2, PT_BEZIERTO = 4, PT_MOVETO = 6 };

// Block transfers: how source (or brush) pixels meet the target's.
enum BlitOp : uint32_t {
    SRCCOPY = 1,
    SRCPAINT,     // source | target
    SRCAND,       // source & target
    SRCINVERT,    // source ^ target
    NOTSRCCOPY,
    DSTINVERT,
    PATCOPY,      // the brush
    PATINVERT,    // brush ^ target
    BLACKNESS,
    WHITENESS,
};

enum DeviceCap : int32_t {
    TECHNOLOGY,       // DT_RASDISPLAY or DT_RASPRINTER
    HORZSIZE,         // millimetres
    VERTSIZE,
    HORZRES,          // pixels
    VERTRES,
    BITSPIXEL,
    PLANES,
    LOGPIXELSX,       // dots per inch
    LOGPIXELSY,
    PHYSICALWIDTH,    // whole page, pixels (printers; the surface elsewhere)
    PHYSICALHEIGHT,
    PHYSICALOFFSETX,  // unprintable margin, pixels
    PHYSICALOFFSETY,
};
enum Technology : int32_t { DT_RASDISPLAY = 1, DT_RASPRINTER = 2 };

// World-to-device transform: x' = x eM11 + y eM21 + eDx, y' = x eM12 + y eM22 + eDy.
struct XFORM
{
    float eM11 = 1.0f;
    float eM12 = 0.0f;
    float eM21 = 0.0f;
    float eM22 = 1.0f;
    float eDx = 0.0f;
    float eDy = 0.0f;
};

struct TEXTMETRIC
{
    int32_t tmHeight = 0;          // ascent + descent
    int32_t tmAscent = 0;
    int32_t tmDescent = 0;
    int32_t tmInternalLeading = 0; // cell height above the character height
    int32_t tmExternalLeading = 0;
    int32_t tmAveCharWidth = 0;
    int32_t tmMaxCharWidth = 0;
};

// A drawing surface: a bitmap in memory (CMemoryDC), a window or printer
// (CPaintDeviceDC), a PDF file (CPdfDC). Coordinates are logical pixels,
// y down, mapped to the device by the world transform. The surface keeps
// copies of the pen, brush and font selected into it, a text and a
// background colour, the modes below, a current position, a clip region
// (device space, kept through later transform changes) and a path while one
// is being recorded. Lines exclude their last pixel, so that joined lines
// and lines drawn twice in R2_XORPEN meet exactly. Without antialiasing.
// Raster operations other than R2_COPYPEN, pixel reads and flood fills work
// on bitmaps only.
class CDC
{
public:
    virtual ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    bool IsPrinting() const;
    // The width, in dots, below which no pen draws: on paper a hairline
    // (width 0) would otherwise be the thinnest line the device can make.
    void SetLeastPenWidth(double dots);
    double GetLeastPenWidth() const;
    int32_t GetDeviceCaps(int32_t index) const;
    // Device pixels per logical pixel: above 1 on a screen of high density.
    double GetDevicePixelRatio() const;

    // --- State ---------------------------------------------------------

    // The saved level (1, 2 ...), 0 when nothing can be drawn.
    int SaveDC();
    // A level returned by SaveDC, or -1 for the last one; later levels go too.
    bool RestoreDC(int savedDC);

    // Each returns the object it replaces.
    CPen SelectObject(const CPen& pen);
    CBrush SelectObject(const CBrush& brush);
    CFont SelectObject(const CFont& font);
    const CPen& GetCurrentPen() const;
    const CBrush& GetCurrentBrush() const;
    const CFont& GetCurrentFont() const;

    // Each Set returns the previous value.
    COLORREF SetTextColor(COLORREF color);
    COLORREF GetTextColor() const;
    COLORREF SetBkColor(COLORREF color);
    COLORREF GetBkColor() const;
    // TRANSPARENT or OPAQUE (text cells and pen gaps in the background colour).
    int32_t SetBkMode(int32_t mode);
    int32_t GetBkMode() const;
    // 0 (nothing changed) for an unknown operation.
    int32_t SetROP2(int32_t rop);
    int32_t GetROP2() const;
    uint32_t SetTextAlign(uint32_t flags);
    uint32_t GetTextAlign() const;
    // Extra pixels after every character.
    int32_t SetTextCharacterExtra(int32_t extra);
    int32_t SetGraphicsMode(int32_t mode);
    int32_t GetGraphicsMode() const;
    int32_t SetStretchBltMode(int32_t mode);

    // --- Transform -----------------------------------------------------

    // Refused (false) in GM_COMPATIBLE, or for a singular or non-finite
    // transform.
    bool SetWorldTransform(const XFORM& transform);
    XFORM GetWorldTransform() const;
    CPoint LPtoDP(CPoint point) const;

    // --- Clipping (device space) ---------------------------------------

    // The rectangle in logical coordinates, mapped through the transform.
    int32_t IntersectClipRect(int32_t left, int32_t top, int32_t right, int32_t bottom);
    int32_t ExcludeClipRect(int32_t left, int32_t top, int32_t right, int32_t bottom);
    // No clipping.
    int32_t RemoveClip();
    // Combines the closed path with the clip region and discards the path;
    // RGN_ERROR when no path is closed.
    int32_t SelectClipPath(int32_t mode);
    // Logical bounds of what may be drawn.
    int32_t GetClipBox(CRect& box) const;

    // --- Lines and shapes ----------------------------------------------

    CPoint MoveTo(int32_t x, int32_t y);
    CPoint MoveTo(CPoint point) { return MoveTo(point.x, point.y); }
    bool LineTo(int32_t x, int32_t y);
    bool LineTo(CPoint point) { return LineTo(point.x, point.y); }
    CPoint GetCurrentPosition() const;
    bool Polyline(const CPoint* points, int count);
    // Cubic Bezier curves on from the current position, three points each
    // (two control points, then the end, which becomes the current
    // position); false unless count is a positive multiple of 3.
    bool PolyBezierTo(const CPoint* points, int count);
    // Filled with the brush (odd-even rule), outlined with the pen.
    bool Polygon(const CPoint* points, int count);
    bool Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom);
    bool Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom);
    // The elliptical arc in the box, counter-clockwise in logical space from
    // the ray through (x1, y1) to the ray through (x2, y2); equal rays give
    // the whole ellipse.
    bool Arc(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t x1, int32_t y1,
             int32_t x2, int32_t y2);
    // Device pixels of the rectangle, whatever the pen and raster operation.
    void FillSolidRect(const CRect& rect, COLORREF color);
    bool FillRect(const CRect& rect, const CBrush& brush);
    // Through the transform; the colour set, or CLR_INVALID.
    COLORREF SetPixel(int32_t x, int32_t y, COLORREF color);
    COLORREF GetPixel(int32_t x, int32_t y) const;
    // Fills with the brush from the point out to the border colour; false
    // when the point is outside the clip region or on the border colour.
    bool FloodFill(int32_t x, int32_t y, COLORREF border);

    // --- Paths ---------------------------------------------------------

    // Between BeginPath and EndPath the drawing operations above, and
    // TextOut, add figures to the path instead of drawing.
    bool BeginPath();
    bool EndPath();
    bool AbortPath();
    bool CloseFigure();
    // Each discards the path.
    bool StrokePath();
    bool FillPath();
    bool StrokeAndFillPath();
    // The path becomes the outline of stroking it with the current pen.
    bool WidenPath();
    // Curves become lines.
    bool FlattenPath();
    // The closed path in logical coordinates: the number of points, -1
    // when there is none.
    int GetPath(std::vector<CPoint>& points, std::vector<uint8_t>& types) const;

    // --- Text ----------------------------------------------------------

    // UTF-8 text; length -1: up to the terminator.
    bool TextOut(int32_t x, int32_t y, const char* text, int length = -1);
    CSize GetTextExtent(const char* text, int length = -1) const;
    bool GetTextMetrics(TEXTMETRIC& metrics) const;

    // --- Block transfers -----------------------------------------------

    // From the source's device pixels to this surface's logical rectangle.
    bool BitBlt(int32_t x, int32_t y, int32_t width, int32_t height, CDC* source, int32_t sourceX,
                int32_t sourceY, uint32_t op);
    bool StretchBlt(int32_t x, int32_t y, int32_t width, int32_t height, CDC* source,
                    int32_t sourceX, int32_t sourceY, int32_t sourceWidth, int32_t sourceHeight,
                    uint32_t op);
    // As StretchBlt with SRCCOPY from the bitmap, read without a surface on
    // it, so that several surfaces may draw the same bitmap at once.
    bool StretchBitmap(int32_t x, int32_t y, int32_t width, int32_t height, const CBitmap& source,
                       int32_t sourceX, int32_t sourceY, int32_t sourceWidth, int32_t sourceHeight);
    // The source bitmap's width x height pixels from (sourceX, sourceY) one
    // to one onto this surface's device pixels from its top-left corner,
    // whatever its device pixel ratio. Source pixels outside the bitmap are
    // left out, the rest keep their place.
    bool CopyDevicePixels(CDC* source, int32_t sourceX, int32_t sourceY, int32_t width, int32_t height);
    // The brush alone (PATCOPY, PATINVERT, DSTINVERT, BLACKNESS, WHITENESS).
    bool PatBlt(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t op);
    // Stretches the source, leaving out its pixels of the key colour.
    bool TransparentBlt(int32_t x, int32_t y, int32_t width, int32_t height, CDC* source,
                        int32_t sourceX, int32_t sourceY, int32_t sourceWidth,
                        int32_t sourceHeight, COLORREF key);
    // Blends the source over the target with a constant alpha (0-255),
    // times the source's own alpha when sourceAlpha is set.
    bool AlphaBlend(int32_t x, int32_t y, int32_t width, int32_t height, CDC* source,
                    int32_t sourceX, int32_t sourceY, int32_t sourceWidth, int32_t sourceHeight,
                    uint8_t constantAlpha, bool sourceAlpha);

    // Draws what was queued; reading pixels of the target does it itself.
    void Flush();

    struct Impl;

protected:
    CDC();
    // The subclasses point the surface at its device.
    Impl& GetImpl() const { return *m_impl; }

private:
    std::unique_ptr<Impl> m_impl;
};
