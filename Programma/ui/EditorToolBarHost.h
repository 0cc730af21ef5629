#pragma once

#include "platform/widgets/ComboBox.h"
#include "platform/widgets/ToolBar.h"

#include <functional>
#include <memory>
#include <vector>

// A box of the bar: picking a row, the same one again too, calls its handler.
class CToolBarComboBox : public CComboBox {
public:
    void SetOnSelEndOk(std::function<void()> handler) { m_onSelEndOk = std::move(handler); }

protected:
    void OnSelEndOk() override
    {
        if (m_onSelEndOk)
            m_onSelEndOk();
    }

private:
    std::function<void()> m_onSelEndOk;
};

// The place of a dialog's toolbar: a static control of the template that
// holds the bar, whose buttons send their commands to the dialog, and the
// boxes put in place of some of its buttons.
class CEditorToolBarHost : public CWnd {
public:
    // The bar of the toolbar resource over the host, the host as high as the
    // bar; false when it cannot be made.
    bool CreateToolBar(UINT toolBarId, CCmdTarget& target);
    // The bar as wide as the host; buttons beyond go into its overflow menu.
    void FitToolBar(int width);
    // A new drop-down list in place of the button, as wide as the rectangle.
    CToolBarComboBox* InsertComboBox(UINT buttonId, const CRect& rect);
    // An existing window in place of the button.
    bool InsertControl(CWnd& control, UINT buttonId, const CRect& rect);
    CToolBar& GetToolBar() { return m_toolBar; }

private:
    CToolBar m_toolBar;
    std::vector<std::unique_ptr<CToolBarComboBox>> m_boxes;
};
