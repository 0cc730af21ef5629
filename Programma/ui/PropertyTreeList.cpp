/*
 * Paints the rows and turns mouse, keyboard and scroll input into calls on the tree, which holds
 * the layout, focus, origin and column width; this window keeps only the paint buffer and the
 * state of a divider drag. Painting relies on the rows as the last layout placed them, so handlers
 * change the tree first and then have the window repainted. A divider drag runs from OnLButtonDown
 * through OnMouseMove to OnLButtonUp, and the column changes only at the end.
 */
#include "ui/PropertyTreeList.h"

#include "ui/PropertyTree.h"
#include "platform/gui/MemoryDC.h"
#include "platform/widgets/Edit.h"
#include "platform/widgets/KeyState.h"
#include "platform/widgets/PaintDC.h"
#include "platform/widgets/SystemColors.h"

#include <algorithm>
#include <array>

namespace {

constexpr int kMargin = CPropertyTree::kMarginWidth;
constexpr int kLineStep = CPropertyItem::kDefaultHeight;
constexpr int kMinDragWidth = 41;
constexpr int kRightKeep = 25;

void HorizontalLine(CDC& dc, int x0, int x1, int y)
{
    dc.MoveTo(x0, y);
    dc.LineTo(x1, y);
}

void VerticalLine(CDC& dc, int x, int y0, int y1)
{
    dc.MoveTo(x, y0);
    dc.LineTo(x, y1);
}

bool IsBlank(const CString& text) { return text.view().find_first_not_of(' ') == std::string_view::npos; }

// A sunken outer edge: shadow above and left, highlight below and right.
void DrawSunkenEdge(CDC& dc, const CRect& r)
{
    dc.FillSolidRect(CRect{r.left, r.top, r.right, r.top + 1}, GetSysColor(COLOR_BTNSHADOW));
    dc.FillSolidRect(CRect{r.left, r.top, r.left + 1, r.bottom}, GetSysColor(COLOR_BTNSHADOW));
    dc.FillSolidRect(CRect{r.left, r.bottom - 1, r.right, r.bottom}, GetSysColor(COLOR_BTNHIGHLIGHT));
    dc.FillSolidRect(CRect{r.right - 1, r.top, r.right, r.bottom}, GetSysColor(COLOR_BTNHIGHLIGHT));
}

}  // namespace

void CPropertyTreeList::OnPaint()
{
    CRect client;
    GetClientRect(client);
    if (client.IsRectEmpty())
        return;
    // The buffer is kept between paints and made anew only when the client size changes.
    if (m_buffer.GetWidth() != client.Width() || m_buffer.GetHeight() != client.Height())
        m_buffer = CBitmap(client.Width(), client.Height());
    {
        CMemoryDC memory(m_buffer);
        Draw(memory, client);
    }
    CPaintDC dc(this);
    CMemoryDC source(m_buffer);
    dc.BitBlt(0, 0, client.Width(), client.Height(), &source, 0, 0, SRCCOPY);
}

