/*
 * Paints the pane from the tree's focused item on each OnPaint and keeps no copy of it, so the
 * tree only has to invalidate the pane when something changes. Everything is drawn into a bitmap
 * first and copied to the window in one step.
 */
#include "ui/PropertyTreeInfo.h"

#include "ui/PropertyTree.h"
#include "platform/gui/CBitmap.h"
#include "platform/gui/MemoryDC.h"
#include "platform/widgets/PaintDC.h"
#include "platform/widgets/SystemColors.h"

namespace {

constexpr int kInset = 4;

// Draws the words in lines no wider than the width, from y down.
void DrawWrapped(CDC& dc, const CString& text, int x, int y, int width)
{
    const std::string_view all = text.view();
    const int lineHeight = dc.GetTextExtent("Ag").cy;
    std::string line;
    size_t at = 0;
    while (at < all.size()) {
        const size_t end = std::min(all.find(' ', at), all.size());
        const std::string word(all.substr(at, end - at));
        const std::string tried = line.empty() ? word : line + " " + word;
        // A line breaks only once it holds something, so a word wider than the pane gets a line of
        // its own, uncut. If "one two" fits but "one two three" does not, "three" starts the next
        // line.
        if (!line.empty() && dc.GetTextExtent(tried.c_str()).cx > width) {
            dc.TextOut(x, y, line.c_str());
            y += lineHeight;
            line = word;
        } else {
            line = tried;
        }
        // Steps over the space; after the last word this passes the end and stops the loop.
        at = end + 1;
    }
    if (!line.empty())
        dc.TextOut(x, y, line.c_str());
}

}  // namespace

void CPropertyTreeInfo::OnPaint()
{
    CRect client;
    GetClientRect(client);
    if (client.IsRectEmpty())
        return;
    CBitmap buffer(client.Width(), client.Height());
    {
        CMemoryDC dc(buffer);
        dc.FillSolidRect(client, GetSysColor(COLOR_BTNFACE));
        // Shadow at the top and left with highlight at the bottom and right makes the pane look
        // sunken.
        dc.FillSolidRect(CRect{0, 0, client.right, 1}, GetSysColor(COLOR_BTNSHADOW));
        dc.FillSolidRect(CRect{0, 0, 1, client.bottom}, GetSysColor(COLOR_BTNSHADOW));
        dc.FillSolidRect(CRect{0, client.bottom - 1, client.right, client.bottom}, GetSysColor(COLOR_BTNHIGHLIGHT));
        dc.FillSolidRect(CRect{client.right - 1, 0, client.right, client.bottom}, GetSysColor(COLOR_BTNHIGHLIGHT));
        const CPropertyItem* item = m_tree.GetFocusedItem();
        const bool placeholder = !item && (m_tree.GetOptions() & kPropertyTreeInfoPlaceholder);
        if (item || placeholder) {
            const CString label = item ? item->GetLabel() : CString("No Item Selected");
            const CString description =
                item ? item->GetDescription() : CString("Select an item to see its description.");
            dc.SetBkMode(TRANSPARENT);
            dc.SetTextColor(GetSysColor(m_tree.IsWindowEnabled() ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
            dc.SelectObject(CPropertyTree::GetBoldFont());
            dc.TextOut(kInset, kInset, label);
            // Measured while the bold font is selected, so the description starts under the
            // label's line even when the label is empty.
            const int below = kInset + dc.GetTextExtent("Ag").cy;
            dc.SelectObject(CPropertyTree::GetNormalFont());
            DrawWrapped(dc, description, kInset, below, client.Width() - 2 * kInset);
        }
    }
    CPaintDC dc(this);
    CMemoryDC source(buffer);
    dc.BitBlt(0, 0, client.Width(), client.Height(), &source, 0, 0, SRCCOPY);
}
