/*
 * Implements a report-style list on a QTableView. ReportModel holds the columns, rows and cells;
 * the CListCtrl methods change it, and its notifications keep the view up to date. Input goes the
 * other way: ReportView's mouse events and the header and selection signals reach the list's
 * virtual handlers through CListCtrlAccess, which runs them under RunHandler. The view exists only
 * after Create, so methods that need it check for it first. Selection and focus live in the view's
 * selection model, check marks and item data in the rows.
 */
#include "platform/widgets/ListCtrl.h"

#include "platform/widgets/HandlerGuard.h"
#include "platform/widgets/ImageList.h"
#include "platform/widgets/QtText.h"

#include <QAbstractItemDelegate>
#include <QAbstractTableModel>
#include <QBrush>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>
#include <QTableView>

#include <algorithm>

namespace {

// What one cell shows. The image is an index into the attached image list, and a negative one
// means no picture.
struct Cell {
    QString text;
    int image = -1;
    // CLR_INVALID: the view's own colour.
    COLORREF textColor = CLR_INVALID;
    COLORREF backColor = CLR_INVALID;
};

// An invalid QVariant makes the view fall back to its palette, so CLR_INVALID must not be turned
// into a brush.
QVariant BrushOf(COLORREF color)
{
    if (color == CLR_INVALID)
        return QVariant();
    return QVariant(QBrush(QColor(GetRValue(color), GetGValue(color), GetBValue(color))));
}

// A row has exactly one cell per column. Find relies on this: it checks the column against the
// column list and then indexes the cells directly, so whatever adds or removes columns or rows
// must keep the two in step.
struct Row {
    std::vector<Cell> cells;
    intptr_t data = 0;
    bool checked = false;
};

struct Column {
    QString heading;
    int format = LVCFMT_LEFT;
};

Qt::Alignment Alignment(int format)
{
    const Qt::Alignment horizontal = format == LVCFMT_RIGHT    ? Qt::AlignRight
                                     : format == LVCFMT_CENTER ? Qt::AlignHCenter
                                                               : Qt::AlignLeft;
    return horizontal | Qt::AlignVCenter;
}

// The rows as the view shows them.
class ReportModel : public QAbstractTableModel {
public:
    // A table's cells have no children, so a valid parent gets a count of 0.
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : int(rows.size()); }
    int columnCount(const QModelIndex& parent) const override
    {
        return parent.isValid() ? 0 : int(columns.size());
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        const Cell* cell = Find(index.row(), index.column());
        if (!cell)
            return QVariant();
        switch (role) {
        case Qt::DisplayRole: return cell->text;
        case Qt::DecorationRole:
            // An index past the end of the image list still gets here; GetPixmap answers it with a
            // null pixmap.
            return images && cell->image >= 0 ? QVariant(images->GetPixmap(cell->image)) : QVariant();
        case Qt::TextAlignmentRole: return QVariant(Alignment(columns[size_t(index.column())].format));
        case Qt::ForegroundRole: return BrushOf(cell->textColor);
        case Qt::BackgroundRole: return BrushOf(cell->backColor);
        default: return QVariant();
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || section < 0 || section >= int(columns.size()))
            return QVariant();
        if (role == Qt::DisplayRole)
            return columns[size_t(section)].heading;
        if (role == Qt::TextAlignmentRole)
            return QVariant(Alignment(columns[size_t(section)].format));
        return QVariant();
    }

    // Null outside the table. The pointer leads into the vectors, so it holds only until rows or
    // columns are next inserted, removed or reordered.
    Cell* Find(int row, int column)
    {
        if (row < 0 || row >= int(rows.size()) || column < 0 || column >= int(columns.size()))
            return nullptr;
        return &rows[size_t(row)].cells[size_t(column)];
    }
    const Cell* Find(int row, int column) const { return const_cast<ReportModel*>(this)->Find(row, column); }

    // The position must lie between 0 and the column count; the caller clamps it. Existing rows
    // get a blank cell at the same place, and this has to happen before endInsertColumns, after
    // which the view may read the cells.
    void InsertColumn(int at, const QString& heading, int format)
    {
        beginInsertColumns(QModelIndex(), at, at);
        columns.insert(columns.begin() + at, Column{heading, format});
        for (Row& row : rows)
            row.cells.insert(row.cells.begin() + at, Cell{});
        endInsertColumns();
    }

