/*
 * Shows the pages of a print job in a child window and lets the user page, zoom and scroll through
 * them. CPreviewGrid holds the first page, the grid and the zoom; buttons, menu and clicks change
 * it and then call Refresh, which sets buttons, bars and scroll offsets and asks for a repaint.
 * Painting and hit testing both take their rectangles from PageRects, which shifts the grid's
 * layout by m_scrollX and m_scrollY. Those offsets are dots while zoomed and zero otherwise, when
 * the vertical bar counts pages instead. Printing, closing and turning the paper are left to the
 * request handler.
 */
#include "resources/MultiPagePreviewView.h"

#include "resources/MultiPagePreviewViewIds.h"
#include "resources/PrintJob.h"

#include "platform/gui/CBitmap.h"
#include "platform/gui/CDC.h"
#include "platform/gui/CRect.h"
#include "platform/gui/MemoryDC.h"
#include "platform/widgets/DataExchange.h"
#include "platform/widgets/KeyState.h"
#include "platform/widgets/PaintDC.h"
#include "platform/widgets/PopupMenu.h"
#include "platform/widgets/ScrollBarWnd.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

constexpr double kMmPerInch = 25.4;
constexpr COLORREF kBackground = RgbColor(128, 128, 128);
constexpr COLORREF kShadow = RgbColor(64, 64, 64);
constexpr UINT kPageAreaId = 1001;
constexpr unsigned kMagnifierCursor = 0x7902;
constexpr CPoint kMagnifierHotSpot{12, 12};
constexpr const char* kNoMemoryText = "Not enough memory to show the page: zoom out or make the window smaller.";

// The bar's picture buttons and their pictures.
struct PictureButton
{
    UINT id;
    UINT bitmap;
};
// Entry i belongs to m_pictures[i], so the number of entries here has to match the size of that
// array.
constexpr PictureButton kPictureButtons[] = {
    {MultiPagePreviewViewIds::kPrint, 321},    {MultiPagePreviewViewIds::kFirstPage, 317},
    {MultiPagePreviewViewIds::kPreviousPage, 318}, {MultiPagePreviewViewIds::kNextPage, 319},
    {MultiPagePreviewViewIds::kLastPage, 320}, {MultiPagePreviewViewIds::kZoomIn, 316},
    {MultiPagePreviewViewIds::kZoomOut, 493},
};

}  // namespace

// Columns come before rows: "6 pages" is three across and two down.
const CMultiPagePreviewView::GridChoice CMultiPagePreviewView::kGridChoices[10] = {
    {"1 page", 1, 1},   {"2 pages", 2, 1},   {"3 pages", 3, 1},   {"4 pages", 2, 2},   {"6 pages", 3, 2},
    {"9 pages", 3, 3},  {"16 pages", 4, 4},  {"20 pages", 5, 4},  {"25 pages", 5, 5},  {"30 pages", 6, 5},
};

