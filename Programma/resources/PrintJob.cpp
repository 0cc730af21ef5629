/*
 * Splits a print area into sheets and draws them, or draws the area as one picture in bands. The
 * constructor sets up the tiling in drawing units, and GetPage takes a sheet's box and alignment
 * marks from it. DrawPage and DrawRaster both end in DrawBox, which fits a box to a device
 * rectangle, sets the clip, rotation and culling and lets the caller's painter draw. The transform
 * is fitted to the whole sheet or picture even when only a part is drawn, so that the parts join
 * without shifts.
 */
#include "resources/PrintJob.h"

#include "core/Tolerances.h"
#include "drawing/entities/PrintAreaData.h"
#include "drawing/render/DrawContext.h"
#include "platform/gui/CDC.h"
#include "platform/gui/CPen.h"
#include "platform/gui/CRect.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace {

constexpr double kMmPerInch = 25.4;
// A rotation smaller than this prints upright.
constexpr double kLeastRotation = 1e-7;
// What is drawn reaches this far past the page, so that wide lines and
// texts crossing its edge still print.
constexpr double kCullMarginPercent = 5.0;
// The alignment crosses are dotted: dots and gaps of this length on paper.
constexpr double kMarkDotMm = 0.5;

// Rounds to the nearest dot for lengths that are not negative: 210 mm at 1200 dpi are 9921.26, so
// 9921.
int32_t Dots(double mm, double dpi)
{
    return int32_t(mm * dpi / kMmPerInch + 0.5);
}

// The upright box around the four turned corners: a 4 x 2 box turned by 90 degrees about its
// centre becomes 2 x 4.
CBoundingBox TurnedExtents(const CBoundingBox& box, CPoint2D centre, double angle)
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    CBoundingBox out;
    bool first = true;
    for (const auto& [x, y] : {std::pair{box.left, box.bottom}, {box.right, box.bottom}, {box.left, box.top},
                               {box.right, box.top}}) {
        const double dx = x - centre.x;
        const double dy = y - centre.y;
        const double tx = centre.x + dx * c - dy * s;
        const double ty = centre.y + dx * s + dy * c;
        // The first corner starts the box; otherwise its initial values would count as a corner.
        if (first)
            out.SetFromCorners(tx, ty, tx, ty);
        out.left = std::min(out.left, tx);
        out.right = std::max(out.right, tx);
        out.bottom = std::min(out.bottom, ty);
        out.top = std::max(out.top, ty);
        first = false;
    }
    return out;
}

CRect ToRect(const CDeviceRect& r)
{
    return CRect{r.left, r.top, r.right, r.bottom};
}

}  // namespace

CPrintJob::CPrintJob(const CPrintAreaData& layout, double pageWidthMm, double pageHeightMm)
    : m_layout(layout), m_pageWidthMm(pageWidthMm), m_pageHeightMm(pageHeightMm)
{
    const CPrintAreaData& a = layout;
    // The layout's lengths and the page size are in paper millimetres, while the centre is already
    // in drawing units and is passed as it is.
    m_tiling.Setup(a.m_centre.x, a.m_centre.y, a.PaperToDrawingUnits(a.m_width), a.PaperToDrawingUnits(a.m_height),
                   a.PaperToDrawingUnits(pageWidthMm), a.PaperToDrawingUnits(pageHeightMm), false,
                   a.PaperToDrawingUnits(a.m_tileOverlapX), a.PaperToDrawingUnits(a.m_tileOverlapY),
                   a.m_fanfold != 0, a.m_printCentered != 0, a.PaperToDrawingUnits(a.m_leftMargin),
                   a.PaperToDrawingUnits(a.m_bottomMargin));
}

double CPrintJob::DrawingUnitsPerMm() const
{
    return m_layout.PaperToDrawingUnits(1.0);
}

