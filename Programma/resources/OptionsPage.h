#pragma once

#include "ui/ContextPropertyPage.h"
#include "ui/EditDouble.h"
#include "ui/EditInt.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/Static.h"

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class CColorPalette;

// What every options page shares: colour swatches that open the colour
// dialog and paint their colour, whole-number edits shown and stored by
// their rules, check boxes and decimal edits on option fields. Entering the
// page marks the sheet changed, leaving it stores the controls into the
// options, OK and Apply run the sheet's apply step.
class COptionsPage : public CContextPropertyPage {
public:
    explicit COptionsPage(UINT templateId);

    void SetApplyStep(std::function<void()> apply) { m_apply = std::move(apply); }
    // Writes every control from the options again.
    void FillControls();

protected:
    // Shown as the option (twice it when doubled); the typed value (halved,
    // by integer division, when doubled) is stored when above `above`, else
    // `fallback` is.
    void AddNumber(UINT id, int& option, bool doubled = false, int above = INT_MIN, int fallback = 0);
    void AddCheck(UINT id, int& option);
    // A decimal edit; the value read is given to `store`.
    void AddDecimal(UINT id, int decimals, std::function<double()> shown, std::function<void(double)> store);
    // A swatch of an RGB colour, picked in the colour dialog.
    void AddSwatch(UINT id, uint32_t& colour);
    // A swatch of a palette index, picked in the palette dialog.
    void AddPaletteSwatch(UINT id, int& index, const CColorPalette* palette);

    // A page's own controls, filled and stored after the tables'.
    virtual void FillExtras() {}
    virtual void StoreExtras() {}

    // The command line's font: face among the installed ones (a stored face
    // not installed is added), style and height (stored whole).
    void AddFontControls(UINT faceId, UINT styleId, UINT heightId);

    // The cursor's sizes every drawing view shares: crosshair length,
    // selection square and snap square, all shown doubled and at least 1.
    void AddCursorSizes(UINT crosshairId, UINT selectionId, UINT snapId);

    // The right button's pair of choices, always the menu or Enter on a
    // longer click, with the delay edit enabled only for the second.
    void AddRightClickControls(UINT alwaysId, UINT enterId, UINT delayId);
    // The edit is enabled only while the check box or radio button is checked.
    void EnableWhileChecked(UINT buttonId, UINT editId);

    CComboBox& AddCombo(UINT id);
    CEditInt* FindNumber(UINT id) const;
    CButton* FindCheck(UINT id) const;

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnSetActive() override;
    bool OnKillActive() override;
    bool OnApply() override;
    void OnPaint() override;

private:
    struct Number
    {
        UINT id;
        int* option;
        bool doubled;
        int above;
        int fallback;
        std::unique_ptr<CEditInt> edit;
    };
    struct Check
    {
        UINT id;
        int* option;
        std::unique_ptr<CButton> button;
    };
    struct Decimal
    {
        UINT id;
        int decimals;
        std::function<double()> shown;
        std::function<void(double)> store;
        std::unique_ptr<CEditDouble> edit;
    };
    struct Swatch
    {
        UINT id;
        uint32_t* colour;      // RGB swatch
        int* index;            // palette swatch
        const CColorPalette* palette;
        std::unique_ptr<CStatic> label;
    };
    struct Combo
    {
        UINT id;
        std::unique_ptr<CComboBox> box;
    };

    void StoreControls();
    void FillFont();
    void UpdateEnabled();
    void StoreFont();
    void PickColour(Swatch& swatch);
    COLORREF SwatchColour(const Swatch& swatch) const;

    std::vector<Number> m_numbers;
    std::vector<Check> m_checks;
    std::vector<Decimal> m_decimals;
    std::vector<Swatch> m_swatches;
    std::vector<Combo> m_combos;
    std::vector<std::pair<UINT, UINT>> m_enabledBy;  // button, edit
    UINT m_rightClickAlways = 0;
    CComboBox* m_fontFace = nullptr;
    CComboBox* m_fontStyle = nullptr;
    std::function<void()> m_apply;
};
