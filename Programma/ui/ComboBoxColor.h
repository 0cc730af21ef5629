#pragma once

#include "ui/ColorCtrl.h"
#include "platform/widgets/ComboBox.h"

// A combo box that takes the colouring of the number fields and tells its
// parent when it gains the focus (naming itself) and loses it (naming none).
class CComboBoxColor : public CComboBox, public CColorCtrl {
public:
    void Attach(QWidget* widget, bool owns) override;

protected:
    void OnSetFocus() override;
    void OnKillFocus() override;
    CWnd& ColoredWindow() override { return *this; }
};
