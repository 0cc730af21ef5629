/*
 * Runs a list whose cells can be edited in place, whose rows can be picked by state and which
 * sorts by column. One editor control is moved over the cell held in m_editRow and m_editColumn:
 * StartEdit opens it, EndEdit stores or drops the text and closes it. Methods that change rows,
 * columns or order end the edit first, since the stored indexes could otherwise mean another cell.
 * Text or rows put in also clear the remembered sort, and the parent hears of committed edits and
 * of sorts.
 */
#include "ui/EditListCtrl.h"

#include "ui/ListCellKey.h"
#include "ui/MergeSortOrder.h"
#include "platform/widgets/SystemColors.h"

#include <charconv>
#include <string_view>
#include <vector>

namespace {

constexpr int kDefaultColumnWidth = 100;
// The editor of a cell with an image begins after the image.
constexpr int kCellImageWidth = 16;
constexpr UINT kSpaceKey = 0x20;

// Empty parts are dropped, so "a;;b" gives two parts, and a field cannot be left blank to reach
// the one after it. The parts are views into the text, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (start <= text.size()) {
        // When no separator is left, find gives npos and the minimum makes the last part run to
        // the end; start then passes the size and the loop stops.
        const size_t end = std::min(text.find(separator, start), text.size());
        if (end > start)
            parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// Takes the leading number, so "80px" reads 80; text without one at its start, or a number too
// large for int, gives the fallback.
int ReadInt(std::string_view text, int fallback)
{
    int value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() ? value : fallback;
}

int FormatOf(int alignment)
{
    return alignment == 1 ? LVCFMT_CENTER : alignment == 2 ? LVCFMT_RIGHT : LVCFMT_LEFT;
}

}  // namespace

CEditListCtrl::CEditListCtrl() = default;

CEditListCtrl::~CEditListCtrl() = default;

bool CEditListCtrl::Create(CWnd* parent, UINT id, const CRect& rect) { return CListCtrl::Create(parent, id, rect); }

// Columns are separated by ';' and their title, width and alignment by ','. "Name,120;Size,60,2"
// makes a left-aligned column 120 wide and a right-aligned one 60 wide.
bool CEditListCtrl::SetColumns(const char* columns)
{
    EndEdit(true);
    DeleteAllItems();
    while (GetColumnCount() > 0)
        DeleteColumn(GetColumnCount() - 1);
    for (const std::string_view column : Split(columns ? columns : "", ';')) {
        const std::vector<std::string_view> fields = Split(column, ',');
        if (fields.empty())
            continue;
        const int width = fields.size() > 1 ? ReadInt(fields[1], kDefaultColumnWidth) : kDefaultColumnWidth;
        const int format = fields.size() > 2 ? FormatOf(ReadInt(fields[2], 0)) : LVCFMT_LEFT;
        // The title is copied because a view into the middle of the text has no closing null.
        InsertColumn(GetColumnCount(), std::string(fields[0]).c_str(), format, width);
    }
    ResetSort();
    return GetColumnCount() > 0;
}

int CEditListCtrl::InsertRow(int index, const char* text, int image)
{
    EndEdit(true);
    ResetSort();
    return InsertItem(index, text, image);
}

bool CEditListCtrl::SetCellText(int row, int column, const char* text)
{
    // Done before the new text is set, so an open editor on this cell cannot write its older text
    // over it afterwards.
    EndEdit(true);
    ResetSort();
    return SetItemText(row, column, text);
}

bool CEditListCtrl::SetCellInt(int row, int column, int value)
{
    return SetCellText(row, column, CString::Formatted("%d", value));
}

bool CEditListCtrl::SetCellColors(int row, int column, COLORREF text, COLORREF back)
{
    return SetItemColors(row, column, text, back);
}

COLORREF CEditListCtrl::GetCellTextColor(int row, int column) const
{
    const COLORREF color = GetItemTextColor(row, column);
    // CLR_INVALID stands for a cell without a colour of its own, which gets the system colour.
    return color == CLR_INVALID ? GetSysColor(COLOR_WINDOWTEXT) : color;
}

COLORREF CEditListCtrl::GetCellBkColor(int row, int column) const
{
    const COLORREF color = GetItemBkColor(row, column);
    return color == CLR_INVALID ? GetSysColor(COLOR_WINDOW) : color;
}

bool CEditListCtrl::DeleteRow(int row, bool selectNext)
{
    if (row < 0 || row >= GetItemCount())
        return false;
    // An edit in another row is stored; one in the row being deleted is dropped.
    EndEdit(row != m_editRow);
    // Selected before the deletion, while the next row still has the index row + 1. Deleting the
    // last row selects nothing.
    if (selectNext && row + 1 < GetItemCount())
        SetRowState(row + 1, kRowSelected | kRowFocused);
    return DeleteItem(row);
}

