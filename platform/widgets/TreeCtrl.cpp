/*
 * Implements a tree control on a QTreeWidget, with callers naming items by number instead of
 * pointer. InsertItem gives out the number, stores it in the Qt item and maps it to that item; the
 * other methods look the number up through Find and turn Qt items back into numbers through
 * HandleOf. The map and the Qt tree must change together, since a map entry left behind would
 * point to a deleted item. Painting and selection changes come back through lambdas that hold this
 * object, so the destructor cuts them.
 */
#include "platform/widgets/TreeCtrl.h"

#include "platform/gui/PaintDeviceDC.h"
#include "platform/widgets/HandlerGuard.h"
#include "platform/widgets/ImageList.h"
#include "platform/widgets/QtText.h"

#include <QFontInfo>
#include <QHeaderView>
#include <QIcon>
#include <QMouseEvent>
#include <QPalette>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTreeWidget>

#include <functional>
#include <unordered_map>

namespace {

// Slots in column 0 of an item: the caller's value, the item's number and its picture index.
constexpr int kDataRole = Qt::UserRole;
constexpr int kHandleRole = Qt::UserRole + 1;
constexpr int kImageRole = Qt::UserRole + 2;

// A tree whose check boxes toggle when the button goes down on them, as the
// program's trees expect; the release there changes nothing more.
class CTreeWidget : public QTreeWidget {
public:
    explicit CTreeWidget(QWidget* parent) : QTreeWidget(parent) {}

    // Fills a style option with the item's row, text, font and check flag, then asks the style
    // where the part lies. The result is in viewport coordinates, like the row from
    // visualItemRect, so mouse points can be tested against it directly.
    QRect PartRect(QTreeWidgetItem* item, QStyle::SubElement part) const
    {
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        option.rect = visualItemRect(item);
        option.index = indexFromItem(item);
        option.features |= QStyleOptionViewItem::HasDisplay;
        if (item->flags() & Qt::ItemIsUserCheckable)
            option.features |= QStyleOptionViewItem::HasCheckIndicator;
        option.text = item->text(0);
        option.font = item->font(0);
        option.fontMetrics = QFontMetrics(option.font);
        return style()->subElementRect(part, &option, this);
    }

    // Null for a point beside the box, on no item, or on an item whose flags do not let the user
    // check it.
    QTreeWidgetItem* CheckBoxAt(QPoint point) const
    {
        QTreeWidgetItem* item = itemAt(point);
        if (!item || !(item->flags() & Qt::ItemIsUserCheckable))
            return nullptr;
        return PartRect(item, QStyle::SE_ItemViewItemCheckIndicator).contains(point) ? item : nullptr;
    }

    // Set by CTreeCtrl::Create and emptied by its destructor; when set, it runs after the tree's
    // own painting.
    std::function<void()> paintOver;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QTreeWidget::paintEvent(event);
        if (paintOver)
            paintOver();
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        if (!ToggleAt(*event))
            QTreeWidget::mousePressEvent(event);
    }

    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        // Qt reports the second press of a quick pair as a double click. Toggling here too makes
        // two fast clicks on a checked box go to unchecked and back to checked.
        if (!ToggleAt(*event))
            QTreeWidget::mouseDoubleClickEvent(event);
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // Qt's item delegate toggles a check box on release, which would undo the toggle made by
        // the press, so a left release over a box is not passed on.
        if (event->button() != Qt::LeftButton || !CheckBoxAt(event->position().toPoint()))
            QTreeWidget::mouseReleaseEvent(event);
    }

private:
    bool ToggleAt(const QMouseEvent& event)
    {
        QTreeWidgetItem* item = event.button() == Qt::LeftButton ? CheckBoxAt(event.position().toPoint()) : nullptr;
        if (!item)
            return false;
        // A partly checked box becomes checked, as anything but Checked does.
        item->setCheckState(0, item->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        return true;
    }
};

// Null when there is no widget or it is of another class; the callers test for this before
// touching the tree.
CTreeWidget* Tree(const CWnd& wnd) { return dynamic_cast<CTreeWidget*>(wnd.GetWidget()); }

// Turns a missing item into 0, which lets the navigation methods pass on Qt's null results without
// a test of their own.
HTREEITEM HandleOf(const QTreeWidgetItem* item) { return item ? item->data(0, kHandleRole).toUInt() : 0; }

