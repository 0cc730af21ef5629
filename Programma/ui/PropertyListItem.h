#pragma once

#include "ui/PropertyWindowItem.h"
#include "platform/widgets/ListCtrl.h"

// A property shown as a report list over the value: one row chosen at a
// time, grid lines, a plain header; a click on the rows runs the command
// set to its target.
class CPropertyListItem : public CPropertyWindowItem<CListCtrl> {
public:
    CPropertyListItem() : CPropertyWindowItem(kPropertyList) {}

    // Once, for an item in a tree; false otherwise.
    bool CreateList(intptr_t ownerValue);

protected:
    void OnListButton(ListButton button, CPoint point, bool doubleClick) override;
};
