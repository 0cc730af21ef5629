#include "ui/ComboBoxSuper.h"

#include "platform/gui/CDC.h"

namespace {

constexpr int kDefaultColumnWidth = 50;
constexpr int kInitialColumns = 100;

}  // namespace

void DrawCellText(CDC& dc, const CRect& rect, const char* text)
{
    if (rect.IsRectEmpty() || !text || !*text)
        return;
    const int saved = dc.SaveDC();
    dc.IntersectClipRect(rect.left, rect.top, rect.right, rect.bottom);
    const int mode = dc.SetBkMode(TRANSPARENT);
    const CSize size = dc.GetTextExtent(text);
    dc.TextOut(rect.left, rect.top + (rect.Height() - size.cy) / 2, text);
    dc.SetBkMode(mode);
    dc.RestoreDC(saved);
}

CComboBoxSuper::CComboBoxSuper() : m_columnWidths(kInitialColumns, kDefaultColumnWidth) {}

CComboRowRecord* CComboBoxSuper::GetItemRecord(int row)
{
    if (row < 0 || row >= GetCount())
        return nullptr;
    if (auto* record = static_cast<CComboRowRecord*>(GetItemObject(row)))
        return record;
    auto record = std::make_shared<CComboRowRecord>();
    CComboRowRecord* fresh = record.get();
    SetItemObject(row, std::move(record));
    return fresh;
}

const CComboRowRecord* CComboBoxSuper::FindRecord(int row) const
{
    return static_cast<const CComboRowRecord*>(GetItemObject(row));
}

void CComboBoxSuper::SetItemImage(int row, int image)
{
    if (CComboRowRecord* record = GetItemRecord(row)) {
        record->image = image;
        Invalidate();
    }
}

void CComboBoxSuper::SetItemTextColor(int row, COLORREF color)
{
    if (CComboRowRecord* record = GetItemRecord(row)) {
        record->textColor = color;
        Invalidate();
    }
}

void CComboBoxSuper::SetItemValue(int row, int value)
{
    if (CComboRowRecord* record = GetItemRecord(row))
        record->value = value;
}

int CComboBoxSuper::GetItemValue(int row) const
{
    const CComboRowRecord* record = FindRecord(row);
    return record ? record->value : 0;
}

void CComboBoxSuper::SetColumnWidth(int column, int width)
{
    if (column < 0 || column >= GetColumnCount())
        return;
    m_columnWidths[size_t(column)] = width;
    Invalidate();
}

void CComboBoxSuper::SetColumnCount(int count)
{
    m_columnWidths.resize(size_t(count > 0 ? count : 0), kDefaultColumnWidth);
    Invalidate();
}

int CComboBoxSuper::GetColumnWidth(int column) const
{
    return column >= 0 && column < GetColumnCount() ? m_columnWidths[size_t(column)] : 0;
}

void CComboBoxSuper::DrawItem(CDC& dc, const OwnerDrawItem& item)
{
    if (GetCount() <= 0 || item.itemID < 0 || item.itemID >= GetCount())
        return;
    const CComboRowRecord* record = FindRecord(item.itemID);
    const COLORREF oldText = dc.GetTextColor();
    const COLORREF oldBack = dc.GetBkColor();
    if (item.selected) {
        dc.SetTextColor(item.highlightText);
        dc.SetBkColor(item.highlight);
        dc.FillSolidRect(item.rect, item.highlight);
    } else {
        dc.FillSolidRect(item.rect, oldBack);
    }
    CRect work = item.rect;
    work.left += 1;
    work.right -= 1;
    if (!m_images.IsEmpty() && m_showImages && record && record->image != -1) {
        const CSize size = m_images.GetImageSize();
        const int spare = item.rect.Height() - size.cy;
        const int top = spare > 0 ? item.rect.top + spare / 2 : item.rect.top;
        m_images.Draw(dc, record->image, CPoint{work.left, top});
        work.left += size.cx;
    }
    CFont oldFont;
    const bool bold = record && record->bold;
    if (bold) {
        LOGFONT font = dc.GetCurrentFont().GetLogFont();
        font.lfWeight = FW_BOLD;
        oldFont = dc.SelectObject(CFont(font));
    }
    if (record && !(item.selected && record->textColor == 0))
        dc.SetTextColor(record->textColor);
    DrawColumns(dc, item.rect, work, item.itemID, record);
    if (bold)
        dc.SelectObject(oldFont);
    dc.SetTextColor(oldText);
    dc.SetBkColor(oldBack);
}

void CComboBoxSuper::DrawColumns(CDC& dc, const CRect& row, const CRect& work, int itemID,
                                 const CComboRowRecord* record) const
{
    const CString text = GetLBText(itemID);
    if (GetColumnCount() <= 1) {
        DrawCellText(dc, work, text);
        return;
    }
    const CPen oldPen = dc.SelectObject(CPen(PS_SOLID, 0, kColumnLineColor));
    int start = 0;
    for (int column = 0; column < GetColumnCount(); ++column) {
        const int width = m_columnWidths[size_t(column)];
        const bool last = column == GetColumnCount() - 1;
        if (!last) {
            dc.MoveTo(work.left + start + width, row.top);
            dc.LineTo(work.left + start + width, row.bottom);
        }
        const CRect cell{work.left + start + 1, row.top, last ? row.right : work.left + start + width, row.bottom};
        if (column == 0) {
            DrawCellText(dc, cell, text);
        } else if (record) {
            const auto found = record->columnTexts.find(column);
            if (found != record->columnTexts.end())
                DrawCellText(dc, cell, found->second);
        }
        start += width;
    }
    dc.SelectObject(oldPen);
}