    void RemoveColumn(int at)
    {
        beginRemoveColumns(QModelIndex(), at, at);
        columns.erase(columns.begin() + at);
        for (Row& row : rows)
            row.cells.erase(row.cells.begin() + at);
        endRemoveColumns();
    }

    void InsertRow(int at, Row row)
    {
        // Brings the row to the current column count, whatever the caller filled in.
        row.cells.resize(columns.size());
        beginInsertRows(QModelIndex(), at, at);
        rows.insert(rows.begin() + at, std::move(row));
        endInsertRows();
    }

    void AppendRows(std::vector<Row> added)
    {
        if (added.empty())
            return;
        const int first = int(rows.size());
        // Qt takes the last row as inclusive: adding 3 rows to 5 announces rows 5 to 7. The whole
        // batch costs the view one notification.
        beginInsertRows(QModelIndex(), first, first + int(added.size()) - 1);
        for (Row& row : added) {
            row.cells.resize(columns.size());
            rows.push_back(std::move(row));
        }
        endInsertRows();
    }

    void RemoveRows(int first, int count)
    {
        // Emptying an already empty list arrives here with a count of 0, for which beginRemoveRows
        // would get a last row before the first.
        if (count <= 0)
            return;
        beginRemoveRows(QModelIndex(), first, first + count - 1);
        rows.erase(rows.begin() + first, rows.begin() + first + count);
        endRemoveRows();
    }

    void CellChanged(int row, int column)
    {
        const QModelIndex at = index(row, column);
        emit dataChanged(at, at);
    }

    // Persistent indices (the selection, the current row) follow their rows.
    void Reorder(const std::vector<int>& order)
    {
        emit layoutAboutToBeChanged();
        // order[i] is the old row that goes to place i, and newPlace is the inverse. For order {2,
        // 0, 1}, old row 2 comes first and newPlace is {1, 2, 0}. The order must be a permutation,
        // or a row would be moved from twice or lost; ReorderItems checks that.
        std::vector<int> newPlace(order.size());
        std::vector<Row> moved;
        moved.reserve(rows.size());
        for (size_t i = 0; i < order.size(); ++i) {
            newPlace[size_t(order[i])] = int(i);
            moved.push_back(std::move(rows[size_t(order[i])]));
        }
        rows = std::move(moved);
        // Read only after layoutAboutToBeChanged, because the selection model answers that signal
        // by turning its ranges into persistent indices, which must be in this list to be moved
        // along.
        const QModelIndexList before = persistentIndexList();
        QModelIndexList after;
        after.reserve(before.size());
        for (const QModelIndex& old : before)
            after.push_back(index(newPlace[size_t(old.row())], old.column()));
        changePersistentIndexList(before, after);
        emit layoutChanged();
    }

    void ImagesChanged()
    {
        // Without rows or columns there is no valid first or last index to announce.
        if (!rows.empty() && !columns.empty())
            emit dataChanged(index(0, 0), index(int(rows.size()) - 1, int(columns.size()) - 1));
    }

    std::vector<Column> columns;
    std::vector<Row> rows;
    // Borrowed, not owned: the image list must stay alive while it is set here.
    CImageList* images = nullptr;
};

// True when each number from 0 to count - 1 occurs exactly once. As the sizes are equal, it is
// enough to find no entry out of range and none repeated: for a count of 3, {2, 0, 1} passes and
// {0, 0, 2} fails at its second 0.
bool IsPermutation(const std::vector<int>& order, size_t count)
{
    if (order.size() != count)
        return false;
    std::vector<bool> seen(count, false);
    for (const int at : order) {
        if (at < 0 || size_t(at) >= count || seen[size_t(at)])
            return false;
        seen[size_t(at)] = true;
    }
    return true;
}

}  // namespace

// The way from the view and the signal connections to the list's handlers. typeid on the reference
// gives the dynamic class, so a derived list is reported under its own name. The false argument
// keeps these calls from the entry hook.
struct CListCtrlAccess {
    static void Button(CListCtrl& list, ListButton button, CPoint point, bool doubleClick)
    {
        // The temporary string lives until the end of the full expression, so its c_str() stays
        // valid throughout the call.
        RunHandler(HandlerPlace(typeid(list), "OnListButton").c_str(),
                   [&] { list.OnListButton(button, point, doubleClick); }, false);
    }
    static void ColumnClick(CListCtrl& list, int column)
    {
        RunHandler(HandlerPlace(typeid(list), "OnColumnClick").c_str(), [&] { list.OnColumnClick(column); }, false);
    }
    static void SelectionChanged(CListCtrl& list)
    {
        RunHandler(HandlerPlace(typeid(list), "OnSelectionChanged").c_str(), [&] { list.OnSelectionChanged(); },
                   false);
    }
};

