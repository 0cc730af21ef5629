#pragma once

#include "ui/PropertyItem.h"

// What a property chosen from a drop-down list does, whatever the list: it
// is shown over the value while editing, and choosing a row, or moving the
// focus to another window of the tree, commits it.
template <class Control>
class CPropertyComboEditor : public Control, public CPropertyItem {
public:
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
    explicit CPropertyComboEditor(int kind) : CPropertyItem(kind) {}

    // The closed value, into a surface with the font and colours set.
    virtual void DrawCurrent(CDC& dc, const CRect& value);
    void OnSelEndOk() override;
    void OnSetFocus() override;
    void OnKillFocus() override;

private:
    bool m_editing = false;
    int m_dropHeight = 100;
};
