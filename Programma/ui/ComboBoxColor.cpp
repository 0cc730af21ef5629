#include "ui/ComboBoxColor.h"

#include "ui/NumberFieldMessage.h"

void CComboBoxColor::Attach(QWidget* widget, bool owns)
{
    CComboBox::Attach(widget, owns);
    ApplyColors();
}

void CComboBoxColor::OnSetFocus() { NotifyNumberFieldParent(*this, this); }

void CComboBoxColor::OnKillFocus() { NotifyNumberFieldParent(*this, nullptr); }
