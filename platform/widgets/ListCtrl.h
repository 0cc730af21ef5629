#pragma once

#include "platform/ColorRef.h"
#include "platform/widgets/Wnd.h"

#include <cstdint>
#include <memory>
#include <vector>

class CImageList;

// Column alignments.
enum : int { LVCFMT_LEFT = 0, LVCFMT_RIGHT = 1, LVCFMT_CENTER = 2 };
// Row states.
enum : UINT { LVIS_FOCUSED = 1, LVIS_SELECTED = 2, LVIS_CHECKED = 4 };
enum class ListButton { Left, Middle, Right };

// A report-view list: rows of cells under a header of columns, whole rows
// selected. A cell holds a text and an image of the list's image list, a
// row a value of the caller's. Points and rectangles are in the rows' area
// below the header.
class CListCtrl : public CWnd {
public:
    CListCtrl();
    ~CListCtrl() override;

    // Header items are buttons; no grid lines.
    bool Create(CWnd* parent, UINT id, const CRect& rect);

    // The index of the new column, -1 without a window.
    int InsertColumn(int column, const char* heading, int format, int width);
    bool DeleteColumn(int column);
    int GetColumnCount() const;
    // LVCFMT_LEFT outside the columns.
    int GetColumnFormat(int column) const;
    int GetColumnWidth(int column) const;
    // Widens the column, never narrows it, so that the cell's image and text
    // show whole.
    void WidenColumnToCell(int row, int column);
    // Whether the header items are buttons (clicks reach OnColumnClick).
    bool HasButtonHeader() const;

    // The index of the new row (at the end for an index past it), -1
    // without a window.
    int InsertItem(int row, const char* text, int image = -1);
    // A row for AppendItems: the texts of its first cells, the first cell's
    // image and the row's value.
    struct Item {
        std::vector<CString> texts;
        int image = -1;
        intptr_t data = 0;
    };
    // Appends the rows in one change, far cheaper than row by row for a
    // long list; texts past the columns are dropped. False without a window.
    bool AppendItems(const std::vector<Item>& items);
    bool DeleteItem(int row);
    void DeleteAllItems();
    int GetItemCount() const;
    bool SetItemText(int row, int column, const char* text);
    // Empty outside the cells.
    CString GetItemText(int row, int column) const;
    bool SetItemImage(int row, int column, int image);
    // -1 outside the cells or without an image.
    int GetItemImage(int row, int column) const;
    // The cell's text and background colours; CLR_INVALID draws the list's own.
    bool SetItemColors(int row, int column, COLORREF text, COLORREF back);
    // CLR_INVALID outside the cells or where the list's own colour is drawn.
    COLORREF GetItemTextColor(int row, int column) const;
    COLORREF GetItemBkColor(int row, int column) const;
    bool SetItemData(int row, intptr_t data);
    // 0 outside the rows.
    intptr_t GetItemData(int row) const;
    // LVIS_ bits.
    UINT GetItemState(int row) const;
    // The selected rows in ascending order.
    std::vector<int> GetSelectedRows() const;
    void SetItemState(int row, UINT state, UINT mask);
    // Selects or deselects the rows in one change: neighbouring rows make
    // one range, so asking a row's state stays cheap however many there are.
    void SetRowsSelected(std::vector<int> rows, bool selected);
    void EnsureVisible(int row);
    // Moves the rows so that row i holds what row order[i] held: texts,
    // images, value and states. Ignored unless order is a permutation.
    void ReorderItems(const std::vector<int>& order);
    // Drawing stops while off.
    void SetRedraw(bool redraw);

    // The cell under the point; false (-1, -1) when there is none.
    bool SubItemHitTest(CPoint point, int& row, int& column) const;
    // The cell's text area: the cell less the image of the first column.
    CRect GetLabelRect(int row, int column) const;
    // The whole cell in screen coordinates; empty outside the cells.
    CRect GetCellScreenRect(int row, int column) const;

    void SetImageList(CImageList* images);
    CImageList* GetImageList() const;
    void SetGridLines(bool gridLines);
    bool HasGridLines() const;
    // One row chosen at a time when on.
    void SetSingleSelection(bool single);
    // Off: header clicks do nothing.
    void SetButtonHeader(bool buttons);

protected:
    virtual void OnColumnClick(int column);
    // A button pressed or double clicked over the rows; DefaultButton()
    // runs the list's own handling of it (the selection) there and then.
    virtual void OnListButton(ListButton button, CPoint point, bool doubleClick);
    void DefaultButton();
    // Rows were selected or deselected, by the user or by the program.
    virtual void OnSelectionChanged();

private:
    struct Impl;
    friend struct CListCtrlAccess;
    std::unique_ptr<Impl> m_impl;
};
