#pragma once

#include "resources/PreviewGrid.h"

#include "platform/gui/CRect.h"

#include "platform/widgets/BitmapButton.h"
#include "platform/widgets/Dialog.h"

#include <functional>
#include <map>
#include <memory>
#include <utility>

class CBitmap;
class CDC;
class CPrintJob;

// The print preview of a job, a window a frame shows in place of its view:
// its bar on top, and below it up to 30 pages in a grid chosen from the
// "Pages number" menu, a click zooming on a page through eight steps and
// back, first, previous, next and last page, a print button, and a switch
// of the paper between landscape and portrait.
class CMultiPagePreviewView : public CDialog
{
public:
    // Draws a page of the job onto a device of that many dots per inch, of
    // which the surface holds only the part (in the page's dots).
    using PagePainter = std::function<void(CDC& dc, const CPrintJob& job, int page, double dpi, const CRect& part)>;
    // What the bar asks of the owner. With TurnPaper ("Landscape print")
    // the owner turns the layout's paper and previews again.
    enum class Request { Print, Close, TurnPaper };
    // Runs inside the preview's own handler: it may take the preview out of
    // its frame, but the preview object must outlive the call.
    using RequestHandler = std::function<void(Request)>;

    CMultiPagePreviewView(const CPrintJob& job, PagePainter paint, RequestHandler request);
    ~CMultiPagePreviewView() override;

    // Makes the preview, hidden, as a child window of the frame that shows
    // it; false when its form cannot be loaded.
    bool CreateIn(CWnd& frame);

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
    void OnCancel() override;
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
    // The part of the page, of that size in dots, inside the page area;
    // null when its pixels cannot be had.
    const CBitmap* PageBitmap(int page, int width, int height, const CRect& part);

    const CPrintJob& m_job;
    PagePainter m_paint;
    RequestHandler m_request;
    CPreviewGrid m_grid;
    std::unique_ptr<CPageArea> m_area;
    CBitmapButton m_pictures[7];
    CButton m_landscape;
    // Drawn parts of pages by number, dropped when the sizes change: only
    // what is shown is drawn, so a zoomed page costs no more than the area.
    struct DrawnPart
    {
        CRect part;
        std::unique_ptr<CBitmap> bitmap;
    };
    std::map<int, DrawnPart> m_pages;
    std::pair<int, int> m_pageSize{0, 0};
    int m_scrollX = 0;
    int m_scrollY = 0;
};