void CPropertyTreeList::Draw(CDC& dc, const CRect& client)
{
    const bool enabled = m_tree.IsWindowEnabled();
    const UINT options = m_tree.GetOptions();
    dc.FillSolidRect(client, GetSysColor(COLOR_BTNFACE));
    dc.FillSolidRect(CRect{client.left + 2, client.top + 2, client.right - 2, client.bottom - 2},
                     GetSysColor(enabled ? COLOR_WINDOW : COLOR_BTNFACE));
    const bool whiteMargin = !(options & kPropertyTreeGreyMargin) && enabled;
    dc.FillSolidRect(CRect{0, 0, kMargin, client.bottom}, GetSysColor(whiteMargin ? COLOR_WINDOW : COLOR_BTNFACE));
    dc.SelectObject(CPen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW)));

    // Only the rows in view are drawn; the layout placed every row.
    const std::vector<CPropertyItem*>& rows = m_tree.GetLaidOutItems();
    const int origin = m_tree.GetScrollOrigin();
    // Finds the first row whose bottom lies below the origin, relying on rows being stored top to
    // bottom. With rows 21 high and origin 30, the first ends at 21 and is skipped, and the
    // second, ending at 42, is drawn partly.
    auto first = std::upper_bound(rows.begin(), rows.end(), origin, [](int y, const CPropertyItem* item) {
        return y < item->GetPosition().y + item->GetHeight();
    });
    for (auto it = first; it != rows.end() && (*it)->GetPosition().y < origin + client.Height(); ++it)
        DrawRow(dc, **it, client);

    // The last row leaves its value clip behind, which would cut off the margin line, the edge and
    // the drag bar. These come after the rows because the rows paint over the same pixels.
    dc.RemoveClip();
    dc.SelectObject(CPen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW)));
    VerticalLine(dc, kMargin, 0, client.bottom);
    DrawSunkenEdge(dc, client);
    if (m_dragging)
        DrawDragBar(dc, client);
}

void CPropertyTreeList::DrawRow(CDC& dc, CPropertyItem& item, const CRect& client)
{
    const int s = m_tree.GetColumnWidth();
    const int h = item.m_height;
    const int top = item.m_position.y - m_tree.GetScrollOrigin();
    const bool category = item.IsCategory();
    const int right = client.right;
    // A category spans both columns; the label part of other rows stops at the divider.
    const CRect row{item.m_position.x + kMargin, top, category ? right : s, top + h};
    // Drops the value clip left by the row before.
    dc.RemoveClip();
    dc.IntersectClipRect(client.left, client.top, client.right, client.bottom);
    if (category)
        DrawCategoryBand(dc, item, row, right);
    else
        dc.FillSolidRect(CRect{s, top, right - 2, top + h - 1}, item.m_valueBack);

    // The box lies in the margin, left of the row rectangle, so it has to be drawn before the clip
    // is narrowed to the label.
    if (item.HasChildren()) {
        const CRect& box = item.m_expandBox;
        dc.SelectObject(CPen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW)));
        if (!category)
            dc.FillSolidRect(box, GetSysColor(COLOR_WINDOW));
        dc.FillSolidRect(CRect{box.left, box.top, box.right, box.top + 1}, GetSysColor(COLOR_BTNSHADOW));
        dc.FillSolidRect(CRect{box.left, box.bottom - 1, box.right, box.bottom}, GetSysColor(COLOR_BTNSHADOW));
        dc.FillSolidRect(CRect{box.left, box.top, box.left + 1, box.bottom}, GetSysColor(COLOR_BTNSHADOW));
        dc.FillSolidRect(CRect{box.right - 1, box.top, box.right, box.bottom}, GetSysColor(COLOR_BTNSHADOW));
        // A bar five pixels wide makes the minus; a collapsed row adds an upright one through its
        // middle to make a plus.
        dc.FillSolidRect(CRect{box.left + 2, box.top + 4, box.left + 7, box.top + 5}, RgbColor(0, 0, 0));
        if (!item.m_expanded)
            dc.FillSolidRect(CRect{box.left + 4, box.top + 2, box.left + 5, box.top + 7}, RgbColor(0, 0, 0));
    }

    if (!category) {
        // Keeps a long label and the selection band, which DrawLabel extends 5 pixels past the
        // row, out of the value column.
        dc.IntersectClipRect(row.left, row.top, row.right, row.bottom);
        dc.FillSolidRect(row, item.m_labelBack);
    }
    DrawLabel(dc, item, row);

    // The separators cross both columns, so the label clip has to go first.
    dc.RemoveClip();
    dc.IntersectClipRect(client.left, client.top, client.right, client.bottom);
    dc.SelectObject(CPen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW)));
    HorizontalLine(dc, kMargin, right, row.bottom - 1);
    if (category) {
        // Falls on the last pixel line of the row above, so a category is ruled on both sides.
        HorizontalLine(dc, kMargin, right, row.top - 1);
    } else {
        VerticalLine(dc, s, row.top, row.bottom);
        const CRect& value = item.m_valueRect;
        // Confines whatever an item's DrawValue paints to its own value cell.
        dc.IntersectClipRect(value.left, value.top, value.right, value.bottom);
        item.DrawValue(dc, value);
    }
}

