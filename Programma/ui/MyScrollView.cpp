#include "ui/MyScrollView.h"

#include "platform/StringTable.h"
#include "platform/gui/CBitmap.h"
#include "platform/gui/CDC.h"
#include "platform/widgets/MDIFrameWnd.h"
#include "platform/widgets/WinApp.h"

namespace {

int g_liveViews = 0;

// Fills the "%s" placeholders of the format in turn (nothing else is read
// from it, so a '%' in the texts cannot act as a directive).
CString FillPlaceholders(const CString& format, std::initializer_list<CString> texts)
{
    CString result;
    auto next = texts.begin();
    for (int i = 0; i < format.GetLength(); ++i) {
        if (format[i] == '%' && format[i + 1] == 's' && next != texts.end()) {
            result += *next++;
            ++i;
        } else {
            result += format[i];
        }
    }
    return result;
}

}  // namespace

CMyScrollView::CMyScrollView() { ++g_liveViews; }

CMyScrollView::~CMyScrollView() { --g_liveViews; }

int CMyScrollView::LiveViews() { return g_liveViews; }

int CMyScrollView::ToPixelX(double x) const
{
    const double mapped = m_mirrored ? m_mirrorExtent - x : x;
    return static_cast<int>(mapped * m_scaleX + m_offsetX + 0.5);
}

int CMyScrollView::ToPixelY(double y) const { return static_cast<int>(y * m_scaleY + m_offsetY + 0.5); }

void CMyScrollView::SetScrollExtent(int mapMode, CSize total)
{
    CRect client;
    if (const CMDIFrameWnd* main = AfxGetMainWnd())
        main->GetClientRect(client);
    SetScrollSizes(mapMode, total, CSize{client.Width() / 2, client.Height() / 2},
                   CSize{client.Width() / 15, client.Height() / 15});
}

void CMyScrollView::ScrollTo(int x, int y, bool direct)
{
    if (direct) {
        ScrollToPosition(CPoint{x, y});
        return;
    }
    SetScrollPos(SB_HORZ, x, true);
    SetScrollPos(SB_VERT, y, true);
}

CString FormatResString(unsigned formatId, unsigned argumentId)
{
    return FillPlaceholders(LoadResString(formatId), {LoadResString(argumentId)});
}

CString FormatResString2(unsigned formatId, unsigned firstId, unsigned secondId)
{
    return FillPlaceholders(LoadResString(formatId), {LoadResString(firstId), LoadResString(secondId)});
}

bool CreateCompatibleDib(CBitmap& bitmap, const CDC& dc, int width, int height)
{
    bitmap = CBitmap(width, height, dc.GetDeviceCaps(BITSPIXEL));
    return !bitmap.IsEmpty();
}