namespace {

// The table view with the mouse buttons handed to the list first.
class ReportView : public QTableView {
public:
    explicit ReportView(CListCtrl& list, QWidget* parent) : QTableView(parent), m_list(list) {}

    // The width the cell needs, its delegate's margins and the grid line
    // included.
    int CellWidth(const QModelIndex& index) const
    {
        // The option takes on the view's own font and icon size, so the delegate measures the cell
        // as it would paint it.
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        return itemDelegateForIndex(index)->sizeHint(option, index).width() + (showGrid() ? 1 : 0);
    }

    // The view's own handling of the button being handled; once at most.
    void RunDefault()
    {
        if (!m_pending)
            return;
        QMouseEvent* event = m_pending;
        // Cleared before the base class runs, so a nested or second call finds nothing left to do.
        m_pending = nullptr;
        if (m_pendingDouble)
            QTableView::mouseDoubleClickEvent(event);
        else
            QTableView::mousePressEvent(event);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override { Route(event, false); }
    void mouseDoubleClickEvent(QMouseEvent* event) override { Route(event, true); }

private:
    // Keeps the event pending only while the list's handler runs. The handler decides through
    // DefaultButton whether, and at which point, the view does its usual press handling, such as
    // changing the selection. What the handler throws is caught in RunHandler, so the pointer is
    // cleared in that case too and does not outlive the event.
    void Route(QMouseEvent* event, bool doubleClick)
    {
        const ListButton button = event->button() == Qt::RightButton    ? ListButton::Right
                                  : event->button() == Qt::MiddleButton ? ListButton::Middle
                                                                        : ListButton::Left;
        m_pending = event;
        m_pendingDouble = doubleClick;
        const QPoint at = event->position().toPoint();
        CListCtrlAccess::Button(m_list, button, CPoint{at.x(), at.y()}, doubleClick);
        m_pending = nullptr;
    }

    CListCtrl& m_list;
    QMouseEvent* m_pending = nullptr;
    bool m_pendingDouble = false;
};

}  // namespace

// The model lives inside the list, while the view is a separate widget that Qt may delete with its
// parent; the QPointer then turns null and the methods treat the list as having no view.
struct CListCtrl::Impl {
    ReportModel model;
    QPointer<ReportView> view;
};

CListCtrl::CListCtrl() : m_impl(std::make_unique<Impl>()) {}

CListCtrl::~CListCtrl()
{
    // The view goes first: it must not outlive the model it shows.
    const bool owns = OwnsWindow();
    // Ownership was noted before the widget is detached; a widget the list does not own is left
    // alone.
    QWidget* widget = Detach();
    if (owns)
        delete widget;
}

bool CListCtrl::Create(CWnd* parent, UINT id, const CRect& rect)
{
    auto* view = new ReportView(*this, parent ? parent->GetWidget() : nullptr);
    view->setProperty("ctrlId", id);
    view->setModel(&m_impl->model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    view->setShowGrid(false);
    view->setWordWrap(false);
    view->verticalHeader()->hide();
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows have one fixed height, the font's plus 4 pixels: a font 16 pixels high gives rows of
    // 20.
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 4);
    view->horizontalHeader()->setSectionsClickable(true);
    view->horizontalHeader()->setHighlightSections(false);
    view->horizontalHeader()->setStretchLastSection(false);
    // The view is the context object of both connections, so they end with it and the captured
    // list is not called for a view that is gone.
    QObject::connect(view->horizontalHeader(), &QHeaderView::sectionClicked, view,
                     [this](int section) { CListCtrlAccess::ColumnClick(*this, section); });
    // Has to come after setModel, which gives the view its selection model.
    QObject::connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, view,
                     [this] { CListCtrlAccess::SelectionChanged(*this); });
    view->setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
    m_impl->view = view;
    Attach(view, true);
    view->show();
    return true;
}

int CListCtrl::InsertColumn(int column, const char* heading, int format, int width)
{
    if (!m_impl->view)
        return -1;
    // A position outside the range is moved to the nearest end: with 3 columns, 10 becomes 3 and
    // appends, and -1 becomes 0.
    const int at = std::clamp(column, 0, GetColumnCount());
    m_impl->model.InsertColumn(at, ToQString(heading), format);
    // The header has a section for the new column only once the model has announced it, so the
    // width is set last.
    m_impl->view->setColumnWidth(at, width);
    return at;
}

