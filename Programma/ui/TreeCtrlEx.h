#pragma once

#include "platform/ColorRef.h"
#include "platform/gui/CFont.h"
#include "platform/widgets/TreeCtrl.h"

#include <unordered_map>

// How a styled item's label is drawn: its colour (CLR_INVALID: the window
// text colour) and font (an empty face name: the tree's own font).
struct CTreeItemStyle {
    COLORREF color = CLR_INVALID;
    LOGFONT font;
};

// A tree that can show items in bold and draws items with a style record
// in the record's colour and font. The platform tree paints through a back
// buffer, so it never flickers.
class CTreeCtrlEx : public CTreeCtrl {
public:
    void SetItemBold(HTREEITEM item, bool bold);
    bool GetItemBold(HTREEITEM item) const;

    // False for an item the tree does not hold.
    bool SetItemStyle(HTREEITEM item, const CTreeItemStyle& style);
    // Null when the item has no style record.
    const CTreeItemStyle* GetItemStyle(HTREEITEM item) const;

    // The item and all below it, with their style records.
    bool DeleteItem(HTREEITEM item);
    bool DeleteAllItems();

protected:
    void OnPaintOver(CDC& dc) override;

private:
    void ForgetStyles(HTREEITEM item);
    // A selected item of the focused tree keeps the tree's highlight.
    bool KeepsHighlight(HTREEITEM item) const;
    void DrawStyledLabel(CDC& dc, HTREEITEM item, const CTreeItemStyle& style) const;

    std::unordered_map<HTREEITEM, CTreeItemStyle> m_styles;
};