int CEditListCtrl::DeleteRows(UINT mask)
{
    // An open edit is dropped even if its row does not match the mask.
    EndEdit(false);
    SetRedraw(false);
    int deleted = 0;
    if (mask & kRowsAny) {
        deleted = GetItemCount();
        DeleteAllItems();
    } else {
        // Runs from the bottom up, so a deletion does not shift the rows still to be tested.
        for (int row = GetItemCount() - 1; row >= 0; --row) {
            if (RowMatches(row, mask) && DeleteItem(row))
                ++deleted;
        }
    }
    SetRedraw(true);
    return deleted;
}

bool CEditListCtrl::RowMatches(int row, UINT mask) const
{
    if (row < 0 || row >= GetItemCount())
        return false;
    if (mask & kRowsAny)
        return true;
    const UINT state = GetItemState(row);
    // A row yields one flag from each pair, and all flags of the mask must be among them:
    // kRowSelected | kRowNotChecked finds selected rows without a check mark. A mask of 0 matches
    // every row, and one with both flags of a pair matches none.
    const UINT flags = ((state & LVIS_SELECTED) ? kRowSelected : kRowNotSelected) |
                       ((state & LVIS_CHECKED) ? kRowChecked : kRowNotChecked) |
                       ((state & LVIS_FOCUSED) ? kRowFocused : kRowNotFocused);
    return (mask & flags) == mask;
}

int CEditListCtrl::CountRows(UINT mask) const
{
    if (mask & kRowsAny)
        return GetItemCount();
    int count = 0;
    for (int row = 0; row < GetItemCount(); ++row)
        count += RowMatches(row, mask) ? 1 : 0;
    return count;
}

int CEditListCtrl::FindNextRow(UINT mask, int after) const
{
    // Passing -1 starts at the first row, and passing the last result continues the search behind
    // it.
    for (int row = std::max(after + 1, 0); row < GetItemCount(); ++row) {
        if (RowMatches(row, mask))
            return row;
    }
    return -1;
}

void CEditListCtrl::SetRowState(int row, UINT flags)
{
    UINT state = 0;
    UINT mask = 0;
    // A state named by neither flag stays out of the mask and so keeps its value. If both flags of
    // a pair are given, the "on" flag wins.
    const auto apply = [&](UINT on, UINT off, UINT bit) {
        if (flags & (on | off)) {
            mask |= bit;
            state |= (flags & on) ? bit : 0;
        }
    };
    apply(kRowSelected, kRowNotSelected, LVIS_SELECTED);
    apply(kRowChecked, kRowNotChecked, LVIS_CHECKED);
    apply(kRowFocused, kRowNotFocused, LVIS_FOCUSED);
    SetItemState(row, state, mask);
}

// The selection changes in one step, the other states row by row.
void CEditListCtrl::SetAllRowsState(UINT mask, UINT flags)
{
    // Matching rows are collected before a state changes, because the change can affect the match,
    // as when the selected rows are to be deselected.
    std::vector<int> rows;
    for (int row = 0; row < GetItemCount(); ++row) {
        if (RowMatches(row, mask))
            rows.push_back(row);
    }
    if (flags & (kRowSelected | kRowNotSelected))
        SetRowsSelected(rows, (flags & kRowSelected) != 0);
    const UINT others = flags & ~UINT(kRowSelected | kRowNotSelected);
    if (others == 0)
        return;
    for (const int row : rows)
        SetRowState(row, others);
}

bool CEditListCtrl::IsEditing() const
{
    // Checked against the present counts, so a stored cell beyond the last row or column does not
    // count as being edited.
    return m_editable && m_editRow >= 0 && m_editRow < GetItemCount() && m_editColumn >= 0 &&
           m_editColumn < GetColumnCount();
}

void CEditListCtrl::SetEditable(bool editable)
{
    // Must come before the flag is cleared: IsEditing reads m_editable, so EndEdit would otherwise
    // do nothing and leave the editor open.
    if (!editable)
        EndEdit(true);
    m_editable = editable;
}

void CEditListCtrl::SetEditCell(int row, int column)
{
    m_editRow = row;
    m_editColumn = column;
}

bool CEditListCtrl::StartEdit(int row, int column)
{
    if (!m_editable || row < 0 || row >= GetItemCount() || column < 0 || column >= GetColumnCount())
        return false;
    // Starting again on the same cell keeps the text typed so far.
    if (IsEditing() && row == m_editRow && column == m_editColumn)
        return true;
    EndEdit(true);
    SetEditCell(row, column);
    SetAllRowsState(kRowsAny, kRowNotSelected);
    SetRowState(row, kRowSelected | kRowFocused);
    const int alignment = GetColumnAlignment(column);
    // The editor is created on first use and reused until a column with another alignment needs a
    // new one.
    if (!m_editor.IsWindow() || m_editor.GetAlignment() != alignment)
        m_editor.Create(*this, alignment);
    CRect rect = GetLabelRect(row, column);
    // In columns after the first the image stays visible beside the editor. The minimum keeps a
    // narrow cell from getting a negative width: left 100 and right 110 give left 110, not 116.
    if (column != 0 && GetImageList() && GetCellImage(row, column) >= 0)
        rect.left = std::min(rect.right, rect.left + kCellImageWidth);
    m_editor.MoveWindow(rect);
    m_editor.SetWindowText(GetItemText(row, column));
    m_editor.ShowWindow(SW_SHOW);
    m_editor.SetSel(0, -1);
    m_editor.SetFocus();
    return true;
}