CPrintJob::Page CPrintJob::GetPage(int number) const
{
    const int across = CountPagesX();
    const int down = CountPagesY();
    Page page;
    // A number outside the job gives the nearest page instead of failing.
    const int index = std::clamp(number, 1, CountPages()) - 1;
    page.column = index % across;
    page.row = index / across;
    // Rows count upwards from the bottom of the area, so a start at the top left mirrors them.
    // With 3 pages across and 2 down, page 4 is column 0, row 1, or row 0 when mirrored.
    if (m_layout.m_firstCellTopLeft)
        page.row = down - 1 - page.row;
    const CBoundingBox& rect = m_tiling.GetRect();
    const double left = m_tiling.GetStepX() * page.column + m_tiling.GetMarginX() + rect.left;
    const double bottom = m_tiling.GetStepY() * page.row + m_tiling.GetMarginY() + rect.bottom;
    page.box.SetFromCorners(left, bottom, left + m_tiling.GetPageWidth(), bottom + m_tiling.GetPageHeight());

    // A single page has no neighbour to be aligned with and gets no marks.
    if (!m_layout.m_tileMarkers || CountPages() < 2)
        return page;
    const double ox = m_tiling.GetOverlapX() / 2.0;
    const double oy = m_tiling.GetOverlapY() / 2.0;
    // The larger half overlap sets the arm length for both directions of the cross.
    page.markHalf = std::max(ox, oy);
    const bool notLeft = page.column > 0;
    const bool notRight = page.column < across - 1;
    const bool notBottom = page.row > 0;
    const bool notTop = page.row < down - 1;
    const CBoundingBox& b = page.box;
    // A corner gets a mark when a page adjoins on either of its two sides, half an overlap in from
    // the edges. Of two pages side by side, the first has marks only at its right corners and the
    // second only at its left ones.
    if (notLeft || notBottom)
        page.marks.push_back(CPoint2D(b.left + ox, b.bottom + oy, 1));
    if (notRight || notBottom)
        page.marks.push_back(CPoint2D(b.right - ox, b.bottom + oy, 1));
    if (notLeft || notTop)
        page.marks.push_back(CPoint2D(b.left + ox, b.top - oy, 1));
    if (notRight || notTop)
        page.marks.push_back(CPoint2D(b.right - ox, b.top - oy, 1));
    return page;
}

void CPrintJob::DrawPage(CDC& dc, int number, double dpiX, double dpiY, const Painter& paint,
                         CColorPalette* palette, const CRect* part) const
{
    if (GetFault() != CPrintArea::Fault::None)
        return;
    const Page page = GetPage(number);
    // Each direction uses its own resolution, so devices with unequal dpi still get the right
    // sheet size.
    const CDeviceRect sheet{0, 0, Dots(m_pageWidthMm, dpiX), Dots(m_pageHeightMm, dpiY)};
    if (!part) {
        DrawBox(dc, page.box, sheet, ToRect(sheet), dpiX, paint, palette);
    } else {
        const CRect whole = ToRect(sheet);
        // The part is in the sheet's dots; what reaches past the sheet is cut off.
        const CRect clip{std::max(whole.left, part->left), std::max(whole.top, part->top),
                         std::min(whole.right, part->right), std::min(whole.bottom, part->bottom)};
        // The part's corner goes along as the device origin, because the surface holds only that
        // part while the transform still covers the sheet.
        DrawBox(dc, page.box, sheet, clip, dpiX, paint, palette, part->top, sheet.bottom, part->left, sheet.right);
    }
    CViewTransform transform;
    // Must be the same fit as in DrawBox, or the marks would not line up with the drawing.
    transform.FitBox(sheet, page.box, false, 0);
    // Restored after the marks, so that the shift made for a part does not stay on the caller's
    // dc. A result of 0 means nothing was saved.
    const int saved = dc.SaveDC();
    if (part) {
        // The marks are drawn in the page's dots, moved onto the part.
        dc.SetGraphicsMode(GM_ADVANCED);
        XFORM shift;
        shift.eDx = float(-part->left);
        shift.eDy = float(-part->top);
        dc.SetWorldTransform(shift);
    }
    DrawMarks(dc, page, transform);
    if (saved != 0)
        dc.RestoreDC(saved);
}

