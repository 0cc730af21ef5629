#pragma once

#include "resources/PreviewGrid.h"

#include "platform/widgets/BitmapButton.h"
#include "platform/widgets/Dialog.h"

#include <functional>
#include <map>
#include <memory>
#include <utility>

class CBitmap;
class CDC;
class CPrintJob;

// The print preview of a job: up to 30 pages in a grid chosen from the
// "Pages number" menu, a click zooming on a page through eight steps and
// back, first, previous, next and last page, a print button, and a switch
// of the paper between landscape and portrait.
class CMultiPagePreviewView : public CDialog
{
public:
    // Draws a page onto a device of that many dots per inch.
    using PagePainter = std::function<void(CDC& dc, int page, double dpi)>;
    // What DoModal returns when the user chose Print.
    static constexpr int kPrint = 58116;
    // What DoModal returns when the user turned the paper with "Landscape
    // print": the caller turns the layout's paper and previews again.
    static constexpr int kTurnPaper = 1000;

    CMultiPagePreviewView(const CPrintJob& job, PagePainter paint, CWnd* parent);
    ~CMultiPagePreviewView() override;

    const CPreviewGrid& Grid() const { return m_grid; }
    // The pages' rectangles in the page area, as last painted.
    std::vector<CPreviewGrid::Rect> PageRects() const;
    // The window that shows the pages.
    CWnd* PageArea() const;
    // The menu entries, in order, with their columns and rows.
    struct GridChoice
    {
        const char* text;
        int columns;
        int rows;
    };
    static const GridChoice kGridChoices[10];

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void OnSize(UINT type, int cx, int cy) override;

private:
    class CPageArea;
    friend class CPageArea;

    void ChoosePagesNumber();
    // The buttons' states, the bars and a repaint after any change.
    void Refresh();
    void PlaceArea();
    void PaintPages(CDC& dc, int width, int height);
    void ClickAt(int x, int y);
    // The magnifier over a page that can be zoomed further, else the arrow.
    void ShowCursorAt(int x, int y);
    const CBitmap& PageBitmap(int page, int width, int height);

    const CPrintJob& m_job;
    PagePainter m_paint;
    CPreviewGrid m_grid;
    std::unique_ptr<CPageArea> m_area;
    CBitmapButton m_pictures[7];
    CButton m_landscape;
    // Drawn pages by number and size, dropped when the sizes change.
    std::map<int, std::unique_ptr<CBitmap>> m_pages;
    std::pair<int, int> m_pageSize{0, 0};
    int m_scrollX = 0;
    int m_scrollY = 0;
};
