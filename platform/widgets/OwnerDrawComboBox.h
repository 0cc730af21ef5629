#pragma once

#include "platform/gui/CRect.h"
#include "platform/widgets/ComboBox.h"

#include <memory>

class CDC;

// One row to draw: the row (-1 for none), where, and the colours of a
// selected row. The surface comes with the widget's font and with the
// window's text and background colours set.
struct OwnerDrawItem {
    int itemID = -1;
    bool selected = false;
    // The closed combo's field, not a row of the open list.
    bool comboEdit = false;
    CRect rect;
    COLORREF highlight = 0;
    COLORREF highlightText = 0;
};

// A drop-down list whose rows, and the field of the closed combo, are drawn
// by the program. Each row can own an object of the program's, freed with
// the row.
class COwnerDrawComboBox : public CComboBox {
public:
    bool Create(CWnd* parent, UINT id, const CRect& rect);

    // The row's object (null when none or for a row outside the list).
    void* GetItemObject(int row) const;
    // False for a row outside the list.
    bool SetItemObject(int row, std::shared_ptr<void> object);
    // The closed combo's field is this high, whatever height it is moved to.
    void SetSelectionHeight(int pixels);

protected:
    virtual void DrawItem(CDC& dc, const OwnerDrawItem& item);
    // The height of every row in pixels.
    virtual int MeasureItem() const;

private:
    friend struct COwnerDrawAccess;
};