void CPropertyTreeList::DrawCategoryBand(CDC& dc, const CPropertyItem& item, const CRect& row, int right)
{
    // A disabled tree uses the item's category colour even without the option; otherwise the band
    // is window coloured.
    const bool own = (m_tree.GetOptions() & kPropertyTreeCategoryColors) || !m_tree.IsWindowEnabled();
    const COLORREF band = own ? item.m_categoryBack : GetSysColor(COLOR_WINDOW);
    const int h = row.Height();
    dc.FillSolidRect(CRect{row.left, row.top, right - h, row.bottom}, band);
    // The null pen leaves the polygons without an outline. The first one ends the band in a slope
    // from the top right corner to a point one row height further left at the bottom.
    dc.SelectObject(CPen(PS_NULL, 1, band));
    dc.SelectObject(CBrush(band));
    const CPoint slant[] = {{right - h, row.bottom}, {right, row.top}, {right - h, row.top}};
    dc.Polygon(slant, 3);
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    dc.SelectObject(CPen(PS_NULL, 1, window));
    dc.SelectObject(CBrush(window));
    // Cuts the top left corner off the band: at height 21 the triangle's legs are 11 pixels long.
    const CPoint corner[] = {{row.left, row.top}, {row.left + h / 2 + 1, row.top}, {row.left, row.top + h / 2 + 1}};
    dc.Polygon(corner, 3);
}

void CPropertyTreeList::DrawLabel(CDC& dc, CPropertyItem& item, const CRect& row)
{
    // A label of spaces alone draws no selection band either, and its extent stays empty as the
    // layout left it.
    if (IsBlank(item.m_label))
        return;
    const bool category = item.IsCategory();
    dc.SelectObject(category ? CPropertyTree::GetBoldFont() : CPropertyTree::GetNormalFont());
    COLORREF color = category ? item.m_categoryLabel : item.m_labelText;
    dc.SetBkMode(TRANSPARENT);
    if (item.m_selected) {
        dc.FillSolidRect(CRect{kMargin, row.top, row.right + 5, row.bottom}, GetSysColor(COLOR_HIGHLIGHT));
        color = GetSysColor(COLOR_BTNHIGHLIGHT);
    }
    // Comes after the selection test so that grey wins over the highlight colour in a disabled
    // tree.
    if (!m_tree.IsWindowEnabled())
        color = GetSysColor(COLOR_GRAYTEXT);
    dc.SetTextColor(color);
    const int left = row.left + item.m_height / 2 + 5;
    const CSize whole = dc.GetTextExtent(item.m_label);
    const CString shown = MakeEllipsisText(dc, item.m_label, row.right - left, 0);
    // Centres the text unless it is top aligned: 13 pixel text in a 21 pixel row starts 4 below
    // the top.
    const int y = item.m_labelTop ? row.top + 5 : row.top + (row.Height() - whole.cy) / 2;
    dc.TextOut(left, y, shown);
    // Records the size of the full text, not the shortened one, so the extent can reach past what
    // is visible.
    item.m_labelExtent = CRect{left, y, left + whole.cx, y + whole.cy};
}

void CPropertyTreeList::DrawDragBar(CDC& dc, const CRect& client)
{
    dc.SelectObject(CBrush::FromPattern({0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}));
    // Inverts a strip 4 pixels wide centred on m_dragX. Draw repaints the whole buffer each time,
    // so the bar's former place needs no erasing.
    dc.PatBlt(m_dragX - 2, 0, 4, client.Height(), PATINVERT);
}

