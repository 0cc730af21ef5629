#pragma once

#include "ui/PropertyItem.h"
#include "platform/gui/CFont.h"
#include "platform/widgets/Wnd.h"

#include <memory>
#include <vector>

class CPropertyTree;
class CPropertyTreeInfo;
class CPropertyTreeList;

// Tree options.
enum : UINT {
    kPropertyTreeInfoPane = 0x01,
    kPropertyTreeNotify = 0x02,
    kPropertyTreeInfoPlaceholder = 0x04,
    kPropertyTreeGreyMargin = 0x08,
    kPropertyTreeCategoryColors = 0x10,
};

// What a point of the list is over.
enum PropertyTreeHit : int {
    kPropertyHitLabel = 2024,
    kPropertyHitDivider = 2025,
    kPropertyHitExpand = 2026,
    kPropertyHitValue = 2027,
    kPropertyHitNowhere = 2028,
};

// What the tree tells its owner; a non-zero answer refuses where noted.
enum PropertyTreeCode : int {
    kPropertyInserted = -1101,
    kPropertyDeleting = -1102,   // null item: every item
    kPropertyCommitted = -1105,
    kPropertyFocusChanged = -1107,
    kPropertyExpanding = -1108,  // refusable
    kPropertyDividerDrag = -1109,  // refusable
    kPropertyActivating = -1110,   // refusable
};

struct PropertyTreeNotify {
    CPropertyTree* tree = nullptr;
    UINT id = 0;
    int code = 0;
    CPropertyItem* item = nullptr;
};

// A window that hears a property tree's notifications.
class CPropertyTreeOwner {
public:
    virtual intptr_t OnPropertyTreeNotify(const PropertyTreeNotify& notify) = 0;

protected:
    ~CPropertyTreeOwner() = default;
};

// Named values in two columns under coloured category rows that collapse,
// with an optional pane describing the focused item. Every row is laid out
// on each change; only the rows in view are painted.
class CPropertyTree : public CWnd {
public:
    static constexpr int kMarginWidth = 16;
    static constexpr int kInfoHeight = 50;
    static constexpr UINT kListId = 30000;

    CPropertyTree();
    ~CPropertyTree() override;

    bool Create(CWnd* parent, UINT id, const CRect& rect, UINT options);
    UINT GetOptions() const { return m_options; }
    // The owner hears notifications when on; it must be a CPropertyTreeOwner.
    void SetNotifyWindow(bool on, CWnd* window);
    void SetGreyMargin(bool on);

    // The tree takes the item; null parent: the root (a category).
    template <class Item>
    Item* InsertItem(std::unique_ptr<Item> item, CPropertyItem* parent = nullptr)
    {
        Item* inserted = item.get();
        return InsertOwned(std::unique_ptr<CPropertyItem>(std::move(item)), parent) ? inserted : nullptr;
    }
    // Null: every item.
    void DeleteItem(CPropertyItem* item);
    void RemoveAllItems();
    void ExpandAll();
    // Null: the whole tree.
    void SelectAll(CPropertyItem* subtree, bool on);

    CPropertyItem* GetFocusedItem() const { return m_focused; }
    void SetFocusedItem(CPropertyItem* item);
    void EnsureVisible(CPropertyItem* item);
    int GetColumnWidth() const { return m_columnWidth; }
    void SetColumnWidth(int width);
    int GetScrollOrigin() const { return m_origin; }
    int GetTotalHeight() const { return m_total; }

    static const CFont& GetNormalFont();
    static const CFont& GetBoldFont();
    // The parent of every editor window; null before Create.
    CWnd* GetListWindow() const;

    void RepositionEditors();
    void RefreshItems(CPropertyItem* item);
    void UpdateAndRedraw();

    // What the list point is over, and the item there (null for none).
    int HitTest(CPoint point, CPropertyItem** item = nullptr) const;
    // The laid-out item whose row holds the document y.
    CPropertyItem* FindItemAt(int y) const;
    // Every row laid out: categories and the items below expanded rows.
    const std::vector<CPropertyItem*>& GetLaidOutItems() const { return m_laidOut; }

    // The answer of the owner, 0 when nobody hears.
    intptr_t Notify(int code, CPropertyItem* item);
    // An item took its value.
    void ItemCommitted(CPropertyItem& item);

protected:
    void OnSize(UINT type, int cx, int cy) override;
    void OnDestroy() override;
    // Each deleted item, below ones first, before its editor goes.
    virtual void OnDeletingItem(CPropertyItem&) {}

private:
    friend class CPropertyTreeList;
    friend class CPropertyTreeInfo;

    bool InsertOwned(std::unique_ptr<CPropertyItem> item, CPropertyItem* parent);
    void DeleteChildren(CPropertyItem& item);
    void ResizeChildren(int width, int height);
    void Layout();
    int LayoutItem(CPropertyItem& item, int indent, int y, const CRect& client);
    void UpdateScrollBar();
    void ScrollTo(int origin);
    void Redraw();
    bool IsLaidOut(const CPropertyItem* item) const;
    void ToggleExpand(CPropertyItem& item);
    void DropHiddenFocus();
    void MoveFocus(CPropertyItem* item);
    void ActivateFocused();
    void FitColumnToLabels();
    int LabelLeft(const CPropertyItem& item) const;
    template <class Visitor>
    void VisitItems(CPropertyItem& item, Visitor&& visitor);

    UINT m_options = 0;
    CPropertyItem m_root;
    std::vector<CPropertyItem*> m_laidOut;
    CPropertyItem* m_focused = nullptr;
    int m_columnWidth = 150;
    int m_origin = 0;
    int m_total = 0;
    std::unique_ptr<CPropertyTreeList> m_list;
    std::unique_ptr<CPropertyTreeInfo> m_info;
    int m_nextId = 0;
    CWnd* m_notify = nullptr;
};