bool CEditListCtrl::EndEdit(bool commit)
{
    if (!IsEditing())
        return false;
    // Copied because CloseEditor resets the stored cell to -1. The result is true only when the
    // text really changed, and only then is the parent told.
    const int row = m_editRow;
    const int column = m_editColumn;
    const CString text = m_editor.GetWindowText();
    const bool changed = commit && text != GetItemText(row, column);
    if (changed)
        StoreEditedText(row, column, text);
    CloseEditor();
    return changed;
}

void CEditListCtrl::CloseEditor()
{
    m_editor.ShowWindow(SW_HIDE);
    // Cleared before the list takes the focus, so whatever the focus change sets off finds no edit
    // open.
    SetEditCell(-1, -1);
    SetFocus();
}

// With no sort column remembered, the next header click sorts ascending, whichever column it hits.
void CEditListCtrl::ResetSort()
{
    m_sortColumn = -1;
    m_sortAscending = true;
}

void CEditListCtrl::NotifyEditCommitted(int row, int column)
{
    SendToParent(*this, kListEditCommitted, WPARAM(row), LPARAM(column));
}

void CEditListCtrl::StoreEditedText(int row, int column, const CString& text)
{
    // Stored before the parent is told, so the parent finds the new text in the cell.
    SetItemText(row, column, text);
    ResetSort();
    NotifyEditCommitted(row, column);
}

bool CEditListCtrl::Sort(int column, bool ascending)
{
    EndEdit(true);
    if (column < 0 || column >= GetColumnCount() || !HasButtonHeader())
        return false;
    // Set after EndEdit, because storing an edit clears the remembered sort.
    m_sortColumn = column;
    m_sortAscending = ascending;
    // Keys are built once per row and looked up by the row's old index, which keeps parsing out of
    // the comparisons.
    std::vector<CListCellKey> keys;
    keys.reserve(size_t(GetItemCount()));
    for (int row = 0; row < GetItemCount(); ++row)
        keys.emplace_back(GetItemText(row, column));
    const int sign = ascending ? 1 : -1;
    ReorderItems(MergeSortOrder(GetItemCount(), [&](int a, int b) {
        // The sign reverses the order for a descending sort. Equal keys give 0 either way, so
        // neither is placed before the other.
        return sign * keys[size_t(a)].Compare(keys[size_t(b)]) < 0;
    }));
    SendToParent(*this, kListSorted, WPARAM(column), ascending ? 1 : 0);
    return true;
}

void CEditListCtrl::OnColumnClick(int column)
{
    // The first click on a column sorts ascending, a second descending, a third ascending again.
    Sort(column, !(column == m_sortColumn && m_sortAscending));
}

void CEditListCtrl::OnListButton(ListButton button, CPoint point, bool)
{
    int row = -1;
    int column = -1;
    SubItemHitTest(point, row, column);
    // This and wasCurrent are read before EndEdit and DefaultButton respectively, which can change
    // them. A click opens the editor only on a row that was already selected and focused, and a
    // click that ends an edit does not start another.
    const bool wasEditing = IsEditing();
    EndEdit(true);
    const bool left = button == ListButton::Left;
    const UINT current = LVIS_SELECTED | LVIS_FOCUSED;
    const bool wasCurrent = left && row >= 0 && (GetItemState(row) & current) == current;
    DefaultButton();
    if (left && m_editable && !wasEditing && wasCurrent)
        StartEdit(row, column);
}

void CEditListCtrl::OnKeyDown(UINT key)
{
    // Outside an edit, Space is kept from the list's default handling.
    if (key == kSpaceKey && !IsEditing())
        return;
    Default();
}

void CEditListCtrl::MoveEdit(int row, int column)
{
    EndEdit(true);
    StartEdit(row, column);
    EnsureVisible(row);
}

bool CEditListCtrl::OnEditorKey(CellEditKey key)
{
    if (!IsEditing())
        return false;
    const int row = m_editRow;
    const int column = m_editColumn;
    switch (key) {
    // Tab stays in the row: with 3 columns it goes from column 2 back to 0.
    case CellEditKey::Tab: MoveEdit(row, column + 1 < GetColumnCount() ? column + 1 : 0); return true;
    case CellEditKey::Enter: EndEdit(true); return true;
    case CellEditKey::Escape: EndEdit(false); return true;
    case CellEditKey::Up:
        // On the first row the key is used up but the edit stays open; Down does the same on the
        // last row.
        if (row > 0)
            MoveEdit(row - 1, column);
        return true;
    case CellEditKey::Down:
        if (row + 1 < GetItemCount())
            MoveEdit(row + 1, column);
        return true;
    }
    return false;
}
