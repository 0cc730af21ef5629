#pragma once

#include "ui/ComboBoxSuper.h"
#include "ui/PropertyComboEditor.h"

// A property chosen from a drop-down list whose rows carry images, colours
// and columns; the closed value shows the chosen row as the list draws it.
class CPropertyImageComboItem : public CPropertyComboEditor<CComboBoxSuper> {
public:
    CPropertyImageComboItem() : CPropertyComboEditor(kPropertyImageCombo) {}

    // Of the rows of the open list.
    void SetRowHeight(int pixels) { SetItemHeight(pixels); }

protected:
    void DrawCurrent(CDC& dc, const CRect& value) override;
};