// The window below the bar where the pages are painted and clicked.
class CMultiPagePreviewView::CPageArea : public CScrollBarWnd
{
public:
    explicit CPageArea(CMultiPagePreviewView& owner) : m_owner(owner) {}

protected:
    void OnPaint() override
    {
        CPaintDC dc(this);
        CRect client;
        GetClientRect(client);
        m_owner.PaintPages(dc, client.Width(), client.Height());
    }
    void OnLButtonDown(UINT, CPoint point) override
    {
        m_owner.ClickAt(point.x, point.y);
        // The click may have changed the zoom without the mouse moving, so the cursor is chosen
        // again at once.
        m_owner.ShowCursorAt(point.x, point.y);
    }
    void OnMouseMove(UINT, CPoint point) override { m_owner.ShowCursorAt(point.x, point.y); }
    void OnMouseWheel(int delta) override { OnVScroll(delta > 0 ? SB_LINEUP : SB_LINEDOWN, 0); }
    void OnVScroll(UINT code, int position) override
    {
        CPreviewGrid& grid = m_owner.m_grid;
        if (grid.GetZoom() > 0) {
            m_owner.m_scrollY = position;
            if (code == SB_THUMBPOSITION || code == SB_THUMBTRACK)
                m_owner.Refresh();
            return;
        }
        using S = CPreviewGrid::Scroll;
        switch (code) {
        case SB_LINEUP: grid.VerticalScroll(S::LineUp); break;
        case SB_LINEDOWN: grid.VerticalScroll(S::LineDown); break;
        case SB_PAGEUP: grid.VerticalScroll(S::PageUp); break;
        case SB_PAGEDOWN: grid.VerticalScroll(S::PageDown); break;
        case SB_TOP: grid.VerticalScroll(S::Top); break;
        case SB_BOTTOM: grid.VerticalScroll(S::Bottom); break;
        // The bar counts from 0 and pages from 1: position 4 asks for page 5. Refresh makes the
        // opposite step when it sets the bar.
        default: grid.VerticalScroll(S::Thumb, position + 1); break;
        }
        m_owner.Refresh();
    }
    void OnHScroll(UINT, int position) override
    {
        m_owner.m_scrollX = position;
        m_owner.Refresh();
    }

private:
    CMultiPagePreviewView& m_owner;
};

// The job is held by reference and must outlive the preview. Its page count is taken once, here.
CMultiPagePreviewView::CMultiPagePreviewView(const CPrintJob& job, PagePainter paint, RequestHandler request)
    : CDialog(MultiPagePreviewViewIds::kTemplate), m_job(job), m_paint(std::move(paint)),
      m_request(std::move(request)), m_grid(job.CountPages())
{
}

bool CMultiPagePreviewView::CreateIn(CWnd& frame)
{
    return CreateChildForm(frame);
}

// Defined here, where CPageArea is a complete type, because the unique_ptr to it cannot be
// destroyed with only the forward declaration in the header.
CMultiPagePreviewView::~CMultiPagePreviewView() = default;

CWnd* CMultiPagePreviewView::PageArea() const
{
    return m_area.get();
}

void CMultiPagePreviewView::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    for (size_t i = 0; i < std::size(kPictureButtons); ++i)
        DDX_Control(pDX, kPictureButtons[i].id, m_pictures[i]);
    DDX_Control(pDX, MultiPagePreviewViewIds::kLandscape, m_landscape);
}

bool CMultiPagePreviewView::OnInitDialog()
{
    using namespace MultiPagePreviewViewIds;
    // The base call comes first because it attaches the button members through DoDataExchange, and
    // the loop below loads pictures into them.
    CDialog::OnInitDialog();
    for (size_t i = 0; i < std::size(kPictureButtons); ++i)
        m_pictures[i].LoadBitmaps(kPictureButtons[i].bitmap);
    // The box starts from the job's paper: 297 by 210 mm ticks it, while a square page counts as
    // portrait.
    m_landscape.SetCheck(m_job.GetPageWidthMm() > m_job.GetPageHeightMm() ? 1 : 0);
    BindCommand(kLandscape, "CMultiPagePreviewView::OnLandscape", [this] { m_request(Request::TurnPaper); });
    m_area = std::make_unique<CPageArea>(*this);
    // The rectangle is only a start; PlaceArea below gives the real one.
    m_area->Create(this, kPageAreaId, CRect{0, 0, 10, 10}, true);
    // PaintPages fills the whole area itself, so erasing first would only make it flicker.
    m_area->SetEraseBackground(false);
    BindCommand(kPrint, "CMultiPagePreviewView::OnPrint", [this] { m_request(Request::Print); });
    BindCommand(kClose, "CMultiPagePreviewView::OnClose", [this] { m_request(Request::Close); });
    // Ties a button to a step of the grid. The command captures step by value because it runs long
    // after this lambda's arguments are gone.
    const auto bind = [this](UINT id, const char* place, void (CPreviewGrid::*step)()) {
        BindCommand(id, place, [this, step] {
            (m_grid.*step)();
            Refresh();
        });
    };
    bind(kFirstPage, "CMultiPagePreviewView::OnFirstPage", &CPreviewGrid::FirstPage);
    bind(kPreviousPage, "CMultiPagePreviewView::OnPrevPage", &CPreviewGrid::PreviousPage);
    bind(kNextPage, "CMultiPagePreviewView::OnNextPage", &CPreviewGrid::NextPage);
    bind(kLastPage, "CMultiPagePreviewView::OnLastPage", &CPreviewGrid::LastPage);
    bind(kZoomIn, "CMultiPagePreviewView::OnZoomIn", &CPreviewGrid::ZoomIn);
    bind(kZoomOut, "CMultiPagePreviewView::OnZoomOut", &CPreviewGrid::ZoomOut);
    bind(kOneToOne, "CMultiPagePreviewView::OnOneToOne", &CPreviewGrid::ZoomOneToOne);
    BindCommand(kPagesNumber, "CMultiPagePreviewView::OnPagesNumber", [this] { ChoosePagesNumber(); });
    // The area gets its size before Refresh, which measures it to set the scroll bars.
    PlaceArea();
    Refresh();
    return true;
}

