#pragma once

#include "platform/widgets/CellEdit.h"
#include "platform/widgets/ListCtrl.h"
#include "platform/widgets/MessageTarget.h"

#include <cstdint>

class CImageList;

// What the editable lists tell their parent window (SendToParent).
// wParam the column, lParam 1 ascending or 0 descending; after every sort.
constexpr UINT kListSorted = WM_APP + 10001;
// wParam the row, lParam the column; after an edit changed a cell's text
// (or a derived list's own change).
constexpr UINT kListEditCommitted = WM_APP + 10002;

// Row state masks and flags: a row matches a mask with bit kRowsAny, or when
// every bit of the mask is in its state (one of selected / not selected,
// checked / not checked, focused / not focused).
enum : UINT {
    kRowsAny = 1,
    kRowSelected = 2,
    kRowNotSelected = 4,
    kRowChecked = 8,
    kRowNotChecked = 16,
    kRowFocused = 32,
    kRowNotFocused = 64,
};

// The report list of the managers: columns described by one text, a cell
// edited in place by a second click on the current row, rows sorted by a
// header click with numbers and dates read as such. Sorts and committed
// edits are told to the parent window.
class CEditListCtrl : public CListCtrl {
public:
    CEditListCtrl();
    ~CEditListCtrl() override;

    bool Create(CWnd* parent, UINT id, const CRect& rect);

    // "header,width,alignment;..." (width 100 by default, alignment 1 centre,
    // 2 right, else left; empty parts and fields skipped) after deleting
    // every row and column; true when a column was made.
    bool SetColumns(const char* columns);
    // LVCFMT_... of the column.
    int GetColumnAlignment(int column) const { return GetColumnFormat(column); }

    // These end a running edit (committing it) and forget the sort.
    int InsertRow(int index, const char* text, int image = -1);
    bool SetCellText(int row, int column, const char* text);
    bool SetCellInt(int row, int column, int value);

    bool SetCellImage(int row, int column, int image) { return SetItemImage(row, column, image); }
    int GetCellImage(int row, int column) const { return GetItemImage(row, column); }
    // The edit of the row is dropped, that of another row committed.
    bool DeleteRow(int row, bool selectNext);
    // Cancels a running edit; the number of rows deleted.
    int DeleteRows(UINT mask);
    int CountRows(UINT mask) const;
    // The first row after the given one (-1: from the start) matching the
    // mask; -1 when none does.
    int FindNextRow(UINT mask, int after) const;
    void SetRowState(int row, UINT flags);
    void SetAllRowsState(UINT mask, UINT flags);
    bool RowMatches(int row, UINT mask) const;
    // A cell is drawn in the colours given it, the system's window text and
    // window colours until then.
    bool SetCellColors(int row, int column, COLORREF text, COLORREF back);
    COLORREF GetCellTextColor(int row, int column) const;
    COLORREF GetCellBkColor(int row, int column) const;
    intptr_t GetListItemObject(int row) const { return GetItemData(row); }
    bool SetListItemObject(int row, intptr_t value) { return SetItemData(row, value); }

    // Opens the editor on the cell; true when it shows.
    virtual bool StartEdit(int row, int column);
    // Closes the editor, writing its text when committing; whether the cell changed.
    virtual bool EndEdit(bool commit);
    bool IsEditing() const;
    void SetEditable(bool editable);
    bool IsEditable() const { return m_editable; }
    CCellEdit& GetEditor() { return m_editor; }
    int GetEditRow() const { return m_editRow; }
    int GetEditColumn() const { return m_editColumn; }

    // Ends a running edit (committing); false for a column out of range or
    // a header without buttons. The parent hears of the sort.
    bool Sort(int column, bool ascending);
    int GetSortColumn() const { return m_sortColumn; }
    bool IsSortAscending() const { return m_sortAscending; }

protected:
    void OnColumnClick(int column) override;
    void OnListButton(ListButton button, CPoint point, bool doubleClick) override;
    void OnKeyDown(UINT key) override;
    // The sort is forgotten: the next header click sorts ascending.
    void ResetSort();
    void NotifyEditCommitted(int row, int column);
    // An edit kept: the cell takes the text, the sort is forgotten and the
    // parent is told.
    void StoreEditedText(int row, int column, const CString& text);
    // Marks the cell as edited without opening the editor (derived lists'
    // own pickers).
    void SetEditCell(int row, int column);
    // Hides the editor and forgets the edited cell.
    void CloseEditor();

private:
    class Editor : public CCellEdit {
    public:
        explicit Editor(CEditListCtrl& list) : m_list(list) {}

    protected:
        bool OnEditKey(CellEditKey key) override { return m_list.OnEditorKey(key); }

    private:
        CEditListCtrl& m_list;
    };

    bool OnEditorKey(CellEditKey key);
    void MoveEdit(int row, int column);

    Editor m_editor{*this};
    bool m_editable = true;
    int m_editRow = -1;
    int m_editColumn = -1;
    int m_sortColumn = -1;
    bool m_sortAscending = true;
};
