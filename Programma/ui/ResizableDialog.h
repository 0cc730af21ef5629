#pragma once

#include "ui/ContextDialog.h"

#include <vector>

// A dialog the user may make larger: each anchored control keeps its corners
// at fixed fractions of the growth (0 stays with the top or left edge, 100
// follows the right or bottom edge); other controls stay where they are.
class CResizableDialog : public CContextDialog {
public:
    CResizableDialog(UINT templateId, CWnd* parent) : CContextDialog(templateId, parent) {}

    // Percent of the growth each corner moves by, x and y.
    struct Anchor {
        int x = 0;
        int y = 0;
    };
    static constexpr Anchor kTopLeft{0, 0};
    static constexpr Anchor kBottomRight{100, 100};

protected:
    // Takes the template's size as the smallest.
    bool OnInitDialog() override;
    // Call after OnInitDialog.
    void AddAnchor(UINT id, Anchor topLeft, Anchor bottomRight);
    void OnSize(UINT type, int cx, int cy) override;

private:
    struct Placed {
        UINT id;
        CRect start;
        Anchor topLeft;
        Anchor bottomRight;
    };
    std::vector<Placed> m_placed;
    CSize m_startSize;
};
