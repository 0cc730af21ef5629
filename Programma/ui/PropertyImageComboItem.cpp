#include "ui/PropertyImageComboItem.h"

#include "platform/gui/CDC.h"

void CPropertyImageComboItem::DrawCurrent(CDC& dc, const CRect& value)
{
    const int row = GetCurSel();
    CComboRowRecord* record = GetItemRecord(row);
    if (!record) {
        CPropertyComboEditor::DrawCurrent(dc, value);
        return;
    }
    // The row in the value's colour for this drawing only: its own stays.
    const COLORREF own = record->textColor;
    record->textColor = dc.GetTextColor();
    OwnerDrawItem item;
    item.itemID = row;
    item.comboEdit = true;
    item.rect = value;
    DrawItem(dc, item);
    record->textColor = own;
}
