/*
 * Maps index-based combo box calls onto a QComboBox. Box looks the widget up at each call, so
 * without a combo box attached the setters do nothing and the other calls answer with their
 * failure value. Attach wires the user's choice to OnSelEndOk and then to the owner's handler.
 * Each row can hold two values under separate roles, the caller's data and a picture index, so
 * that setting one leaves the other alone.
 */
#include "platform/widgets/ComboBox.h"

#include "platform/widgets/HandlerGuard.h"
#include "platform/widgets/ImageList.h"
#include "platform/widgets/QtText.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QIcon>
#include <QPixmap>

#include <algorithm>

namespace {

QComboBox* Box(const CWnd& wnd) { return qobject_cast<QComboBox*>(wnd.GetWidget()); }

// Covers a null box too, so callers need no test of their own.
bool InRange(const QComboBox* box, int index) { return box && index >= 0 && index < box->count(); }

// Where a row keeps the index of its picture.
constexpr int kImageRole = Qt::UserRole + 1;

}  // namespace

CComboBox::CComboBox() : m_signals(std::make_unique<QObject>()) {}

CComboBox::~CComboBox() = default;

void CComboBox::Attach(QWidget* widget, bool owns)
{
    // Replacing the context object cuts the connection to a box attached before.
    m_signals = std::make_unique<QObject>();
    CWnd::Attach(widget, owns);
    if (auto* box = qobject_cast<QComboBox*>(widget)) {
        // Qt sends activated only for a choice by the user, so SetCurSel and SelectString do not
        // call the handlers.
        QObject::connect(box, &QComboBox::activated, m_signals.get(), [this] {
            RunHandler(HandlerPlace(typeid(*this), "OnSelEndOk").c_str(), [this] {
                OnSelEndOk();
                // Read at the moment of the choice, so the handler may be set before or after
                // Attach.
                if (m_chosen)
                    m_chosen();
            }, false);
        });
    }
}

void CComboBox::OnSelEndOk() {}

bool CComboBox::Create(CWnd* parent, UINT id, const CRect& rect)
{
    auto* box = new QComboBox(parent ? parent->GetWidget() : nullptr);
    box->setProperty("ctrlId", id);
    box->setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
    box->view()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Attach(box, true);
    box->show();
    return true;
}

int CComboBox::AddString(const char* text)
{
    QComboBox* box = Box(*this);
    if (!box)
        return CB_ERR;
    box->addItem(ToQString(text));
    return box->count() - 1;
}

int CComboBox::InsertString(int index, const char* text)
{
    QComboBox* box = Box(*this);
    // An index equal to the count appends, as a negative one does: with 3 rows, both 3 and -1 give
    // row 3, while 4 is refused.
    if (!box || index > box->count())
        return CB_ERR;
    const int at = index < 0 ? box->count() : index;
    box->insertItem(at, ToQString(text));
    return at;
}

int CComboBox::DeleteString(int index)
{
    QComboBox* box = Box(*this);
    if (!InRange(box, index))
        return CB_ERR;
    box->removeItem(index);
    // The result is the number of rows left, not an index: deleting one of 3 gives 2.
    return box->count();
}

void CComboBox::ResetContent()
{
    if (QComboBox* box = Box(*this))
        box->clear();
}

int CComboBox::GetCount() const
{
    const QComboBox* box = Box(*this);
    return box ? box->count() : CB_ERR;
}

int CComboBox::GetCurSel() const
{
    const QComboBox* box = Box(*this);
    return box && box->currentIndex() >= 0 ? box->currentIndex() : CB_ERR;
}

int CComboBox::SetCurSel(int index)
{
    QComboBox* box = Box(*this);
    if (!box)
        return CB_ERR;
    box->setCurrentIndex(InRange(box, index) ? index : -1);
    return InRange(box, index) ? index : CB_ERR;
}

CString CComboBox::GetLBText(int index) const
{
    const QComboBox* box = Box(*this);
    return InRange(box, index) ? ToCString(box->itemText(index)) : CString();
}