void CPropertyTreeList::OnSize(UINT, int, int)
{
    // Lays the rows out for the new size first, since the editors move to the rectangles this
    // produces.
    m_tree.UpdateScrollBar();
    m_tree.RepositionEditors();
    Invalidate();
}

void CPropertyTreeList::OnMouseMove(UINT, CPoint point)
{
    // During a drag only the bar follows the mouse; rows and editors stay put until the button is
    // released.
    if (m_dragging) {
        m_dragX = point.x;
        Invalidate();
        return;
    }
    const int hit = m_tree.HitTest(point);
    SetCursorShape(hit == kPropertyHitDivider ? CursorShape::SizeWE
                   : hit == kPropertyHitExpand ? CursorShape::Hand
                                               : CursorShape::Arrow);
}

void CPropertyTreeList::OnLButtonDown(UINT, CPoint point)
{
    if (!m_tree.IsWindowEnabled())
        return;
    SetFocus();
    CPropertyItem* item = nullptr;
    const int hit = m_tree.HitTest(point, &item);
    if (hit == kPropertyHitDivider) {
        if (m_tree.Notify(kPropertyDividerDrag, nullptr) == 0) {
            m_dragging = true;
            // The bar starts on the divider itself, not at the pointer, which may be up to 5
            // pixels away.
            m_dragX = m_tree.GetColumnWidth();
            Invalidate();
        }
        return;
    }
    // A click below the rows clears the focus and tells the owner even if nothing was focused,
    // whereas SetFocusedItem stays silent when nothing changes.
    if (!item) {
        m_tree.SelectAll(nullptr, false);
        m_tree.m_focused = nullptr;
        m_tree.Notify(kPropertyFocusChanged, nullptr);
        m_tree.Redraw();
        return;
    }
    // The expand box toggles the row without selecting or focusing it.
    if (hit == kPropertyHitExpand && item->HasChildren()) {
        m_tree.ToggleExpand(*item);
        return;
    }
    ClickItem(*item, hit);
}

void CPropertyTreeList::ClickItem(CPropertyItem& item, int hit)
{
    m_tree.SelectAll(nullptr, false);
    item.Select(true);
    m_tree.SetFocusedItem(&item);
    m_tree.Redraw();
    // The conditions run in order: the owner is asked only about value clicks outside categories,
    // and it is asked about read-only items too, though these never start an edit here.
    if (hit == kPropertyHitValue && !item.IsCategory() && m_tree.Notify(kPropertyActivating, &item) == 0 &&
        !item.IsReadOnly())
        item.Activate();
}

void CPropertyTreeList::OnLButtonUp(UINT, CPoint point)
{
    if (!m_dragging)
        return;
    m_dragging = false;
    CRect client;
    GetClientRect(client);
    // Holds the column between 41 and 25 pixels short of the right edge: in a client 300 wide, x
    // 10 gives 41 and x 290 gives 275. In a client too narrow for both, the right limit wins.
    m_tree.SetColumnWidth(std::min(std::max(point.x, kMinDragWidth), client.right - kRightKeep));
    m_tree.RepositionEditors();
    Invalidate();
}

void CPropertyTreeList::OnLButtonDblClk(UINT, CPoint point)
{
    if (!m_tree.IsWindowEnabled())
        return;
    // Tests x alone, so a double click near the divider fits the column at any height, category
    // rows included.
    if (std::abs(point.x - m_tree.GetColumnWidth()) <= 5) {
        m_tree.FitColumnToLabels();
        return;
    }
    CPropertyItem* item = nullptr;
    const int hit = m_tree.HitTest(point, &item);
    if (!item || !item->HasChildren())
        return;
    // A label is selected and focused before it toggles; the expand box only toggles.
    if (hit == kPropertyHitLabel)
        ClickItem(*item, hit);
    if (hit == kPropertyHitLabel || hit == kPropertyHitExpand)
        m_tree.ToggleExpand(*item);
}