bool CListCtrl::DeleteColumn(int column)
{
    if (column < 0 || column >= GetColumnCount())
        return false;
    m_impl->model.RemoveColumn(column);
    return true;
}

int CListCtrl::GetColumnCount() const { return int(m_impl->model.columns.size()); }

int CListCtrl::GetColumnFormat(int column) const
{
    return column >= 0 && column < GetColumnCount() ? m_impl->model.columns[size_t(column)].format : LVCFMT_LEFT;
}

int CListCtrl::GetColumnWidth(int column) const
{
    return m_impl->view && column >= 0 && column < GetColumnCount() ? m_impl->view->columnWidth(column) : 0;
}

void CListCtrl::WidenColumnToCell(int row, int column)
{
    if (!m_impl->view || !m_impl->model.Find(row, column))
        return;
    // The column is never narrowed, so calling this for row after row leaves it as wide as the
    // widest of those cells needs.
    const int needed = m_impl->view->CellWidth(m_impl->model.index(row, column));
    if (needed > m_impl->view->columnWidth(column))
        m_impl->view->setColumnWidth(column, needed);
}

bool CListCtrl::HasButtonHeader() const
{
    return m_impl->view && m_impl->view->horizontalHeader()->sectionsClickable();
}

int CListCtrl::InsertItem(int row, const char* text, int image)
{
    // At least one column is required, because the text and image go into cell 0.
    if (!m_impl->view || GetColumnCount() == 0)
        return -1;
    const int at = std::clamp(row, 0, GetItemCount());
    Row added;
    added.cells.resize(size_t(GetColumnCount()));
    added.cells[0] = Cell{ToQString(text), image};
    m_impl->model.InsertRow(at, std::move(added));
    return at;
}

// Builds the rows first and hands them to the model as one batch, which spares the view a
// notification per row. An empty batch succeeds and changes nothing.
bool CListCtrl::AppendItems(const std::vector<Item>& items)
{
    if (!m_impl->view || GetColumnCount() == 0)
        return false;
    const size_t columns = size_t(GetColumnCount());
    std::vector<Row> rows(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        Row& row = rows[i];
        row.cells.resize(columns);
        // Surplus texts are dropped and missing ones leave blank cells: with 3 columns and 2
        // texts, the third cell stays empty.
        for (size_t c = 0; c < std::min(columns, item.texts.size()); ++c)
            row.cells[c].text = ToQString(item.texts[c]);
        row.cells[0].image = item.image;
        row.data = item.data;
    }
    m_impl->model.AppendRows(std::move(rows));
    return true;
}

bool CListCtrl::DeleteItem(int row)
{
    if (row < 0 || row >= GetItemCount())
        return false;
    m_impl->model.RemoveRows(row, 1);
    return true;
}

void CListCtrl::DeleteAllItems() { m_impl->model.RemoveRows(0, GetItemCount()); }

int CListCtrl::GetItemCount() const { return int(m_impl->model.rows.size()); }

bool CListCtrl::SetItemText(int row, int column, const char* text)
{
    Cell* cell = m_impl->model.Find(row, column);
    if (!cell)
        return false;
    cell->text = ToQString(text);
    // The view does not see a write to a cell by itself; this signal makes it repaint.
    m_impl->model.CellChanged(row, column);
    return true;
}

CString CListCtrl::GetItemText(int row, int column) const
{
    const Cell* cell = m_impl->model.Find(row, column);
    return cell ? ToCString(cell->text) : CString();
}

bool CListCtrl::SetItemImage(int row, int column, int image)
{
    Cell* cell = m_impl->model.Find(row, column);
    if (!cell)
        return false;
    cell->image = image;
    m_impl->model.CellChanged(row, column);
    return true;
}

int CListCtrl::GetItemImage(int row, int column) const
{
    const Cell* cell = m_impl->model.Find(row, column);
    return cell ? cell->image : -1;
}

// Sets both colours together; CLR_INVALID for either gives that one back to the view.
bool CListCtrl::SetItemColors(int row, int column, COLORREF text, COLORREF back)
{
    Cell* cell = m_impl->model.Find(row, column);
    if (!cell)
        return false;
    cell->textColor = text;
    cell->backColor = back;
    m_impl->model.CellChanged(row, column);
    return true;
}

