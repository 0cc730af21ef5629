#pragma once

#include "platform/CString.h"
#include "platform/ColorRef.h"
#include "platform/gui/CRect.h"

#include <cstdint>
#include <memory>
#include <vector>

class CDC;
class CPropertyTree;

// What a row shows, by kind.
enum PropertyItemKind : int {
    kPropertyPlain = 1,
    kPropertyCombo = 4,
    kPropertyEdit = 6,
    kPropertyImageCombo = 13,
    kPropertyButton = 14,
    kPropertyList = 15,
};

// One row of a property tree: a label, a description and, in derived items,
// an editor of the value. A category is an item whose parent is the root.
// The tree owns inserted items and lays them out; the virtual operations
// are the hooks through which editors follow the row.
class CPropertyItem {
public:
    static constexpr int kDefaultHeight = 21;

    CPropertyItem();
    virtual ~CPropertyItem();
    CPropertyItem(const CPropertyItem&) = delete;
    CPropertyItem& operator=(const CPropertyItem&) = delete;

    virtual void DrawValue(CDC& dc, const CRect& value);
    virtual void OnItemActivate();
    virtual void OnItemMove();
    virtual void OnItemRefresh();
    virtual void OnItemCommit();
    // Called before the tree deletes the item.
    virtual void OnItemDestroy();
    virtual void OnItemDeselect();
    virtual void OnItemSelect();
    virtual void OnItemExpand(bool expanded);

    void SetLabel(const char* text) { m_label = text ? text : ""; }
    const CString& GetLabel() const { return m_label; }
    void SetDescription(const char* text) { m_description = text ? text : ""; }
    const CString& GetDescription() const { return m_description; }
    void LoadLabel(unsigned id);
    void LoadDescription(unsigned id);

    // Stores the flag and tells the item.
    void Select(bool on);
    bool IsSelected() const { return m_selected; }
    // Stores the flag and tells the item and every item below it.
    void Expand(bool on);
    bool IsExpanded() const { return m_expanded; }
    void SetReadOnly(bool on) { m_readOnly = on; }
    bool IsReadOnly() const { return m_readOnly; }
    void SetHeight(int pixels) { m_height = pixels; }
    int GetHeight() const { return m_height; }
    void SetLabelColors(COLORREF background, COLORREF text);
    void SetCategoryColors(COLORREF background, COLORREF label);
    void SetValueColors(COLORREF background, COLORREF text);
    void SetFillsRest(bool on) { m_fillsRest = on; }
    bool FillsRest() const { return m_fillsRest; }
    void SetLabelTopAligned(bool on) { m_labelTop = on; }

    // Starts an edit: the next commit is taken.
    void Activate();
    // Takes the value once per activation: the tree is told (-1105).
    void CommitChanges();
    bool IsActivationPending() const { return m_activationPending; }
    bool IsCommitted() const { return m_committed; }

    int GetId() const { return m_id; }
    int GetKind() const { return m_kind; }
    CPropertyTree* GetTree() const { return m_tree; }
    CPropertyItem* GetParentItem() const { return m_parent; }
    // In the order of insertion.
    const std::vector<std::unique_ptr<CPropertyItem>>& GetChildren() const { return m_children; }
    bool HasChildren() const { return !m_children.empty(); }
    bool IsCategory() const;
    // In list (document) coordinates, as the last layout set them.
    CPoint GetPosition() const { return m_position; }
    // In the list window's coordinates.
    const CRect& GetValueRect() const { return m_valueRect; }
    const CRect& GetExpandBox() const { return m_expandBox; }
    const CRect& GetLabelExtent() const { return m_labelExtent; }

    COLORREF GetValueBackground() const { return m_valueBack; }
    COLORREF GetValueTextColor() const { return m_valueText; }
    COLORREF GetCategoryBackground() const { return m_categoryBack; }
    COLORREF GetCategoryLabelColor() const { return m_categoryLabel; }
    COLORREF GetLabelBackground() const { return m_labelBack; }
    COLORREF GetLabelColor() const { return m_labelText; }
    bool IsLabelTopAligned() const { return m_labelTop; }

protected:
    explicit CPropertyItem(int kind);

private:
    friend class CPropertyTree;
    friend class CPropertyTreeList;

    CString m_label;
    CString m_description;
    int m_id = 0;
    CPropertyItem* m_parent = nullptr;
    std::vector<std::unique_ptr<CPropertyItem>> m_children;
    // The row and its expanded rows, as the last layout found them.
    int m_subtreeHeight = 0;
    CRect m_expandBox;
    CPropertyTree* m_tree = nullptr;
    CPoint m_position;
    CRect m_valueRect;
    bool m_committed = false;
    int m_height = kDefaultHeight;
    CRect m_labelExtent;
    bool m_selected = false;
    bool m_expanded = false;
    bool m_activationPending = false;
    bool m_readOnly = false;
    int m_kind = kPropertyPlain;
    bool m_labelTop = false;
    COLORREF m_valueBack;
    COLORREF m_valueText;
    COLORREF m_categoryBack;
    COLORREF m_categoryLabel;
    COLORREF m_labelText;
    COLORREF m_labelBack;
    bool m_fillsRest = false;
};

// The text cut at its end with "..." so that it and the margin fit the
// width; unchanged when it fits. Each call answers a string of its own.
CString MakeEllipsisText(CDC& dc, const CString& text, int width, int margin);
