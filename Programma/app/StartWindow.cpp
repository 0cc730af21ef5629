/*
 * Draws the empty document area and turns clicks on its two links into calls of the desktop
 * opener. Painting and hit testing both take their positions from StartWindowLayout::For with the
 * current client size, so the hot areas follow the drawn text. Subclass must run first, because it
 * loads the links that the painting and the clicks use.
 */
#include "app/StartWindow.h"

#include "app/ProgramServices.h"
#include "core/Globals.h"
#include "platform/DesktopOpener.h"
#include "platform/StringTable.h"
#include "platform/gui/MemoryDC.h"
#include "platform/widgets/PaintDC.h"

namespace {

constexpr unsigned kForumPrompt = 61448;
constexpr unsigned kForumAddress = 61447;

// Inclusive on all four sides.
bool Inside(const CRect& r, CPoint p) { return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom; }

// A width of 0 lets the font take its natural proportions; the title passes its own width to scale
// with the window.
CFont MakeFont(int height, int width, int weight, bool italic)
{
    LOGFONT description;
    description.lfHeight = height;
    description.lfWidth = width;
    description.lfWeight = weight;
    description.lfItalic = italic ? 1 : 0;
    SetFaceName(description, "Arial");
    return CFont(description);
}

// Text written twice, the second time offset, for a shadow.
void ShadowText(CDC& dc, CPoint first, COLORREF firstColor, CPoint second, COLORREF secondColor, const CString& text)
{
    dc.SetTextColor(firstColor);
    dc.TextOut(first.x, first.y, text);
    dc.SetTextColor(secondColor);
    dc.TextOut(second.x, second.y, text);
}

}  // namespace

// At 640 x 440 the title is 53 high and 21 wide, ending at (580, 290). The site rectangle runs
// from (380, 369) to (580, 399), just above the forum prompt at 400; the forum rectangle covers y
// 415 to 430.
StartWindowLayout StartWindowLayout::For(int w, int h)
{
    StartWindowLayout layout{};
    layout.titleHeight = w / 12;
    layout.titleWidth = w / 30;
    layout.title = CPoint{w - 60, static_cast<int>(h * 0.66)};
    layout.forumPrompt = CPoint{w / 2, h - 40};
    layout.forumAddress = CPoint{w / 2, h - 25};
    layout.forumRect = CRect{w / 2 - 75, h - 25, w / 2 + 75, h - 10};
    const int siteY = static_cast<int>(h * 0.84);
    layout.site = CPoint{w - 60, siteY};
    // The right edge equals the site text's right end, since that text is drawn right-aligned; the
    // width of 200 is fixed and does not follow the length of the name.
    layout.siteRect = CRect{w - 260, siteY, w - 60, siteY + 30};
    return layout;
}

bool CStartWindow::Subclass(CWnd& documentArea)
{
    // The links are loaded only once the window is taken over; on failure nothing has changed.
    if (!SubclassWindow(documentArea))
        return false;
    m_links = CProgramLinks::Load();
    Invalidate();
    return true;
}

CStartWindow::Link CStartWindow::HitLink(CPoint point) const
{
    CRect client;
    GetClientRect(client);
    const StartWindowLayout layout = StartWindowLayout::For(client.Width(), client.Height());
    if (Inside(layout.siteRect, point))
        return Link::site;
    if (Inside(layout.forumRect, point))
        return Link::forum;
    return Link::none;
}

void CStartWindow::LoadPicture()
{
    // Set before the attempt, so a missing or unreadable picture is not tried again at each paint.
    m_pictureTried = true;
    CBitmap picture;
    const auto& load = ProgramServices().loadPicture;
    // The service may be empty; m_picture then stays unset and the plain background shows.
    if (load && load(g_InstallFolder + "Sfondo.jpg", picture) && !picture.IsEmpty())
        m_picture = std::move(picture);
}

void CStartWindow::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(client);
    dc.FillSolidRect(client, kBackground);
    if (!m_pictureTried)
        LoadPicture();
    if (m_picture) {
        CMemoryDC source(*m_picture);
        // Drawn at its own size from the top left corner, without scaling; the background colour
        // fills what it does not cover.
        dc.BitBlt(0, 0, m_picture->GetWidth(), m_picture->GetHeight(), &source, 0, 0, SRCCOPY);
    }
    const int w = client.Width();
    const int h = client.Height();
    const StartWindowLayout layout = StartWindowLayout::For(w, h);
    dc.SetBkMode(TRANSPARENT);

    dc.SelectObject(MakeFont(layout.titleHeight, layout.titleWidth, 1000, true));
    dc.SetTextAlign(TA_RIGHT);
    // The layout point belongs to the shadow here and the bright text lies 3 pixels up and left.
    // For the site name below it is the other way round: the bright text is on the point, the
    // shadow 2 pixels off.
    ShadowText(dc, layout.title, kDark, CPoint{layout.title.x - 3, layout.title.y - 3}, kBright, g_ProgramTitle);

    dc.SelectObject(MakeFont(16, 0, 200, false));
    dc.SetTextAlign(TA_CENTER);
    dc.SetTextColor(kBright);
    dc.TextOut(layout.forumPrompt.x, layout.forumPrompt.y, LoadResString(kForumPrompt));
    CString address = LoadResString(kForumAddress);
    // The string table's text holds "%s" where the configured address goes.
    address.Replace("%s", m_links.forumAddress);
    dc.SetTextColor(kDark);
    dc.TextOut(layout.forumAddress.x, layout.forumAddress.y, address);

    dc.SelectObject(MakeFont(30, 0, 800, false));
    dc.SetTextAlign(TA_RIGHT);
    ShadowText(dc, CPoint{layout.site.x + 2, layout.site.y + 2}, kDark, layout.site, kBright, m_links.siteName);
}

void CStartWindow::OnSize(UINT, int, int)
{
    // Every position depends on the client size, so the whole area is painted again, not only the
    // uncovered strip.
    Invalidate();
    Default();
}

void CStartWindow::OnMouseMove(UINT, CPoint point)
{
    // The same test as in OnLButtonUp, so the hand appears exactly where a click opens something.
    SetCursorShape(HitLink(point) == Link::none ? CursorShape::Arrow : CursorShape::Hand);
}

void CStartWindow::OnLButtonUp(UINT, CPoint point)
{
    switch (HitLink(point)) {
    case Link::site: OpenWithDesktop(m_links.siteAddress.str()); break;
    case Link::forum: OpenWithDesktop(m_links.forumAddress.str()); break;
    case Link::none: Default(); break;
    }
}
