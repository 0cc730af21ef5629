#pragma once

#include "ui/PropertyItem.h"
#include "platform/widgets/ComboBox.h"

// A property chosen from a drop-down list shown over the value while editing;
// choosing a row commits it.
class CPropertyComboBoxItem : public CComboBox, public CPropertyItem {
public:
    CPropertyComboBoxItem() : CPropertyItem(kPropertyCombo) {}

    // Once, for an item in a tree; false otherwise.
    bool CreateEditor();
    void SetDropHeight(int pixels) { m_dropHeight = pixels; }
    bool IsEditing() const { return m_editing; }

    void DrawValue(CDC& dc, const CRect& value) override;
    void OnItemActivate() override;
    void OnItemMove() override;
    void OnItemRefresh() override;
    void OnItemCommit() override;
    void OnItemDestroy() override;
    void OnItemDeselect() override;

protected:
    void OnSelEndOk() override;
    void OnSetFocus() override;
    void OnKillFocus() override;

private:
    bool m_editing = false;
    int m_dropHeight = 100;
};