// Gathers the item's number first, then those of its whole subtree, child by child.
void CollectHandles(const QTreeWidgetItem& item, std::vector<HTREEITEM>& handles)
{
    handles.push_back(HandleOf(&item));
    for (int i = 0; i < item.childCount(); ++i)
        CollectHandles(*item.child(i), handles);
}

}  // namespace

// What the control keeps outside the Qt tree. The item pointers are borrowed: the tree widget owns
// the items.
struct CTreeCtrl::Items {
    std::unordered_map<HTREEITEM, QTreeWidgetItem*> byHandle;
    // The last number given. It is raised before use, so the first item gets 1 and 0 stays free to
    // mean none; it is not reset when items are deleted.
    HTREEITEM last = 0;
    bool checkBoxes = false;
    const CImageList* images = nullptr;
    std::function<void()> selChanged;

    void ShowImage(QTreeWidgetItem& item) const
    {
        // The index stays in the item even when no list is set, so a list set later can still show
        // the picture. A negative index or a missing list gives an empty icon.
        const int image = item.data(0, kImageRole).toInt();
        item.setIcon(0, images && image >= 0 ? QIcon(images->GetPixmap(image)) : QIcon());
    }
};

CTreeCtrl::CTreeCtrl() : m_items(std::make_unique<Items>()) {}

CTreeCtrl::~CTreeCtrl()
{
    // The window may outlive this object when it was handed on.
    if (CTreeWidget* tree = Tree(*this)) {
        // This lambda and the one on the selection signal hold this object and would call into
        // freed memory if the window lived on.
        tree->paintOver = nullptr;
        QObject::disconnect(tree, &QTreeWidget::currentItemChanged, nullptr, nullptr);
    }
}

bool CTreeCtrl::Create(CWnd* parent, UINT id, const CRect& rect, bool checkBoxes)
{
    auto* tree = new CTreeWidget(parent ? parent->GetWidget() : nullptr);
    tree->setProperty("ctrlId", id);
    tree->setHeaderHidden(true);
    tree->setColumnCount(1);
    tree->setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
    m_items->checkBoxes = checkBoxes;
    // Draws on the viewport, the child widget where a Qt item view paints its rows, so OnPaintOver
    // works in the same coordinates as HitTest and GetItemRect.
    tree->paintOver = [this, tree] {
        CPaintDeviceDC dc(*tree->viewport());
        OnPaintOver(dc);
    };
    // The handler is looked up when the signal comes, so SetSelChangedHandler may be called before
    // or after Create.
    QObject::connect(tree, &QTreeWidget::currentItemChanged, tree, [this] {
        if (m_items->selChanged)
            RunHandler(HandlerPlace(typeid(*this), "OnSelChanged").c_str(), m_items->selChanged);
    });
    Attach(tree, true);
    // In a Qt scroll area the mouse events over the content arrive at the viewport, not at the
    // tree widget itself.
    RouteMouseOf(tree->viewport());
    tree->show();
    return true;
}

namespace {

// The one way from a number to an item. Null for 0, for a deleted item's number and for a missing
// window.
QTreeWidgetItem* Find(const CTreeWidget* tree, const std::unordered_map<HTREEITEM, QTreeWidgetItem*>& items,
                      HTREEITEM handle)
{
    if (!tree)
        return nullptr;
    const auto it = items.find(handle);
    return it == items.end() ? nullptr : it->second;
}

}  // namespace

HTREEITEM CTreeCtrl::InsertItem(const char* text, HTREEITEM parent)
{
    return InsertItem(text, -1, parent);
}

HTREEITEM CTreeCtrl::InsertItem(const char* text, int image, HTREEITEM parent)
{
    CTreeWidget* tree = Tree(*this);
    if (!tree)
        return 0;
    QTreeWidgetItem* above = parent == TVI_ROOT ? nullptr : Find(tree, m_items->byHandle, parent);
    // An unknown parent is refused with 0; without this test the item would silently land at the
    // top level.
    if (parent != TVI_ROOT && !above)
        return 0;
    auto* item = above ? new QTreeWidgetItem(above) : new QTreeWidgetItem(tree);
    // Inserting, deleting and inserting again gives 1 and then 2, so a stale 1 cannot reach the
    // new item.
    const HTREEITEM handle = ++m_items->last;
    item->setText(0, ToQString(text));
    item->setData(0, kHandleRole, handle);
    item->setData(0, kDataRole, QVariant::fromValue<qulonglong>(0));
    item->setData(0, kImageRole, image);
    // Needs the picture index stored just above, since ShowImage reads it back from the item.
    m_items->ShowImage(*item);
    if (m_items->checkBoxes) {
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Qt draws a box once the item has a check state; the flag alone would leave it without
        // one.
        item->setCheckState(0, Qt::Unchecked);
    }
    m_items->byHandle.emplace(handle, item);
    return handle;
}

