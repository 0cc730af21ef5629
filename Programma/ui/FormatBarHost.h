#pragma once

#include <initializer_list>
#include <memory>

class CComboBox;
class CComboBoxLayer;
class CComboBoxSuper;

// The main window's Format bar as the active CAD view fills and answers it:
// line colour, layer, hatch fill colour and fill transparency.
class IFormatBarHost {
public:
    virtual CComboBoxSuper& GetLineColorBox() = 0;
    virtual CComboBoxLayer& GetLayerBox() = 0;
    virtual CComboBoxSuper& GetHatchColorBox() = 0;
    virtual CComboBox& GetTransparencyBox() = 0;
    // The toolbars of the active document kind as the user left them shown
    // or hidden; every other bar hidden.
    virtual void ShowOnlyBars(std::initializer_list<unsigned> ids) = 0;
    // The bar hidden when it is remembered shown and visible, else shown;
    // the choice remembered.
    virtual void ToggleBar(unsigned id) = 0;
    // The bar shown and remembered so when it is remembered hidden.
    virtual void RevealBar(unsigned id) = 0;
    // Remembered as shown and visible.
    virtual bool IsBarShown(unsigned id) const = 0;
    // Expires when the host starts to go: a view that may outlive the bar
    // asks it before touching the boxes.
    virtual std::weak_ptr<void> FormatBarPresence() const = 0;

protected:
    ~IFormatBarHost() = default;
};
