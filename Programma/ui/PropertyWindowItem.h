#pragma once

#include "ui/PropertyItem.h"
#include "platform/widgets/Wnd.h"

#include <cstdint>

// What a property acted on by a control that stays over the value while its
// row is shown does, whatever the control: it follows the row, commits when
// the focus moves on, and runs the command set to its target.
template <class Control>
class CPropertyWindowItem : public Control, public CPropertyItem {
public:
    intptr_t GetOwnerValue() const { return m_ownerValue; }
    // The control runs the command of the id in the target (none: nothing).
    void SetCommand(CWnd* target, UINT commandId);
    // What the last command answered: the target's, or 1 without one.
    bool GetLastAnswer() const { return m_lastAnswer; }

    void DrawValue(CDC& dc, const CRect& value) override;
    void OnItemActivate() override;
    void OnItemMove() override;
    void OnItemRefresh() override;
    void OnItemDestroy() override;
    void OnItemDeselect() override { CommitChanges(); }
    void OnItemSelect() override { CommitChanges(); }
    void OnItemExpand(bool expanded) override;

protected:
    explicit CPropertyWindowItem(int kind) : CPropertyItem(kind) {}

    // The list window to create the control in; null when it may not be.
    CWnd* CreationParent() const;
    // After the control was made: keeps the value, gives it the tree's font
    // and shows it over the value.
    void Placed(intptr_t ownerValue);
    void RunCommand();

private:
    intptr_t m_ownerValue = 0;
    CWnd* m_target = nullptr;
    UINT m_commandId = 0;
    bool m_lastAnswer = false;
};
