/*
 * Puts a Qt combo box on screen whose rows and closed field are painted through the virtual
 * DrawItem. Two Qt subclasses, one for the open list and one for the closed combo, turn Qt's paint
 * calls into an OwnerDrawItem and pass it to one shared drawing routine. That routine lets the
 * program draw into an off-screen picture, then copies the picture to its place. Row objects live
 * in the combo's item data under a role of their own, beside Qt's text and icon.
 */
#include "platform/widgets/OwnerDrawComboBox.h"

#include "platform/gui/PaintDeviceDC.h"
#include "platform/widgets/HandlerGuard.h"
#include "platform/widgets/QtText.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QImage>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QStylePainter>

namespace {

// Where the rows keep the program's objects.
constexpr int kObjectRole = Qt::UserRole + 1;

using Object = std::shared_ptr<void>;

COLORREF ToColor(const QColor& color)
{
    return RgbColor(uint8_t(color.red()), uint8_t(color.green()), uint8_t(color.blue()));
}

LOGFONT FontOf(const QWidget& widget)
{
    LOGFONT font;
    const QFontInfo info(widget.font());
    // A negative lfHeight means character height rather than cell height, so a 13 pixel font gives
    // -13. QFontInfo supplies the size in pixels even when the widget's font was set in points.
    font.lfHeight = -info.pixelSize();
    font.lfWeight = FW_NORMAL;
    SetFaceName(font, info.family().toUtf8().constData());
    return font;
}

}  // namespace

// The header can befriend this named struct but not the classes in the unnamed namespace, so they
// reach the protected DrawItem and MeasureItem through it.
struct COwnerDrawAccess {
    static void Draw(COwnerDrawComboBox& box, QPainter& painter, const QWidget& widget, OwnerDrawItem item)
    {
        // The target is kept because item.rect is rewritten to start at 0,0, the picture's own
        // corner. A row at 0,40 to 120,60 reaches DrawItem as 0,0 to 120,20 and is copied back to
        // 0,40.
        const CRect target = item.rect;
        if (target.IsRectEmpty())
            return;
        QImage picture(target.Width(), target.Height(), QImage::Format_RGB32);
        const QPalette& palette = widget.palette();
        picture.fill(palette.color(QPalette::Base));
        item.rect = CRect{0, 0, target.Width(), target.Height()};
        item.highlight = ToColor(palette.color(QPalette::Highlight));
        item.highlightText = ToColor(palette.color(QPalette::HighlightedText));
        {
            // This scope destroys the DC before the picture is copied, so no DC is still open on
            // the image when it is read.
            CPaintDeviceDC dc(picture);
            dc.SelectObject(CFont(FontOf(widget)));
            dc.SetTextColor(ToColor(palette.color(QPalette::Text)));
            dc.SetBkColor(ToColor(palette.color(QPalette::Base)));
            RunHandler(HandlerPlace(typeid(box), "DrawItem").c_str(), [&] { box.DrawItem(dc, item); }, false);
        }
        painter.drawImage(QPoint(target.left, target.top), picture);
    }
    static int Measure(const COwnerDrawComboBox& box) { return box.MeasureItem(); }
};

namespace {

// The rows of the open list.
class RowDelegate : public QStyledItemDelegate {
public:
    // The combo is the delegate's QObject parent and so frees it. The box is held by reference and
    // must outlive any painting of the widget.
    RowDelegate(COwnerDrawComboBox& box, QComboBox& combo) : QStyledItemDelegate(&combo), m_box(box), m_combo(combo) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        OwnerDrawItem item;
        item.itemID = index.row();
        item.selected = (option.state & QStyle::State_Selected) != 0;
        const QRect r = option.rect;
        // The far edges are left plus width and top plus height, since QRect::right() is one less:
        // a row at 0 of width 120 needs 120 here, not 119.
        item.rect = CRect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
        COwnerDrawAccess::Draw(m_box, *painter, *m_combo.view(), item);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Only the height is the program's; the width still comes from Qt's measure of the row.
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(), COwnerDrawAccess::Measure(m_box));
    }

private:
    COwnerDrawComboBox& m_box;
    QComboBox& m_combo;
};

// The closed combo: its frame and arrow as the style draws them, the field by the program.
class OwnerDrawCombo : public QComboBox {
public:
    OwnerDrawCombo(COwnerDrawComboBox& box, QWidget* parent) : QComboBox(parent), m_box(box) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter painter(this);
        QStyleOptionComboBox option;
        initStyleOption(&option);
        // Emptying the text and icon leaves the style only the frame and arrow to draw, so nothing
        // of Qt's shows beside the program's field.
        option.currentText.clear();
        option.currentIcon = QIcon();
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
        OwnerDrawItem item;
        // With no row chosen this is -1, so a DrawItem override must be ready for it before it
        // looks up the row's object.
        item.itemID = currentIndex();
        item.comboEdit = true;
        item.selected = hasFocus();
        item.rect = CRect{field.left(), field.top(), field.left() + field.width(), field.top() + field.height()};
        COwnerDrawAccess::Draw(m_box, painter, *this, item);
    }

private:
    COwnerDrawComboBox& m_box;
};

QComboBox* Box(const CWnd& wnd) { return qobject_cast<QComboBox*>(wnd.GetWidget()); }

}  // namespace

bool COwnerDrawComboBox::Create(CWnd* parent, UINT id, const CRect& rect)
{
    auto* box = new OwnerDrawCombo(*this, parent ? parent->GetWidget() : nullptr);
    box->setProperty("ctrlId", id);
    box->setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
    // setItemDelegate takes no ownership; the delegate is freed through its parent, the combo.
    box->setItemDelegate(new RowDelegate(*this, *box));
    box->view()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Attach(box, true);
    box->show();
    return true;
}

void* COwnerDrawComboBox::GetItemObject(int row) const
{
    const QComboBox* box = Box(*this);
    if (!box || row < 0 || row >= box->count())
        return nullptr;
    // A row with no object yields an empty shared_ptr and so null. The raw pointer stays valid
    // only while the row, or another owner, keeps the object.
    return box->itemData(row, kObjectRole).value<Object>().get();
}

bool COwnerDrawComboBox::SetItemObject(int row, std::shared_ptr<void> object)
{
    QComboBox* box = Box(*this);
    if (!box || row < 0 || row >= box->count())
        return false;
    // Storing a new object drops the row's share of the earlier one. A shared_ptr<void> remembers
    // how its object was made, so the right destructor runs although the type is gone.
    box->setItemData(row, QVariant::fromValue(std::move(object)), kObjectRole);
    return true;
}

void COwnerDrawComboBox::SetSelectionHeight(int pixels)
{
    QComboBox* box = Box(*this);
    if (!box || pixels <= 0)
        return;
    QStyleOptionComboBox option;
    option.initFrom(box);
    const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
    // The frame around the field is added to the wanted height: a 26 pixel combo with a 20 pixel
    // field, asked for 30, becomes 30 + 26 - 20 = 36.
    box->setFixedHeight(pixels + box->height() - field.height());
}

// Without an override the rows show just the background colour.
void COwnerDrawComboBox::DrawItem(CDC&, const OwnerDrawItem&) {}

int COwnerDrawComboBox::MeasureItem() const { return 20; }
