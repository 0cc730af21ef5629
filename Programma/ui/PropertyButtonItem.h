#pragma once

#include "ui/PropertyItem.h"
#include "platform/widgets/Button.h"

#include <cstdint>

// A property acted on by a push button that stays over the value while its
// row is shown; a press sends the command set to its target.
class CPropertyButtonItem : public CButton, public CPropertyItem {
public:
    CPropertyButtonItem() : CPropertyItem(kPropertyButton) {}

    // Once, for an item in a tree; false otherwise.
    bool CreateButton(intptr_t ownerValue);
    intptr_t GetOwnerValue() const { return m_ownerValue; }
    // The press runs the command of the id in the target (none: nothing).
    void SetCommand(CWnd* target, UINT commandId);
    // What the last press answered: the target's, or 1 without one.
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
    void OnClicked() override;

private:
    intptr_t m_ownerValue = 0;
    CWnd* m_target = nullptr;
    UINT m_commandId = 0;
    bool m_lastAnswer = false;
};
