#pragma once

#include "ui/PropertyComboEditor.h"
#include "platform/widgets/ComboBox.h"

// A property chosen from a drop-down list of texts.
class CPropertyComboBoxItem : public CPropertyComboEditor<CComboBox> {
public:
    CPropertyComboBoxItem() : CPropertyComboEditor(kPropertyCombo) {}
};