// Escape closes the preview as its Close button does.
void CMultiPagePreviewView::OnCancel()
{
    m_request(Request::Close);
}

void CMultiPagePreviewView::OnSize(UINT type, int cx, int cy)
{
    CDialog::OnSize(type, cx, cy);
    // A size message can come before OnInitDialog has made the area; PlaceArea and Refresh both
    // test for that.
    PlaceArea();
    Refresh();
}

// The area fills the window below the bar's buttons.
void CMultiPagePreviewView::PlaceArea()
{
    if (!m_area)
        return;
    CRect client;
    GetClientRect(client);
    int top = 0;
    if (CWnd* button = GetDlgItem(MultiPagePreviewViewIds::kClose)) {
        CRect rect;
        // The button's rectangle is in screen coordinates and is converted before use. A button
        // ending at 30 puts the top of the area at 34; without the button the area starts at 0.
        button->GetWindowRect(rect);
        CPoint bottom{rect.left, rect.bottom};
        ScreenToClient(bottom);
        top = bottom.y + 4;
    }
    // The lower edge is kept at least one dot below the top, so a very low window does not give an
    // inverted rectangle.
    m_area->MoveWithBars(CRect{0, top, client.right, std::max(top + 1, client.bottom)});
}

void CMultiPagePreviewView::ChoosePagesNumber()
{
    CPopupMenu menu;
    // Menu ids are the index plus one, because 0 is what Track gives when nothing was chosen.
    for (UINT i = 0; i < std::size(kGridChoices); ++i)
        menu.AddItem(i + 1, kGridChoices[i].text);
    CPoint point;
    if (CWnd* button = GetDlgItem(MultiPagePreviewViewIds::kPagesNumber)) {
        CRect rect;
        button->GetWindowRect(rect);
        point = CPoint{rect.left, rect.bottom};
    } else {
        point = GetCursorScreenPos();
    }
    const UINT chosen = menu.Track(*this, point);
    if (chosen == 0)
        return;
    m_grid.SetGrid(kGridChoices[chosen - 1].columns, kGridChoices[chosen - 1].rows);
    Refresh();
}

