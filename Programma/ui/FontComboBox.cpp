/*
 * Fills a drop-down with the scalable faces and paints each row in its own face. FillFonts
 * attaches a LOGFONT to every row; DrawItem and GetSelectedLogFont later read that same object
 * back, so a row and its font cannot drift apart. The colours come from the system once, at
 * construction, and only the selected pair can be replaced afterwards.
 */
#include "ui/FontComboBox.h"

#include "platform/gui/CDC.h"
#include "platform/gui/FontFaces.h"
#include "platform/widgets/SystemColors.h"

#include <memory>

namespace {

constexpr int kRowHeight = 15;
// 9 points on a 96 dots-per-inch screen.
constexpr int kFacePixels = 12;

}  // namespace

CFontComboBox::CFontComboBox()
    : m_selectedBack(GetSysColor(COLOR_HIGHLIGHT)), m_selectedText(GetSysColor(COLOR_HIGHLIGHTTEXT)),
      m_normalBack(GetSysColor(COLOR_WINDOW)), m_normalText(GetSysColor(COLOR_WINDOWTEXT))
{
}

bool CFontComboBox::Create(CWnd* parent, UINT id, const CRect& rect)
{
    if (!COwnerDrawComboBox::Create(parent, id, rect))
        return false;
    FillFonts();
    return true;
}

void CFontComboBox::FillFonts()
{
    ResetContent();
    for (const CString& face : ScalableFontFaces()) {
        // The font goes to the index AddString returns, because in a sorted list a new row need
        // not land at the end.
        const int row = AddString(face);
        auto font = std::make_shared<LOGFONT>();
        SetFaceName(*font, face);
        SetItemObject(row, font);
    }
}

int CFontComboBox::GetSelectedLogFont(LOGFONT& font) const
{
    const int row = GetCurSel();
    const auto* selected = row >= 0 ? static_cast<const LOGFONT*>(GetItemObject(row)) : nullptr;
    if (!selected)
        return -1;
    font = *selected;
    return row;
}

void CFontComboBox::SetSelectedColors(COLORREF background, COLORREF text)
{
    m_selectedBack = background;
    m_selectedText = text;
}

void CFontComboBox::DrawItem(CDC& dc, const OwnerDrawItem& item)
{
    dc.SetBkMode(TRANSPARENT);
    dc.FillSolidRect(item.rect, item.selected ? m_selectedBack : m_normalBack);
    dc.SetTextColor(item.selected ? m_selectedText : m_normalText);
    // A negative item has no row behind it, so only the background is painted.
    const auto* face = item.itemID >= 0 ? static_cast<const LOGFONT*>(GetItemObject(item.itemID)) : nullptr;
    if (!face)
        return;
    LOGFONT look = *face;
    // A negative height asks for the character height rather than the cell height, and width 0
    // keeps the face's own proportions.
    look.lfHeight = -kFacePixels;
    look.lfWidth = 0;
    const CFont old = dc.SelectObject(CFont(look));
    const CString name = GetLBText(item.itemID);
    const CSize extent = dc.GetTextExtent(name);
    dc.TextOut(item.rect.left + 2, item.rect.top + (item.rect.Height() - extent.cy) / 2, name);
    // The previous font goes back so that the caller's DC does not keep this row's face.
    dc.SelectObject(old);
}

int CFontComboBox::MeasureItem() const { return kRowHeight; }

void CFontComboBox::OnSelEndOk()
{
    if (m_onSelEndOk)
        m_onSelEndOk();
}