bool CPrintJob::GetRasterPage(RasterPage& page) const
{
    const double dpi = m_layout.m_rasterResolution;
    const double sizes[] = {m_layout.m_width, m_layout.m_height, m_layout.m_rasterMarginX, m_layout.m_rasterMarginY};
    double dots[4] = {};
    for (int i = 0; i < 4; ++i) {
        dots[i] = std::floor(sizes[i] * dpi / kMmPerInch + 0.5);
        // A quarter of the int range is the limit because the width adds two margins to a size:
        // three such values still fit an int.
        if (!std::isfinite(dots[i]) || dots[i] < 0.0 || dots[i] > double(INT32_MAX / 4))
            return false;
    }
    // Kept as doubles so that the pixel count below cannot overflow. At 254 dpi, 100 mm with
    // margins of 10 mm make 1000 + 2 * 100 = 1200 dots.
    const double width = dots[0] + 2.0 * dots[2];
    const double height = dots[1] + 2.0 * dots[3];
    // Margins may be 0, but the picture itself needs at least one dot each way. On failure the
    // caller's page is left unchanged.
    if (!(dpi > 0.0) || dots[0] < 1.0 || dots[1] < 1.0 || width * height > double(kMaxRasterPixels))
        return false;
    page = RasterPage{int(width), int(height), int(dots[2]), int(dots[3])};
    return true;
}

void CPrintJob::DrawRaster(CDC& dc, const Painter& paint, CColorPalette* palette, int top, int rows) const
{
    RasterPage page;
    // A band outside the picture, or one without rows, draws nothing.
    if (!GetRasterPage(page) || top < 0 || top >= page.height || rows < 1)
        return;
    // Every band is drawn through the transform of the whole picture,
    // moved up by whole rows, so that its dots are the picture's.
    const CDeviceRect target{page.marginX, page.marginY, page.width - page.marginX, page.height - page.marginY};
    // The last band is cut at the picture's end; taking the minimum before adding also keeps a
    // huge row count from overflowing.
    const CRect band{0, top, page.width, top + std::min(rows, page.height - top)};
    DrawBox(dc, m_tiling.GetRect(), target, band, m_layout.m_rasterResolution, paint, palette, top, page.height);
}

int CPrintJob::RasterBandHeight(int64_t width, int64_t height, int attempt)
{
    if (width < 1 || height < 1)
        return 0;
    // Four bytes a pixel in units of 1000 bytes, plus one for the remainder: 10000 x 5000 pixels
    // give 200001.
    const int64_t kilobytes = width * height * 32 / 8000 + 1;
    int64_t bands = (kilobytes + kMaxBandKilobytes - 1) / kMaxBandKilobytes;
    // Each further attempt doubles the bands and so about halves the memory for one, until there
    // are as many bands as rows.
    for (int i = 0; i < attempt && bands < height; ++i)
        bands *= 2;
    // The 1 added makes up for the division's remainder and keeps the result above 0: 1000 rows in
    // 4 bands give 251. One band would give 1001, so the height limits it.
    return int(std::min(height, height / bands + 1));
}

