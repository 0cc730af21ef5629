#pragma once

#include "core/BoundingBox.h"
#include "core/Point2D.h"
#include "core/ViewTransform.h"
#include "drawing/entities/PrintArea.h"

#include <climits>
#include <cstdint>
#include <functional>
#include <vector>

class CColorPalette;
class CDC;
class CDrawContext;
class CPrintAreaData;
struct CRect;

// One printing of a printing layout on sheets of a given size: its tiling
// into W x H pages, where each page lies in the drawing, its alignment
// marks, and each page drawn onto a device whose origin is the sheet's
// top-left corner (a printer, a PDF file, a bitmap).
class CPrintJob
{
public:
    using Painter = std::function<void(CDrawContext&)>;

    // The layout is borrowed for the job's life; sizes in paper millimetres.
    CPrintJob(const CPrintAreaData& layout, double pageWidthMm, double pageHeightMm);

    CPrintArea::Fault GetFault() const { return m_tiling.CheckTiling(); }
    int CountPagesX() const { return m_tiling.CountPagesX(); }
    int CountPagesY() const { return m_tiling.CountPagesY(); }
    int CountPages() const { return CountPagesX() * CountPagesY(); }
    const CPrintAreaData& GetLayout() const { return m_layout; }
    double GetPageWidthMm() const { return m_pageWidthMm; }
    double GetPageHeightMm() const { return m_pageHeightMm; }

    struct Page
    {
        int column = 0;
        int row = 0;                  // 0 is the bottom row
        CBoundingBox box;             // drawing units, before the layout's rotation
        std::vector<CPoint2D> marks;  // centres of the alignment crosses
        double markHalf = 0.0;        // half size of a cross, drawing units
    };
    // Page 1 is the top-left or the bottom-left one, as the layout orders them.
    Page GetPage(int number) const;

    // Draws the page on a device of that many dots per inch: the drawing
    // through `paint`, then the alignment marks. With a part, the surface
    // holds only that rectangle of the page's dots, drawn as the whole
    // page draws them there.
    void DrawPage(CDC& dc, int number, double dpiX, double dpiY, const Painter& paint, CColorPalette* palette,
                  const CRect* part = nullptr) const;

    // The raster output of the layout: the print rectangle at the layout's
    // resolution with its margins on each side, in dots.
    struct RasterPage
    {
        int width = 0;
        int height = 0;
        int marginX = 0;
        int marginY = 0;
    };
    // False when the layout's sizes or resolution give no picture, or one
    // of more than kMaxRasterPixels.
    bool GetRasterPage(RasterPage& page) const;
    // Draws the band of `rows` rows of the raster page that starts at row
    // `top` into a bitmap of the page's width, visiting only the entities
    // near the band.
    void DrawRaster(CDC& dc, const Painter& paint, CColorPalette* palette, int top = 0, int rows = INT_MAX) const;
    // The rows of a band of the page's width at 32 bits a pixel that keeps
    // every band within kMaxBandKilobytes.
    static int RasterBandHeight(int64_t width, int64_t height, int attempt = 0);

    // The picture is drawn in bands, so only the file limits its size.
    static constexpr int64_t kMaxRasterPixels = int64_t{1} << 32;
    static constexpr int64_t kMaxBandKilobytes = 50000;

    // The thinnest line on paper: hairlines and weight 0 print this wide.
    static constexpr double kLeastLineWidthMm = 0.05;

private:
    double DrawingUnitsPerMm() const;
    // Draws the drawing's box onto the device rectangle, cut to the clip;
    // the surface is the part from column deviceLeft and row deviceTop of a
    // device of deviceColumns x deviceRows dots (0: the surface's own).
    void DrawBox(CDC& dc, const CBoundingBox& box, const CDeviceRect& target, CRect clip, double dpi,
                 const Painter& paint, CColorPalette* palette, int32_t deviceTop = 0, int32_t deviceRows = 0,
                 int32_t deviceLeft = 0, int32_t deviceColumns = 0) const;
    void DrawMarks(CDC& dc, const Page& page, const CViewTransform& transform) const;

    const CPrintAreaData& m_layout;
    double m_pageWidthMm;
    double m_pageHeightMm;
    CPrintArea m_tiling;  // drawing units
};
