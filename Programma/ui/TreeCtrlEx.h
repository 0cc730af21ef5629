#pragma once

#include "platform/widgets/TreeCtrl.h"

// A tree that can show items in bold. The platform tree paints through a
// back buffer, so it never flickers.
class CTreeCtrlEx : public CTreeCtrl {
public:
    void SetItemBold(HTREEITEM item, bool bold);
    bool GetItemBold(HTREEITEM item) const;
};