bool CTreeCtrl::DeleteItem(HTREEITEM handle)
{
    QTreeWidgetItem* item = Find(Tree(*this), m_items->byHandle, handle);
    if (!item)
        return false;
    // The numbers are collected while the subtree still exists and leave the map before the
    // delete. A selection handler set off by the deletion then finds nothing under them instead of
    // a dying item.
    std::vector<HTREEITEM> gone;
    CollectHandles(*item, gone);
    for (HTREEITEM h : gone)
        m_items->byHandle.erase(h);
    // Deleting a Qt tree item also takes it out of its tree and deletes its children.
    delete item;
    return true;
}

bool CTreeCtrl::DeleteAllItems()
{
    CTreeWidget* tree = Tree(*this);
    // Cleared even when the window is gone, so no number keeps pointing to an item that went with
    // it.
    m_items->byHandle.clear();
    if (!tree)
        return false;
    tree->clear();
    return true;
}

int CTreeCtrl::GetCount() const { return int(m_items->byHandle.size()); }

HTREEITEM CTreeCtrl::GetRootItem() const
{
    const CTreeWidget* tree = Tree(*this);
    return tree ? HandleOf(tree->topLevelItem(0)) : 0;
}

HTREEITEM CTreeCtrl::GetChildItem(HTREEITEM handle) const
{
    const QTreeWidgetItem* item = Find(Tree(*this), m_items->byHandle, handle);
    return item ? HandleOf(item->child(0)) : 0;
}

HTREEITEM CTreeCtrl::GetNextSiblingItem(HTREEITEM handle) const
{
    const CTreeWidget* tree = Tree(*this);
    QTreeWidgetItem* item = Find(tree, m_items->byHandle, handle);
    if (!item)
        return 0;
    // Top-level items have no parent item and are indexed by the tree itself. After the last of
    // three siblings, at index 2, index 3 yields null and so 0.
    if (QTreeWidgetItem* parent = item->parent())
        return HandleOf(parent->child(parent->indexOfChild(item) + 1));
    return HandleOf(tree->topLevelItem(tree->indexOfTopLevelItem(item) + 1));
}

HTREEITEM CTreeCtrl::GetParentItem(HTREEITEM handle) const
{
    const QTreeWidgetItem* item = Find(Tree(*this), m_items->byHandle, handle);
    // A top-level item gives 0, the same value as TVI_ROOT.
    return item ? HandleOf(item->parent()) : 0;
}

bool CTreeCtrl::ItemHasChildren(HTREEITEM handle) const
{
    const QTreeWidgetItem* item = Find(Tree(*this), m_items->byHandle, handle);
    return item && item->childCount() > 0;
}

CString CTreeCtrl::GetItemText(HTREEITEM handle) const
{
    const QTreeWidgetItem* item = Find(Tree(*this), m_items->byHandle, handle);
    return item ? ToCString(item->text(0)) : CString();
}

bool CTreeCtrl::SetItemText(HTREEITEM handle, const char* text)
{
    QTreeWidgetItem* item = Find(Tree(*this), m_items->byHandle, handle);
    if (!item)
        return false;
    item->setText(0, ToQString(text));
    return true;
}

uintptr_t CTreeCtrl::GetItemData(HTREEITEM handle) const
{
    const QTreeWidgetItem* item = Find(Tree(*this), m_items->byHandle, handle);
    // The value travels through a 64-bit integer in both directions, wide enough for a pointer.
    return item ? uintptr_t(item->data(0, kDataRole).value<qulonglong>()) : 0;
}

bool CTreeCtrl::SetItemData(HTREEITEM handle, uintptr_t data)
{
    QTreeWidgetItem* item = Find(Tree(*this), m_items->byHandle, handle);
    if (!item)
        return false;
    item->setData(0, kDataRole, QVariant::fromValue<qulonglong>(data));
    return true;
}

