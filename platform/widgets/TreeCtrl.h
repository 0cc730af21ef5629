#pragma once

#include "platform/gui/CFont.h"
#include "platform/widgets/Wnd.h"

#include <cstdint>
#include <functional>
#include <memory>

class CDC;
class CImageList;

// An item of a tree: a number the tree gives it, 0 for none. A deleted
// item's number is never given again, so an old one finds nothing.
using HTREEITEM = uint32_t;
constexpr HTREEITEM TVI_ROOT = 0;

// Where a point lies on an item.
enum : UINT {
    TVHT_NOWHERE = 1,
    TVHT_ONITEMLABEL = 4,
    TVHT_ONITEMINDENT = 8,
    TVHT_ONITEMRIGHT = 0x20,
    TVHT_ONITEMSTATEICON = 0x40,
};
enum : UINT { TVE_COLLAPSE = 1, TVE_EXPAND = 2 };
// Item states.
enum : UINT { TVIS_SELECTED = 2, TVIS_BOLD = 0x10, TVIS_EXPANDED = 0x20 };

// A tree of items with texts, a value of the caller's each, and optional
// check boxes. Points are in the client area, where the items are.
class CTreeCtrl : public CWnd {
public:
    CTreeCtrl();
    ~CTreeCtrl() override;

    bool Create(CWnd* parent, UINT id, const CRect& rect, bool checkBoxes);

    // Appended as the last child of the parent (TVI_ROOT: a top-level item).
    HTREEITEM InsertItem(const char* text, HTREEITEM parent = TVI_ROOT);
    // The same with the picture of that index in the tree's image list.
    HTREEITEM InsertItem(const char* text, int image, HTREEITEM parent);
    // The item and all below it.
    bool DeleteItem(HTREEITEM item);
    bool DeleteAllItems();
    int GetCount() const;

    HTREEITEM GetRootItem() const;
    HTREEITEM GetChildItem(HTREEITEM item) const;
    HTREEITEM GetNextSiblingItem(HTREEITEM item) const;
    HTREEITEM GetParentItem(HTREEITEM item) const;
    bool ItemHasChildren(HTREEITEM item) const;

    CString GetItemText(HTREEITEM item) const;
    bool SetItemText(HTREEITEM item, const char* text);
    uintptr_t GetItemData(HTREEITEM item) const;
    bool SetItemData(HTREEITEM item, uintptr_t data);
    // -1 for an item without a picture.
    int GetItemImage(HTREEITEM item) const;
    bool SetItemImage(HTREEITEM item, int image);
    // The pictures items show beside their texts; the list must outlive the
    // tree or be replaced (null: no pictures).
    void SetImageList(const CImageList* images);
    void SetBkColor(COLORREF color);
    // Runs after the selected item changed, by the user or by SelectItem.
    void SetSelChangedHandler(std::function<void()> changed);
    bool GetCheck(HTREEITEM item) const;
    bool SetCheck(HTREEITEM item, bool check = true);
    // The states of the mask: TVIS_SELECTED, TVIS_BOLD and TVIS_EXPANDED.
    UINT GetItemState(HTREEITEM item, UINT mask) const;
    // Only TVIS_BOLD is set this way.
    bool SetItemState(HTREEITEM item, UINT state, UINT mask);
    bool Expand(HTREEITEM item, UINT code);

    HTREEITEM GetSelectedItem() const;
    bool SelectItem(HTREEITEM item);
    // The item under the point and, in flags, where on it the point lies.
    HTREEITEM HitTest(CPoint point, UINT* flags = nullptr) const;
    // The item's row or, with textOnly, its label.
    bool GetItemRect(HTREEITEM item, CRect& rect, bool textOnly) const;
    HTREEITEM GetFirstVisibleItem() const;
    HTREEITEM GetNextVisibleItem(HTREEITEM item) const;
    // Items that fit whole in the client area.
    UINT GetVisibleCount() const;
    bool HasFocus() const;
    // Repaints the items (Invalidate repaints only the frame).
    void InvalidateItems();
    // The font the tree draws its labels in.
    LOGFONT GetControlFont() const;

protected:
    // Runs after the tree painted itself, on the same surface, before it is shown.
    virtual void OnPaintOver(CDC& dc);

private:
    struct Items;
    std::unique_ptr<Items> m_items;
};
