#pragma once

#include "ui/PropertyWindowItem.h"
#include "platform/widgets/Button.h"

// A property acted on by a push button over the value; a press runs the
// command set to its target.
class CPropertyButtonItem : public CPropertyWindowItem<CButton> {
public:
    CPropertyButtonItem() : CPropertyWindowItem(kPropertyButton) {}

    // Once, for an item in a tree; false otherwise.
    bool CreateButton(intptr_t ownerValue);

protected:
    void OnClicked() override { RunCommand(); }
};