int CTreeCtrl::GetItemImage(HTREEITEM handle) const
{
    const QTreeWidgetItem* item = Find(Tree(*this), m_items->byHandle, handle);
    return item ? item->data(0, kImageRole).toInt() : -1;
}

bool CTreeCtrl::SetItemImage(HTREEITEM handle, int image)
{
    QTreeWidgetItem* item = Find(Tree(*this), m_items->byHandle, handle);
    if (!item)
        return false;
    item->setData(0, kImageRole, image);
    m_items->ShowImage(*item);
    return true;
}

void CTreeCtrl::SetImageList(const CImageList* images)
{
    // Kept even without a window; just the pointer is stored, and ShowImage reads through it
    // later.
    m_items->images = images;
    CTreeWidget* tree = Tree(*this);
    if (!tree)
        return;
    if (images && !images->IsEmpty())
        tree->setIconSize(QSize(images->GetImageSize().cx, images->GetImageSize().cy));
    // Existing items get their icons anew from their stored indexes, so the list may be set after
    // the items were inserted. The map's order does not matter here.
    for (const auto& [handle, item] : m_items->byHandle)
        m_items->ShowImage(*item);
}

void CTreeCtrl::SetBkColor(COLORREF color)
{
    CTreeWidget* tree = Tree(*this);
    if (!tree)
        return;
    QPalette palette = tree->palette();
    // Base is the palette role an item view fills its background with; the other colours of the
    // palette stay.
    palette.setColor(QPalette::Base, QColor(GetRValue(color), GetGValue(color), GetBValue(color)));
    tree->setPalette(palette);
}

void CTreeCtrl::SetSelChangedHandler(std::function<void()> changed)
{
    m_items->selChanged = std::move(changed);
}

bool CTreeCtrl::GetCheck(HTREEITEM handle) const
{
    const QTreeWidgetItem* item = Find(Tree(*this), m_items->byHandle, handle);
    return item && item->checkState(0) == Qt::Checked;
}

bool CTreeCtrl::SetCheck(HTREEITEM handle, bool check)
{
    QTreeWidgetItem* item = Find(Tree(*this), m_items->byHandle, handle);
    // Refused in a tree made without check boxes, where setting a check state would make a box
    // appear.
    if (!item || !(item->flags() & Qt::ItemIsUserCheckable))
        return false;
    item->setCheckState(0, check ? Qt::Checked : Qt::Unchecked);
    return true;
}

UINT CTreeCtrl::GetItemState(HTREEITEM handle, UINT mask) const
{
    const QTreeWidgetItem* item = Find(Tree(*this), m_items->byHandle, handle);
    if (!item)
        return 0;
    UINT state = 0;
    if (item->isSelected())
        state |= TVIS_SELECTED;
    if (item->font(0).bold())
        state |= TVIS_BOLD;
    if (item->isExpanded())
        state |= TVIS_EXPANDED;
    // A selected, bold item has 2 | 0x10 = 0x12; a mask of 0x10 leaves 0x10.
    return state & mask;
}

bool CTreeCtrl::SetItemState(HTREEITEM handle, UINT state, UINT mask)
{
    QTreeWidgetItem* item = Find(Tree(*this), m_items->byHandle, handle);
    if (!item)
        return false;
    // State bits outside TVIS_BOLD are ignored, yet the call still returns true for an existing
    // item. With state 0 and the bold bit in the mask, the text goes back to normal weight.
    if (mask & TVIS_BOLD) {
        QFont font = item->font(0);
        font.setBold((state & TVIS_BOLD) != 0);
        item->setFont(0, font);
    }
    return true;
}

bool CTreeCtrl::Expand(HTREEITEM handle, UINT code)
{
    QTreeWidgetItem* item = Find(Tree(*this), m_items->byHandle, handle);
    // The code must be exactly one of the two; combined bits such as 3 are refused.
    if (!item || (code != TVE_EXPAND && code != TVE_COLLAPSE))
        return false;
    item->setExpanded(code == TVE_EXPAND);
    return true;
}

HTREEITEM CTreeCtrl::GetSelectedItem() const
{
    const CTreeWidget* tree = Tree(*this);
    // Reads Qt's current item, the one whose change runs the selection handler, whereas
    // GetItemState asks for the selected flag.
    return tree ? HandleOf(tree->currentItem()) : 0;
}