void CPropertyTreeList::StepFocus(int step)
{
    const std::vector<CPropertyItem*>& rows = m_tree.GetLaidOutItems();
    if (rows.empty())
        return;
    CPropertyItem* focused = m_tree.GetFocusedItem();
    const auto at = std::find(rows.begin(), rows.end(), focused);
    // With no focused row in the list, stepping down enters at the first row and stepping up at
    // the last.
    if (at == rows.end()) {
        m_tree.MoveFocus(step > 0 ? rows.front() : rows.back());
        return;
    }
    // Signed, so stepping up from row 0 gives -1 and is refused; the focus stops at either end and
    // does not wrap.
    const auto index = std::ptrdiff_t(at - rows.begin()) + step;
    if (index >= 0 && index < std::ptrdiff_t(rows.size()))
        m_tree.MoveFocus(rows[size_t(index)]);
}

void CPropertyTreeList::OnKeyDown(UINT key)
{
    if (!m_tree.IsWindowEnabled())
        return;
    CPropertyItem* focused = m_tree.GetFocusedItem();
    const std::vector<CPropertyItem*>& rows = m_tree.GetLaidOutItems();
    switch (key) {
    case VK_TAB:
        // Tab moves on first and then edits the row it reached. From a category, or with no focus,
        // it does nothing, because ActivateFocused skips both.
        if (focused && !focused->IsCategory())
            StepFocus(IsShiftKeyDown() ? -1 : 1);
        m_tree.ActivateFocused();
        break;
    case VK_RETURN: m_tree.ActivateFocused(); break;
    case VK_HOME:
        if (!rows.empty())
            m_tree.MoveFocus(rows.front());
        break;
    case VK_END:
        if (!rows.empty())
            m_tree.MoveFocus(rows.back());
        break;
    case VK_UP: StepFocus(-1); break;
    case VK_DOWN: StepFocus(1); break;
    case VK_LEFT:
        // Collapses an open row and otherwise steps up, also when the owner refuses. The focused
        // row is the one collapsed and stays laid out, so its focus need not be dropped.
        if (focused && focused->HasChildren() && focused->IsExpanded() &&
            m_tree.Notify(kPropertyExpanding, focused) == 0) {
            focused->Expand(false);
            m_tree.UpdateAndRedraw();
        } else {
            StepFocus(-1);
        }
        break;
    case VK_RIGHT:
        if (focused && focused->HasChildren() && !focused->IsExpanded() &&
            m_tree.Notify(kPropertyExpanding, focused) == 0) {
            focused->Expand(true);
            m_tree.UpdateAndRedraw();
        } else {
            StepFocus(1);
        }
        break;
    default: Default(); break;
    }
}

void CPropertyTreeList::OnMouseWheel(int delta)
{
    CRect client;
    GetClientRect(client);
    if (m_tree.GetTotalHeight() < client.Height() || delta == 0)
        return;
    SetFocus();
    // Moves one default row height, 21 pixels, for each wheel event whatever the size of delta; a
    // positive delta scrolls up.
    m_tree.ScrollTo(m_tree.GetScrollOrigin() + (delta < 0 ? kLineStep : -kLineStep));
}

void CPropertyTreeList::OnVScroll(UINT code, int position)
{
    CRect client;
    GetClientRect(client);
    const int page = client.Height() + 1;
    int origin = m_tree.GetScrollOrigin();
    switch (code) {
    case SB_LINEUP: origin -= kLineStep; break;
    case SB_LINEDOWN: origin += kLineStep; break;
    case SB_PAGEUP: origin -= page; break;
    case SB_PAGEDOWN: origin += page; break;
    case SB_THUMBTRACK: origin = position; break;
    // Other codes leave the origin alone. The handled ones may overshoot either end, since
    // ScrollTo clamps the result.
    default: return;
    }
    m_tree.ScrollTo(origin);
}