void CPrintJob::DrawBox(CDC& dc, const CBoundingBox& box, const CDeviceRect& target, CRect clip, double dpi,
                        const Painter& paint, CColorPalette* palette, int32_t deviceTop, int32_t deviceRows,
                        int32_t deviceLeft, int32_t deviceColumns) const
{
    CViewTransform transform;
    // Fitted to the target and not to the clip, so a band keeps the scale and position of the
    // whole.
    transform.FitBox(target, box, false, 0);
    if (m_layout.m_applyClipping) {
        // Limits the output to the print area itself, which can be smaller than the sheets
        // covering it.
        const CDeviceRect area = transform.BoxToRect(m_tiling.GetRect());
        clip.left = std::max(clip.left, area.left);
        clip.top = std::max(clip.top, area.top);
        clip.right = std::min(clip.right, area.right);
        clip.bottom = std::min(clip.bottom, area.bottom);
    }

    CDrawContext context;
    CDrawSettings& settings = context.ChangeSettings();
    // A copy, because the rotation moves its offsets while the clip must still be converted with
    // the unturned transform.
    CViewTransform drawTransform = transform;
    CBoundingBox cull = box;
    CBoundingBox shown;
    // Taken after the clipping above, so the box covers only what can still appear.
    transform.RectToBox(CDeviceRect{clip.left, clip.top, clip.right, clip.bottom}, shown);
    const double rotation = m_layout.m_rotation;
    // An angle that is not finite prints upright as well.
    if (std::isfinite(rotation) && std::fabs(rotation) > kLeastRotation) {
        // The device turns the drawing about the rectangle's centre, which
        // the transform therefore puts at the device origin.
        const CPoint2D centre = m_layout.m_centre;
        // The centre's place in device dots. Adding it back to the offset, divided by the scale,
        // makes the offset the centre: with centre 100, offset 20 and scale 5, cx is 400 and the
        // offset 20 + 80 = 100.
        const double cx = (centre.x - transform.offsetX) * transform.scaleX;
        const double cy = (centre.y - transform.offsetY) * transform.scaleY;
        drawTransform.offsetX += cx / transform.scaleX;
        drawTransform.offsetY += cy / transform.scaleY;
        settings.rotationOn = true;
        settings.rotationAngle = -rotation;
        settings.rotationCentreX = cx;
        settings.rotationCentreY = cy;
        // Both boxes turn about the same centre, with the sign opposite to the angle given to the
        // device; change the two together.
        cull = TurnedExtents(box, centre, rotation);
        shown = TurnedExtents(shown, centre, rotation);
    }
    // The part the clip shows reaches as far past it as the page does past
    // its box, so that a band of a page visits only the entities near it.
    const double reachX = cull.Width() * kCullMarginPercent * 0.01;
    const double reachY = cull.Height() * kCullMarginPercent * 0.01;
    cull.Inflate(reachX, reachY);
    shown.Inflate(reachX, reachY);

    // The least width is a length on paper, so it becomes more dots at a higher resolution.
    dc.SetLeastPenWidth(kLeastLineWidthMm * dpi / kMmPerInch);
    // The settings keep addresses of local variables, which must therefore live until End has
    // returned.
    settings.dc = &dc;
    settings.view = &drawTransform;
    settings.visibleBox = &cull;
    settings.indexBox = &shown;
    // The surface's own clip: the device rows start at the band's top.
    CRect surfaceClip{clip.left - deviceLeft, clip.top - deviceTop, clip.right - deviceLeft, clip.bottom - deviceTop};
    // In the surface's own coordinates: for a band starting at row 300, rows 300 to 400 of the
    // picture are 0 to 100 here.
    settings.clipRect = &surfaceClip;
    settings.deviceLeft = deviceLeft;
    settings.deviceTop = deviceTop;
    settings.deviceColumns = deviceColumns;
    settings.deviceRows = deviceRows;
    settings.printing = true;
    settings.drawSelection = false;
    settings.backgroundColor = RgbColor(255, 255, 255);
    if (m_layout.m_forceBlack)
        settings.forcedColor = RgbColor(0, 0, 0);
    // The settings and resources are complete before Begin, and the painter runs only between
    // Begin and End.
    context.ChangeResources().palette = palette;
    context.ChangeResources().unitFactor = m_layout.m_unitFactor;
    context.Begin();
    paint(context);
    context.End();
}

void CPrintJob::DrawMarks(CDC& dc, const Page& page, const CViewTransform& transform) const
{
    if (page.marks.empty())
        return;
    const CPen pen(PS_SOLID, 0, RgbColor(0, 0, 0));
    // The former pen is selected again at the end, before the local one is destroyed.
    const CPen previous = dc.SelectObject(pen);
    const double dot = kMarkDotMm * DrawingUnitsPerMm();
    const double half = page.markHalf;
    // One dash and one gap take two dot lengths: arms of 5 units with dots of 0.5 give 10 dashes.
    // Without an overlap the count is 0; the cap bounds the work when the dots are tiny against
    // the overlap.
    const int dots = int(std::min(half * 2.0 / (2.0 * dot), 10000.0));
    auto stroke = [&](double x0, double y0, double dx, double dy) {
        for (int i = 0; i < dots; ++i) {
            // Dash number 3 with dots of 0.5 runs from 3.0 to 3.5, leaving a gap as long as the
            // dash before the next.
            const double from = 2.0 * dot * i;
            dc.MoveTo(transform.ToDeviceX(x0 + dx * from), transform.ToDeviceY(y0 + dy * from));
            dc.LineTo(transform.ToDeviceX(x0 + dx * (from + dot)), transform.ToDeviceY(y0 + dy * (from + dot)));
        }
    };
    for (const CPoint2D& mark : page.marks) {
        // Starting half a length before the mark puts the cross's middle on it.
        stroke(mark.x - half, mark.y, 1.0, 0.0);
        stroke(mark.x, mark.y - half, 0.0, 1.0);
    }
    dc.SelectObject(previous);
}
