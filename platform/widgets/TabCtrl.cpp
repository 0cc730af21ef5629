/*
 * Wraps a QTabBar whose tabs each carry a text and an integer of the caller's. Qt emits
 * currentChanged for changes made in code as well as by the user, so the methods that can move the
 * selection raise m_settingSelection around their Qt call, and the connected lambda then skips
 * OnSelChange. Without a bar the queries return 0, -1 or an empty result.
 */
#include "platform/widgets/TabCtrl.h"

#include "platform/widgets/HandlerGuard.h"
#include "platform/widgets/QtText.h"

#include <QTabBar>

#include <algorithm>

namespace {

QTabBar* Bar(const CWnd& wnd) { return qobject_cast<QTabBar*>(wnd.GetWidget()); }

// False for a null bar too, so one test guards both the pointer and the index.
bool InRange(const QTabBar* bar, int index) { return bar && index >= 0 && index < bar->count(); }

}  // namespace

bool CTabCtrl::Create(CWnd* parent, UINT id, bool tabsAtBottom)
{
    auto* bar = new QTabBar(parent ? parent->GetWidget() : nullptr);
    bar->setProperty("ctrlId", id);
    bar->setShape(tabsAtBottom ? QTabBar::RoundedSouth : QTabBar::RoundedNorth);
    bar->setFocusPolicy(Qt::NoFocus);
    bar->setDrawBase(false);
    bar->setExpanding(false);
    bar->setElideMode(Qt::ElideRight);
    Attach(bar, true);
    QObject::connect(bar, &QTabBar::currentChanged, bar, [this] {
        // The signal arrives while the Qt call that caused it is still running, so the flag is
        // still up when it is read here.
        if (!m_settingSelection)
            RunHandler(HandlerPlace(typeid(*this), "OnSelChange").c_str(), [this] { OnSelChange(); }, false);
    });
    return true;
}

int CTabCtrl::GetItemCount() const
{
    const QTabBar* bar = Bar(*this);
    return bar ? bar->count() : 0;
}

int CTabCtrl::InsertItem(int index, const char* text, intptr_t param)
{
    QTabBar* bar = Bar(*this);
    if (!bar)
        return -1;
    // The first tab inserted into an empty bar becomes current, which Qt signals.
    m_settingSelection = true;
    // Out-of-range positions are moved to the nearest end: with three tabs, -1 inserts at 0 and 10
    // at 3.
    const int at = bar->insertTab(std::clamp(index, 0, bar->count()), ToQString(text));
    m_settingSelection = false;
    bar->setTabData(at, QVariant::fromValue<qintptr>(param));
    return at;
}

bool CTabCtrl::DeleteItem(int index)
{
    QTabBar* bar = Bar(*this);
    if (!InRange(bar, index))
        return false;
    // Removing the current tab makes Qt select another one, which is not the user's doing.
    m_settingSelection = true;
    bar->removeTab(index);
    m_settingSelection = false;
    return true;
}

void CTabCtrl::DeleteAllItems()
{
    while (GetItemCount() > 0)
        DeleteItem(GetItemCount() - 1);
}

CString CTabCtrl::GetItemText(int index) const
{
    const QTabBar* bar = Bar(*this);
    return InRange(bar, index) ? ToCString(bar->tabText(index)) : CString();
}

bool CTabCtrl::SetItemText(int index, const char* text)
{
    QTabBar* bar = Bar(*this);
    if (!InRange(bar, index))
        return false;
    bar->setTabText(index, ToQString(text));
    return true;
}

intptr_t CTabCtrl::GetItemParam(int index) const
{
    const QTabBar* bar = Bar(*this);
    return InRange(bar, index) ? intptr_t(bar->tabData(index).value<qintptr>()) : 0;
}

int CTabCtrl::GetCurSel() const
{
    const QTabBar* bar = Bar(*this);
    return bar ? bar->currentIndex() : -1;
}

int CTabCtrl::SetCurSel(int index)
{
    QTabBar* bar = Bar(*this);
    if (!InRange(bar, index))
        return -1;
    // Read before the change, because the caller gets the old selection back; -1 also stands for a
    // refused index.
    const int previous = bar->currentIndex();
    m_settingSelection = true;
    bar->setCurrentIndex(index);
    m_settingSelection = false;
    return previous;
}

int CTabCtrl::HitTest(CPoint point) const
{
    const QTabBar* bar = Bar(*this);
    return bar ? bar->tabAt(QPoint(point.x, point.y)) : -1;
}

CRect CTabCtrl::GetItemRect(int index) const
{
    const QTabBar* bar = Bar(*this);
    if (!InRange(bar, index))
        return CRect{};
    const QRect r = bar->tabRect(index);
    // QRect::right() is one less than left plus width, so the edges are computed from the size: a
    // tab at 10 with width 50 ends at 60, not 59.
    return CRect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

void CTabCtrl::OnSelChange() {}