void CMultiPagePreviewView::Refresh()
{
    using namespace MultiPagePreviewViewIds;
    const auto enable = [this](UINT id, bool on) {
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(on);
    };
    enable(kFirstPage, m_grid.CanGoFirst());
    enable(kPreviousPage, m_grid.CanGoFirst());
    enable(kNextPage, m_grid.CanGoLast());
    enable(kLastPage, m_grid.CanGoLast());
    enable(kZoomIn, m_grid.CanZoomIn());
    enable(kZoomOut, m_grid.CanZoomOut());
    enable(kOneToOne, m_grid.CanZoomOut());
    if (!m_area)
        return;
    CRect client;
    m_area->GetClientRect(client);
    if (m_grid.GetZoom() > 0) {
        int width = 0, height = 0;
        m_grid.ZoomedArea(client.Width(), client.Height(), m_job.GetPageWidthMm(), m_job.GetPageHeightMm(), width,
                          height);
        // The offsets are held to what can be scrolled: a page area 1000 wide in a 600 wide window
        // allows 0 to 400, and one that fits allows only 0. ClickAt relies on this, since the
        // offsets it computes may be negative or too large.
        m_scrollX = std::clamp(m_scrollX, 0, std::max(0, width - client.Width()));
        m_scrollY = std::clamp(m_scrollY, 0, std::max(0, height - client.Height()));
        m_area->ShowScrollBar(SB_HORIZONTAL, width > client.Width());
        m_area->SetScrollInfo(SB_HORIZONTAL, width, client.Width(), m_scrollX);
        m_area->ShowScrollBar(SB_VERTICAL, true);
        m_area->SetScrollInfo(SB_VERTICAL, height, client.Height(), m_scrollY);
    } else {
        // Outside zoom the layout must not be shifted, so offsets left from a zoomed page are
        // cleared.
        m_scrollX = m_scrollY = 0;
        m_area->ShowScrollBar(SB_HORIZONTAL, false);
        const int range = m_grid.ScrollRange();
        m_area->ShowScrollBar(SB_VERTICAL, range > 1);
        m_area->SetScrollInfo(SB_VERTICAL, range, 1, m_grid.GetFirstPage() - 1);
    }
    m_area->Invalidate();
}

// Gives the rectangles in the area's own coordinates, scrolling included, so a click lands on the
// page that was painted there. The result is empty until the area exists.
std::vector<CPreviewGrid::Rect> CMultiPagePreviewView::PageRects() const
{
    if (!m_area)
        return {};
    CRect client;
    m_area->GetClientRect(client);
    std::vector<CPreviewGrid::Rect> rects =
        m_grid.Layout(client.Width(), client.Height(), m_job.GetPageWidthMm(), m_job.GetPageHeightMm());
    for (CPreviewGrid::Rect& r : rects) {
        r.left -= m_scrollX;
        r.right -= m_scrollX;
        r.top -= m_scrollY;
        r.bottom -= m_scrollY;
    }
    return rects;
}

// Keeps one drawn bitmap per page number. A new page size drops all of them, since the dots no
// longer fit; a new part, as after scrolling, redraws just that page. The returned pointer is
// owned by m_pages and lasts until the page is drawn again or dropped.
const CBitmap* CMultiPagePreviewView::PageBitmap(int page, int width, int height, const CRect& part)
{
    if (m_pageSize != std::pair{width, height}) {
        m_pages.clear();
        m_pageSize = {width, height};
    }
    DrawnPart& drawn = m_pages[page];
    if (!drawn.bitmap || drawn.part != part) {
        drawn.part = part;
        drawn.bitmap = std::make_unique<CBitmap>(part.Width(), part.Height(), 32);
        // The empty bitmap stays in the map, so later calls with the same size and part return
        // null from the last line without trying again.
        if (drawn.bitmap->IsEmpty())
            return nullptr;
        drawn.bitmap->Fill(RgbColor(255, 255, 255));
        CMemoryDC dc(*drawn.bitmap);
        // The resolution follows from the width in dots: a 210 mm page drawn 840 dots wide gives
        // 840 * 25.4 / 210 = 101.6 dots per inch.
        m_paint(dc, m_job, page, width * kMmPerInch / m_job.GetPageWidthMm(), part);
    }
    return drawn.bitmap->IsEmpty() ? nullptr : drawn.bitmap.get();
}