bool CTreeCtrl::SelectItem(HTREEITEM handle)
{
    CTreeWidget* tree = Tree(*this);
    if (!tree)
        return false;
    QTreeWidgetItem* item = Find(tree, m_items->byHandle, handle);
    // Zero is accepted and leaves the tree without a current item; another number that finds
    // nothing is refused and the selection stays.
    if (handle != 0 && !item)
        return false;
    tree->setCurrentItem(item);
    return true;
}

HTREEITEM CTreeCtrl::HitTest(CPoint point, UINT* flags) const
{
    const CTreeWidget* tree = Tree(*this);
    const QPoint at(point.x, point.y);
    QTreeWidgetItem* item = tree ? tree->itemAt(at) : nullptr;
    UINT where = TVHT_NOWHERE;
    if (item) {
        // The order decides: the box comes first, then the label, then the space left of the row's
        // rectangle, which begins after the indentation. What remains counts as right of the
        // label.
        if (tree->CheckBoxAt(at))
            where = TVHT_ONITEMSTATEICON;
        else if (tree->PartRect(item, QStyle::SE_ItemViewItemText).contains(at))
            where = TVHT_ONITEMLABEL;
        else if (at.x() < tree->visualItemRect(item).left())
            where = TVHT_ONITEMINDENT;
        else
            where = TVHT_ONITEMRIGHT;
    }
    if (flags)
        *flags = where;
    // Gives 0 when no item is there, together with TVHT_NOWHERE in the flags.
    return HandleOf(item);
}

bool CTreeCtrl::GetItemRect(HTREEITEM handle, CRect& rect, bool textOnly) const
{
    const CTreeWidget* tree = Tree(*this);
    QTreeWidgetItem* item = Find(tree, m_items->byHandle, handle);
    if (!item)
        return false;
    const QRect r = textOnly ? tree->PartRect(item, QStyle::SE_ItemViewItemText) : tree->visualItemRect(item);
    // QRect::right() is the last pixel inside, while this rectangle ends one past it: left 10 and
    // width 50 give 60, not 59. Hence the sums.
    rect = CRect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    return true;
}

HTREEITEM CTreeCtrl::GetFirstVisibleItem() const
{
    const CTreeWidget* tree = Tree(*this);
    return tree ? HandleOf(tree->itemAt(QPoint(0, 0))) : 0;
}

HTREEITEM CTreeCtrl::GetNextVisibleItem(HTREEITEM handle) const
{
    const CTreeWidget* tree = Tree(*this);
    QTreeWidgetItem* item = Find(tree, m_items->byHandle, handle);
    // Follows the rows as displayed, going into expanded items and passing over collapsed ones;
    // the result may lie below the window's edge.
    return item ? HandleOf(tree->itemBelow(item)) : 0;
}

UINT CTreeCtrl::GetVisibleCount() const
{
    const CTreeWidget* tree = Tree(*this);
    if (!tree || tree->topLevelItemCount() == 0)
        return 0;
    // The first top-level row stands for the height of the others: 205 pixels with rows of 20 give
    // 10, the cut row not counted. A height of 0 gives 0 instead of a division by zero.
    const int row = tree->visualItemRect(tree->topLevelItem(0)).height();
    return row > 0 ? UINT(tree->viewport()->height() / row) : 0;
}

bool CTreeCtrl::HasFocus() const
{
    const CTreeWidget* tree = Tree(*this);
    return tree && tree->hasFocus();
}

void CTreeCtrl::InvalidateItems()
{
    // The rows are painted on the viewport, so updating the tree widget alone would not redraw
    // them.
    if (CTreeWidget* tree = Tree(*this))
        tree->viewport()->update();
}

LOGFONT CTreeCtrl::GetControlFont() const
{
    const CTreeWidget* tree = Tree(*this);
    const QFont font = tree ? tree->font() : QFont();
    LOGFONT description;
    // Negative by the Windows convention for character height: 13 pixels become -13. QFontInfo
    // supplies the pixels even when the font was set in points.
    description.lfHeight = -QFontInfo(font).pixelSize();
    description.lfWeight = font.weight();
    description.lfItalic = font.italic() ? 1 : 0;
    SetFaceName(description, QFontInfo(font).family().toUtf8().constData());
    return description;
}

void CTreeCtrl::OnPaintOver(CDC&) {}