COLORREF CListCtrl::GetItemTextColor(int row, int column) const
{
    const Cell* cell = m_impl->model.Find(row, column);
    return cell ? cell->textColor : CLR_INVALID;
}

COLORREF CListCtrl::GetItemBkColor(int row, int column) const
{
    const Cell* cell = m_impl->model.Find(row, column);
    return cell ? cell->backColor : CLR_INVALID;
}

// The view never shows this value, so no change is announced.
bool CListCtrl::SetItemData(int row, intptr_t data)
{
    if (row < 0 || row >= GetItemCount())
        return false;
    m_impl->model.rows[size_t(row)].data = data;
    return true;
}

intptr_t CListCtrl::GetItemData(int row) const
{
    // A row outside the list also gives 0, so the result alone does not tell it from a stored 0.
    return row >= 0 && row < GetItemCount() ? m_impl->model.rows[size_t(row)].data : 0;
}

UINT CListCtrl::GetItemState(int row) const
{
    if (!m_impl->view || row < 0 || row >= GetItemCount())
        return 0;
    const QItemSelectionModel* selection = m_impl->view->selectionModel();
    UINT state = 0;
    // Qt counts a row as selected only when all its cells are, which is why the selecting methods
    // here work on whole rows.
    if (selection->isRowSelected(row, QModelIndex()))
        state |= LVIS_SELECTED;
    if (selection->currentIndex().isValid() && selection->currentIndex().row() == row)
        state |= LVIS_FOCUSED;
    if (m_impl->model.rows[size_t(row)].checked)
        state |= LVIS_CHECKED;
    return state;
}

std::vector<int> CListCtrl::GetSelectedRows() const
{
    std::vector<int> rows;
    if (!m_impl->view)
        return rows;
    for (const QModelIndex& index : m_impl->view->selectionModel()->selectedRows())
        rows.push_back(index.row());
    // Qt lists the rows by selection range, not by position; callers get them ascending.
    std::sort(rows.begin(), rows.end());
    return rows;
}

// The mask names the bits to change and state gives their new values. With the mask LVIS_SELECTED
// | LVIS_FOCUSED and the state LVIS_SELECTED, the row is selected and loses the focus if it had
// it; its check mark stays as it was.
void CListCtrl::SetItemState(int row, UINT state, UINT mask)
{
    if (!m_impl->view || row < 0 || row >= GetItemCount())
        return;
    QItemSelectionModel* selection = m_impl->view->selectionModel();
    const QModelIndex first = m_impl->model.index(row, 0);
    if (mask & LVIS_SELECTED) {
        const auto command = (state & LVIS_SELECTED) ? QItemSelectionModel::Select : QItemSelectionModel::Deselect;
        // The Rows flag widens the single index to the entire row.
        selection->select(first, command | QItemSelectionModel::Rows);
    }
    if (mask & LVIS_FOCUSED) {
        // NoUpdate moves the focus without touching the selection. Taking the focus away applies
        // just to the row that has it, so another row's focus is not lost.
        if (state & LVIS_FOCUSED)
            selection->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
        else if (selection->currentIndex().row() == row)
            selection->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }
    if (mask & LVIS_CHECKED)
        m_impl->model.rows[size_t(row)].checked = (state & LVIS_CHECKED) != 0;
}

// Joins neighbouring rows into ranges and applies them in one call, so a large selection does not
// cost one change per row. The vector is taken by value because it is sorted here.
void CListCtrl::SetRowsSelected(std::vector<int> rows, bool selected)
{
    if (!m_impl->view || rows.empty())
        return;
    std::sort(rows.begin(), rows.end());
    const int last = std::max(GetColumnCount(), 1) - 1;
    QItemSelection ranges;
    for (size_t i = 0; i < rows.size();) {
        size_t end = i;
        // Equal or next-higher numbers extend the run, so duplicates do no harm: {5, 3, 4, 9, 4}
        // is sorted to 3, 4, 4, 5, 9 and gives the ranges 3 to 5 and 9 to 9.
        while (end + 1 < rows.size() && rows[end + 1] <= rows[end] + 1)
            ++end;
        // As the run is sorted, checking its two ends covers the rows between them.
        if (rows[i] >= 0 && rows[end] < GetItemCount())
            ranges.select(m_impl->model.index(rows[i], 0), m_impl->model.index(rows[end], last));
        i = end + 1;
    }
    const auto command = selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect;
    m_impl->view->selectionModel()->select(ranges, command | QItemSelectionModel::Rows);
}

