/*
 * Lays a menu bar over a window whose controls have fixed places and ties it to a command target.
 * AttachMenuBar shifts the controls, grows the window and connects the menus: a menu about to show
 * refreshes its items through OnUpdateCmdUI, and a triggered item goes to OnCmdMsg. The target and
 * the recent-file list are captured by address, so both must outlive the bar.
 */
#include "platform/widgets/WindowMenuBar.h"

#include "platform/widgets/CommandActions.h"
#include "platform/widgets/QtText.h"
#include "platform/widgets/RecentFileList.h"
#include "platform/widgets/Wnd.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>

namespace {

// Keeps the bar as wide as its window.
class CBarWidthKeeper : public QObject {
public:
    // The bar is the parent, so Qt deletes the filter together with the bar it refers to.
    explicit CBarWidthKeeper(QMenuBar& bar) : QObject(&bar), m_bar(bar) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            m_bar.setGeometry(0, 0, static_cast<QWidget*>(watched)->width(), m_bar.height());
        return false;
    }

private:
    QMenuBar& m_bar;
};

void UpdateItem(QAction& action, CCmdTarget& target)
{
    CCmdUI ui(ActionCommandId(&action));
    if (!target.OnUpdateCmdUI(ui))
        return;
    action.setEnabled(ui.m_enabled);
    // A value below 0 means there is no check state to show and leaves the item as it is; 1 checks
    // it, and 0 or another positive value clears it.
    if (ui.m_check >= 0) {
        action.setCheckable(true);
        action.setChecked(ui.m_check == 1);
    }
    if (!ui.m_text.IsEmpty())
        action.setText(ToQString(ui.m_text));
}

// An item that opens a sub-menu shows the state of the sub-menu's first item.
void UpdateSubMenuItem(QAction& item, CCmdTarget& target)
{
    const QList<QAction*> inner = item.menu()->actions();
    // An empty sub-menu gives id 0, which skips the query.
    CCmdUI ui(inner.isEmpty() ? 0 : ActionCommandId(inner.front()));
    if (ui.m_nID != 0 && target.OnUpdateCmdUI(ui))
        item.setEnabled(ui.m_enabled);
}

}  // namespace

int AttachMenuBar(CWnd& window, UINT menuId, CCmdTarget& target, const CRecentFileList* recent)
{
    QWidget* widget = window.GetWidget();
    QMenuBar* bar = widget ? LoadMenuBar(menuId) : nullptr;
    if (!bar)
        return 0;
    // Taken before the bar becomes a child, or the bar would be moved down along with the
    // controls.
    const QList<QWidget*> controls = widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    bar->setParent(widget);
    bar->setNativeMenuBar(false);
    const int height = bar->sizeHint().height();
    for (QWidget* control : controls)
        control->move(control->x(), control->y() + height);
    const QSize grown(widget->width(), widget->height() + height);
    // A dialog of fixed size keeps it fixed, at the new height.
    if (widget->minimumSize() == widget->maximumSize())
        widget->setFixedSize(grown);
    else
        widget->resize(grown);
    bar->setGeometry(0, 0, widget->width(), height);
    widget->installEventFilter(new CBarWidthKeeper(*bar));
    for (QMenu* menu : bar->findChildren<QMenu*>()) {
        QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, &target, recent] {
            // The recent files go in first, so that the loop below also updates their items.
            if (recent)
                recent->UpdateMenu(*menu);
            for (QAction* action : menu->actions()) {
                if (ActionCommandId(action) != 0)
                    UpdateItem(*action, target);
                else if (action->menu())
                    UpdateSubMenuItem(*action, target);
            }
        });
    }
    QObject::connect(bar, &QMenuBar::triggered, bar, [&target](QAction* action) {
        // Id 0 marks an item without a command, so nothing is sent.
        if (const UINT id = ActionCommandId(action))
            target.OnCmdMsg(id);
    });
    bar->show();
    return height;
}

bool ShowMenuBarItem(CWnd& window, UINT id, bool show)
{
    QWidget* widget = window.GetWidget();
    QMenuBar* bar = widget ? widget->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (!bar)
        return false;
    for (QAction* action : bar->actions()) {
        if (ActionCommandId(action) == id) {
            action->setVisible(show);
            return true;
        }
    }
    return false;
}