int CComboBox::FindStringExact(int startAfter, const char* text) const
{
    const QComboBox* box = Box(*this);
    if (!box)
        return CB_ERR;
    const QString wanted = ToQString(text);
    // The search begins one row after startAfter and does not wrap: -1 starts at row 0, 2 at row
    // 3. The max keeps values below -1 from giving a negative row.
    for (int i = std::max(startAfter + 1, 0); i < box->count(); ++i) {
        if (box->itemText(i).compare(wanted, Qt::CaseInsensitive) == 0)
            return i;
    }
    return CB_ERR;
}

int CComboBox::SelectString(int startAfter, const char* text)
{
    QComboBox* box = Box(*this);
    if (!box)
        return CB_ERR;
    const QString prefix = ToQString(text);
    for (int i = std::max(startAfter + 1, 0); i < box->count(); ++i) {
        // A beginning is enough here, in either case: "re" selects "Red", which FindStringExact
        // would pass over.
        if (box->itemText(i).startsWith(prefix, Qt::CaseInsensitive)) {
            box->setCurrentIndex(i);
            return i;
        }
    }
    return CB_ERR;
}

void CComboBox::SetImageList(const CImageList* images)
{
    // Only the pointer is kept. Rows given a picture earlier keep that icon until SetItemImage is
    // called for them again.
    m_images = images;
    if (QComboBox* box = Box(*this); box && images) {
        const CSize size = images->GetImageSize();
        box->setIconSize(QSize(size.cx, size.cy));
    }
}

bool CComboBox::SetItemImage(int index, int image)
{
    QComboBox* box = Box(*this);
    if (!InRange(box, index))
        return false;
    // A negative image, a missing list or a null pixmap from the list all end the same way: the
    // icon is cleared and -1 is stored, so GetItemImage reports only pictures really shown.
    const QPixmap picture = m_images && image >= 0 ? m_images->GetPixmap(image) : QPixmap();
    box->setItemIcon(index, picture.isNull() ? QIcon() : QIcon(picture));
    box->setItemData(index, picture.isNull() ? -1 : image, kImageRole);
    return true;
}

int CComboBox::GetItemImage(int index) const
{
    const QComboBox* box = Box(*this);
    if (!InRange(box, index))
        return -1;
    // A row never given a picture has nothing under this role, and the invalid variant becomes -1.
    const QVariant image = box->itemData(index, kImageRole);
    return image.isValid() ? image.toInt() : -1;
}

int CComboBox::SetItemData(int index, intptr_t data)
{
    QComboBox* box = Box(*this);
    if (!InRange(box, index))
        return CB_ERR;
    // Stored under Qt's default role as a pointer-sized integer; GetItemData has to read the same
    // type back.
    box->setItemData(index, QVariant::fromValue<qintptr>(data));
    return 0;
}

intptr_t CComboBox::GetItemData(int index) const
{
    const QComboBox* box = Box(*this);
    // A row without data gives 0. A stored -1 looks the same as the CB_ERR for a row outside the
    // list.
    return InRange(box, index) ? intptr_t(box->itemData(index).value<qintptr>()) : intptr_t(CB_ERR);
}

void CComboBox::SetDroppedWidth(int width)
{
    // A lower bound, so the list may still open wider; GetDroppedWidth gives this bound and not
    // the width on screen.
    if (QComboBox* box = Box(*this))
        box->view()->setMinimumWidth(width);
}

void CComboBox::SetDroppedHeight(int pixels)
{
    QComboBox* box = Box(*this);
    if (!box)
        return;
    // The frame of the open list, which styles may open over the screen's height.
    box->view()->parentWidget()->setMaximumHeight(std::max(1, pixels));
}

bool CComboBox::GetDroppedState() const
{
    const QComboBox* box = Box(*this);
    return box && box->view()->isVisible();
}

int CComboBox::GetDroppedWidth() const
{
    const QComboBox* box = Box(*this);
    return box ? box->view()->minimumWidth() : CB_ERR;
}