void CListCtrl::EnsureVisible(int row)
{
    if (m_impl->view && row >= 0 && row < GetItemCount())
        m_impl->view->scrollTo(m_impl->model.index(row, 0));
}

void CListCtrl::ReorderItems(const std::vector<int>& order)
{
    // An order of the wrong length, or with a repeated or foreign number, is ignored and the rows
    // stay as they are.
    if (IsPermutation(order, m_impl->model.rows.size()))
        m_impl->model.Reorder(order);
}

void CListCtrl::SetRedraw(bool redraw)
{
    // Qt repaints the view when updates are switched back on, so changes made in between appear
    // then.
    if (m_impl->view)
        m_impl->view->setUpdatesEnabled(redraw);
}

// The point is in viewport coordinates, the same that OnListButton receives. On a miss both
// results are -1.
bool CListCtrl::SubItemHitTest(CPoint point, int& row, int& column) const
{
    row = column = -1;
    if (!m_impl->view)
        return false;
    const QModelIndex at = m_impl->view->indexAt(QPoint(point.x, point.y));
    if (!at.isValid())
        return false;
    row = at.row();
    column = at.column();
    return true;
}

CRect CListCtrl::GetLabelRect(int row, int column) const
{
    if (!m_impl->view || !m_impl->model.Find(row, column))
        return CRect{};
    const QRect cell = m_impl->view->visualRect(m_impl->model.index(row, column));
    // The right and bottom edges are computed because QRect::right() is the last pixel inside: for
    // left 10 and width 5 it gives 14, while CRect needs 15.
    CRect rect{cell.left(), cell.top(), cell.left() + cell.width(), cell.top() + cell.height()};
    const CImageList* images = m_impl->model.images;
    // In the first column the label starts after the picture. The minimum keeps the rectangle from
    // turning inside out: a cell from 0 to 10 with a picture 16 wide gives left 10 and width 0.
    if (column == 0 && images && GetItemImage(row, 0) >= 0)
        rect.left = std::min(rect.right, rect.left + images->GetImageSize().cx);
    return rect;
}

CRect CListCtrl::GetCellScreenRect(int row, int column) const
{
    if (!m_impl->view || !m_impl->model.Find(row, column))
        return CRect{};
    QRect cell = m_impl->view->visualRect(m_impl->model.index(row, column));
    // visualRect counts from the viewport, which lies below the header, so the viewport and not
    // the view must do the mapping.
    cell.moveTopLeft(m_impl->view->viewport()->mapToGlobal(cell.topLeft()));
    return CRect{cell.left(), cell.top(), cell.left() + cell.width(), cell.top() + cell.height()};
}

void CListCtrl::SetImageList(CImageList* images)
{
    // Null takes the pictures away, while the cells keep their indices for a later list. The icon
    // size is read once, here, and only from a list that already has pictures.
    m_impl->model.images = images;
    if (m_impl->view && images && !images->IsEmpty()) {
        const CSize size = images->GetImageSize();
        m_impl->view->setIconSize(QSize(size.cx, size.cy));
    }
    m_impl->model.ImagesChanged();
}

CImageList* CListCtrl::GetImageList() const { return m_impl->model.images; }

void CListCtrl::SetGridLines(bool gridLines)
{
    if (m_impl->view)
        m_impl->view->setShowGrid(gridLines);
}

bool CListCtrl::HasGridLines() const { return m_impl->view && m_impl->view->showGrid(); }

void CListCtrl::SetSingleSelection(bool single)
{
    if (m_impl->view)
        m_impl->view->setSelectionMode(single ? QAbstractItemView::SingleSelection
                                              : QAbstractItemView::ExtendedSelection);
}

void CListCtrl::SetButtonHeader(bool buttons)
{
    if (m_impl->view)
        m_impl->view->horizontalHeader()->setSectionsClickable(buttons);
}

void CListCtrl::OnColumnClick(int) {}

// An override that does not call DefaultButton suppresses the view's own reaction to the button,
// selecting included.
void CListCtrl::OnListButton(ListButton, CPoint, bool) { DefaultButton(); }

void CListCtrl::OnSelectionChanged() {}

void CListCtrl::DefaultButton()
{
    // Takes effect only while OnListButton is running, as the view has no event pending at other
    // times.
    if (m_impl->view)
        m_impl->view->RunDefault();
}
