/*
 * Keeps the state of a page preview and computes where the pages lie. A zoom state of 0 shows a
 * grid starting at the current page; states 1 to 8 show that page alone at growing detail.
 * Commands change the zoom state and the first page, and Layout turns both into rectangles through
 * Scale. Pulling the first page back so that the grid ends inside the document happens when the
 * grid returns or changes.
 */
#include "resources/PreviewGrid.h"

#include <algorithm>
#include <cmath>

namespace {

// The screen's pixels a millimetre at full size.
constexpr double kScreenPixelsPerMm = 96.0 / 25.4;
// States 3 to 8 scale the fitted page.
constexpr double kZoomFactors[] = {1.5, 2.5, 4.0, 8.0, 16.0, 32.0};

}  // namespace

// At least one page is assumed, which keeps the lower limit of the clamps below from exceeding the
// upper one.
CPreviewGrid::CPreviewGrid(int pageCount) : m_pageCount(std::max(1, pageCount)) {}

int CPreviewGrid::CountShown() const
{
    if (m_zoom > 0)
        return 1;
    return std::min(m_columns * m_rows, m_pageCount);
}

void CPreviewGrid::SetGrid(int columns, int rows)
{
    m_columns = std::clamp(columns, 1, kMaxShown);
    // The columns are limited first and the rows get what is left: 7 columns allow 30 / 7 = 4
    // rows, 28 pages.
    m_rows = std::clamp(rows, 1, kMaxShown / m_columns);
    if (m_zoom == 0)
        KeepGridInDocument();
}

void CPreviewGrid::KeepGridInDocument()
{
    // With 10 pages and 4 shown, the first page can be at most 7.
    m_first = std::clamp(m_first, 1, std::max(1, m_pageCount - CountShown() + 1));
}

void CPreviewGrid::ClickPage(int position)
{
    // The position counts from 0 and matters only in the grid: with page 3 first, position 2 zooms
    // on page 5. The page is set before the zoom state changes, as afterwards the grid test would
    // fail.
    if (m_zoom == 0)
        m_first = std::clamp(m_first + position, 1, m_pageCount);
    m_zoom = m_zoom == kLastZoom ? 0 : m_zoom + 1;
    if (m_zoom == 0)
        KeepGridInDocument();
}

void CPreviewGrid::ZoomIn()
{
    if (CanZoomIn())
        ++m_zoom;
}

void CPreviewGrid::ZoomOut()
{
    if (!CanZoomOut())
        return;
    if (--m_zoom == 0)
        KeepGridInDocument();
}

void CPreviewGrid::ZoomOneToOne()
{
    m_zoom = 0;
    KeepGridInDocument();
}

void CPreviewGrid::LastPage()
{
    // For 10 pages in a grid of 4 this is page 7; zoomed it is page 10.
    MoveTo(m_zoom > 0 ? m_pageCount : m_pageCount - CountShown() + 1);
}

void CPreviewGrid::MoveTo(int page)
{
    m_first = std::clamp(page, 1, m_pageCount);
}

void CPreviewGrid::VerticalScroll(Scroll code, int thumb)
{
    // A tenth of the document, rounded up so that it is never 0: 25 pages give steps of 3.
    const int step = (m_pageCount + 9) / 10;
    const int last = m_zoom > 0 ? m_pageCount : ScrollRange();
    switch (code) {
    case Scroll::LineUp: m_first = std::max(1, m_first - 1); break;
    case Scroll::LineDown: m_first = std::min(last, m_first + 1); break;
    case Scroll::PageUp: m_first = std::max(1, m_first - step); break;
    case Scroll::PageDown: m_first = std::min(last, m_first + step); break;
    case Scroll::Top: m_first = 1; break;
    case Scroll::Bottom: m_first = last; break;
    case Scroll::Thumb: m_first = std::clamp(thumb, 1, last); break;
    }
}

double CPreviewGrid::Scale(int width, int height, double pageWidthMm, double pageHeightMm) const
{
    // Written with negations so that a NaN size also gives 0.
    if (!(pageWidthMm > 0.0) || !(pageHeightMm > 0.0))
        return 0.0;
    const int columns = m_zoom == 0 ? m_columns : 1;
    const int rows = m_zoom == 0 ? m_rows : 1;
    // Gaps of 8 pixels lie between the columns and at both sides: 800 pixels in 2 columns give
    // cells of 388.
    const int cellWidth = (width - 8 * columns - 8) / columns;
    const int cell = rows == 1 ? height : (height - 8 * rows + 8) / rows;
    const int cellHeight = cell - 16;
    // The tighter direction decides, after 4 pixels are kept free. A window too small for its gaps
    // gives 0 and not a negative scale.
    const double fitted = std::max(0.0, std::min((cellWidth - 4) / pageWidthMm, (cellHeight - 4) / pageHeightMm));
    switch (m_zoom) {
    case 0: return fitted;
    // Halfway between the fitted page and full size.
    case 1: return (fitted + kScreenPixelsPerMm) / 2.0;
    case 2: return kScreenPixelsPerMm;
    default: return fitted * kZoomFactors[m_zoom - 3];
    }
}

std::vector<CPreviewGrid::Rect> CPreviewGrid::Layout(int width, int height, double pageWidthMm,
                                                     double pageHeightMm) const
{
    std::vector<Rect> rects;
    const double scale = Scale(width, height, pageWidthMm, pageHeightMm);
    const int pageWidth = int(std::lround(pageWidthMm * scale));
    const int pageHeight = int(std::lround(pageHeightMm * scale));
    if (m_zoom > 0) {
        // The 8 pixels before the page match the 16 that ZoomedArea adds for both sides.
        rects.push_back(Rect{8, 8, 8 + pageWidth, 8 + pageHeight, m_first});
        return rects;
    }
    // The same cell sizes as in Scale; change them together, or the pages no longer fit their
    // cells.
    const int cellWidth = (width - 8 * m_columns - 8) / m_columns;
    const int cell = m_rows == 1 ? height : (height - 8 * m_rows + 8) / m_rows;
    const int cellHeight = cell - 16;
    const int columnPitch = (width - 8) / std::max(m_columns, 2);
    const int rowPitch = cell + 8;
    for (int i = 0; i < CountShown(); ++i) {
        Rect r{8, 8, pageWidth + 11, pageHeight + 11, m_first + i};
        // Centres the box, 3 pixels larger than the page, in its cell and moves it by whole
        // columns. A 384 pixel page in two 388 pixel cells of an 800 pixel window starts at 7 and
        // 403.
        const int dx = (cellWidth + r.left - r.right) / 2 - 1 + (i % m_columns) * columnPitch;
        const int dy = (cellHeight + r.top - r.bottom) / 2 - 1 + (i / m_columns) * rowPitch;
        r.left += dx;
        r.right += dx;
        r.top += dy;
        r.bottom += dy;
        rects.push_back(r);
    }
    return rects;
}

void CPreviewGrid::ZoomedArea(int width, int height, double pageWidthMm, double pageHeightMm, int& areaWidth,
                              int& areaHeight) const
{
    const double scale = Scale(width, height, pageWidthMm, pageHeightMm);
    areaWidth = int(std::lround(pageWidthMm * scale)) + 16;
    areaHeight = int(std::lround(pageHeightMm * scale)) + 16;
}
