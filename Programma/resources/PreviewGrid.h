#pragma once

#include <vector>

// What the print preview shows: a grid of pages from a first page, or one
// page zoomed, and where each page lies in the window.
class CPreviewGrid
{
public:
    static constexpr int kLastZoom = 8;
    static constexpr int kMaxShown = 30;

    explicit CPreviewGrid(int pageCount);

    int GetPageCount() const { return m_pageCount; }
    int GetColumns() const { return m_columns; }
    int GetRows() const { return m_rows; }
    int GetZoom() const { return m_zoom; }
    // The first page shown, 1-based: the current page.
    int GetFirstPage() const { return m_first; }
    // How many pages the window shows: one while zoomed.
    int CountShown() const;

    // A grid of that many columns and rows, the pages shown at most the
    // document's.
    void SetGrid(int columns, int rows);
    // A click on the page at that grid position: the next zoom state on it,
    // the grid again after the last.
    void ClickPage(int position);
    void ZoomIn();
    void ZoomOut();
    // The grid again, from the current page.
    void ZoomOneToOne();
    void FirstPage() { MoveTo(1); }
    void LastPage();
    void NextPage() { MoveTo(m_first + 1); }
    void PreviousPage() { MoveTo(m_first - 1); }
    bool CanZoomIn() const { return m_zoom < kLastZoom; }
    bool CanZoomOut() const { return m_zoom > 0; }
    bool CanGoFirst() const { return m_first > 1; }
    bool CanGoLast() const { return m_first + CountShown() - 1 < m_pageCount; }

    // The vertical bar's codes through the pages.
    enum class Scroll { LineUp, LineDown, PageUp, PageDown, Top, Bottom, Thumb };
    void VerticalScroll(Scroll code, int thumb = 0);
    // The bar's range: 1 to this.
    int ScrollRange() const { return m_pageCount - CountShown() + 1; }

    struct Rect
    {
        int left = 0, top = 0, right = 0, bottom = 0;
        int page = 0;  // 1-based
    };
    // The pages' rectangles in a window of that size for pages of that size
    // in millimetres; zoomed, the one page's place in its scrolled area.
    std::vector<Rect> Layout(int width, int height, double pageWidthMm, double pageHeightMm) const;
    // The size of the scrolled area while zoomed.
    void ZoomedArea(int width, int height, double pageWidthMm, double pageHeightMm, int& areaWidth,
                    int& areaHeight) const;

private:
    void MoveTo(int page);
    // The page scale, pixels a millimetre, of the zoom state.
    double Scale(int width, int height, double pageWidthMm, double pageHeightMm) const;
    void KeepGridInDocument();

    int m_pageCount;
    int m_columns = 1;
    int m_rows = 1;
    int m_zoom = 0;
    int m_first = 1;
};
