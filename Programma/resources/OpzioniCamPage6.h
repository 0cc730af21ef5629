#pragma once

#include "resources/OptionsPage.h"

#include <array>

// "Toolpath" of the CAM options: which elements show their toolpaths,
// rapid moves, plunges, points and widths, and their colours, with Reset.
class COpzioniCamPage6 : public COptionsPage {
public:
    COpzioniCamPage6();

    // The Reset button: the choices and colours as they first were.
    void ResetToFirstValues();

protected:
    bool OnInitDialog() override;
    void FillExtras() override;
    void StoreExtras() override;

private:
    static constexpr int kLists = 5;
    std::array<CComboBox*, kLists> m_lists{};
    std::array<int*, kLists> m_choices{};
};
