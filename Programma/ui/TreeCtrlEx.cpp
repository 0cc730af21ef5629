#include "ui/TreeCtrlEx.h"

void CTreeCtrlEx::SetItemBold(HTREEITEM item, bool bold) { SetItemState(item, bold ? UINT(TVIS_BOLD) : 0u, TVIS_BOLD); }

bool CTreeCtrlEx::GetItemBold(HTREEITEM item) const { return GetItemState(item, TVIS_BOLD) != 0; }