void CMultiPagePreviewView::PaintPages(CDC& dc, int width, int height)
{
    dc.FillSolidRect(CRect{0, 0, width, height}, kBackground);
    const bool zoomed = m_grid.GetZoom() > 0;
    for (const CPreviewGrid::Rect& r : PageRects()) {
        // A grid rectangle holds the page and its shadow.
        const int pageWidth = r.right - r.left - (zoomed ? 0 : 3);
        const int pageHeight = r.bottom - r.top - (zoomed ? 0 : 3);
        if (pageWidth < 1 || pageHeight < 1)
            continue;
        // The page's dots inside the area.
        const CRect part{std::max(0, -r.left), std::max(0, -r.top), std::min(pageWidth, width - r.left),
                         std::min(pageHeight, height - r.top)};
        // A page scrolled wholly out of the area, or lying beyond its edge, costs no bitmap.
        if (part.Width() < 1 || part.Height() < 1)
            continue;
        // The shadow goes first, three dots right and down; the page then covers all of it but a
        // strip at the right and bottom.
        dc.FillSolidRect(CRect{r.left + 3, r.top + 3, r.left + pageWidth + 3, r.top + pageHeight + 3}, kShadow);
        const CBitmap* bitmap = PageBitmap(r.page, pageWidth, pageHeight, part);
        // A page without pixels leaves the message in the corner and the loop goes on with the
        // others.
        if (!bitmap) {
            dc.SetBkMode(TRANSPARENT);
            dc.SetTextColor(RgbColor(255, 255, 255));
            dc.TextOut(8, 8, kNoMemoryText);
            continue;
        }
        CMemoryDC source(const_cast<CBitmap&>(*bitmap));
        // The bitmap starts at the part, not at the page's corner. With r.left at -100 in an area
        // 300 wide, a 500 dot page has the part from 100 to 400, and -100 + 100 puts it at 0.
        dc.BitBlt(r.left + part.left, r.top + part.top, part.Width(), part.Height(), &source, 0, 0, SRCCOPY);
    }
}

void CMultiPagePreviewView::ShowCursorAt(int x, int y)
{
    bool overPage = false;
    for (const CPreviewGrid::Rect& r : PageRects())
        overPage = overPage || (x >= r.left && x < r.right && y >= r.top && y < r.bottom);
    if (overPage && m_grid.CanZoomIn())
        m_area->SetCursorBitmap(kMagnifierCursor, kMagnifierHotSpot);
    else
        m_area->SetCursorShape(CursorShape::Arrow);
}

void CMultiPagePreviewView::ClickAt(int x, int y)
{
    const std::vector<CPreviewGrid::Rect> rects = PageRects();
    for (size_t i = 0; i < rects.size(); ++i) {
        const CPreviewGrid::Rect& r = rects[i];
        if (x < r.left || x >= r.right || y < r.top || y >= r.bottom)
            continue;
        // The point clicked stays under the cursor.
        const double fx = double(x - r.left) / std::max(1, r.right - r.left);
        const double fy = double(y - r.top) / std::max(1, r.bottom - r.top);
        // The fractions above are taken first because this call changes the zoom they were
        // measured in. The argument is the position among the shown rectangles, not a page number.
        m_grid.ClickPage(int(i));
        CRect client;
        m_area->GetClientRect(client);
        int areaWidth = 0, areaHeight = 0;
        m_grid.ZoomedArea(client.Width(), client.Height(), m_job.GetPageWidthMm(), m_job.GetPageHeightMm(),
                          areaWidth, areaHeight);
        // The page lies inside the zoomed area with 8 dots of margin on each side. For a click in
        // the middle (fx 0.5) at x = 300 and an area 1016 wide, the offset is 8 + 500 - 300 = 208.
        // Refresh then limits it, or clears it when the click ended the zoom.
        m_scrollX = int(8 + fx * (areaWidth - 16)) - x;
        m_scrollY = int(8 + fy * (areaHeight - 16)) - y;
        Refresh();
        return;
    }
}
