/*
 * Builds toolbars from the actions loaded for an id and ties their buttons to commands. Create
 * puts the bar into the frame's main window and registers it with the frame as a command source,
 * while CreateIn places an immovable bar inside another window and sends its commands straight to
 * a target. Later calls find buttons by the command id of their action, not by position.
 */
#include "platform/widgets/ToolBar.h"

#include "platform/widgets/CommandActions.h"
#include "platform/widgets/MDIFrameWnd.h"

#include <QAction>
#include <QMainWindow>
#include <QToolBar>

namespace {

QToolBar* Bar(const CWnd& wnd) { return qobject_cast<QToolBar*>(wnd.GetWidget()); }

QAction* FindAction(const QToolBar* bar, UINT id)
{
    for (QAction* action : bar->actions()) {
        if (ActionCommandId(action) == id)
            return action;
    }
    return nullptr;
}

}  // namespace

bool CToolBar::Create(CMDIFrameWnd& frame, UINT id)
{
    auto* window = qobject_cast<QMainWindow*>(frame.GetWidget());
    if (!window)
        return false;
    auto* bar = new QToolBar(window);
    // QMainWindow saves and restores toolbar positions by object name, so the name is derived from
    // the id: 128 gives Bar128.
    bar->setObjectName(QStringLiteral("Bar%1").arg(id));
    bar->setProperty("ctrlId", id);
    // Loading comes before Attach, so after a failure the bar can be deleted and this object has
    // taken on nothing.
    if (!LoadToolBarActions(id, *bar)) {
        delete bar;
        return false;
    }
    m_id = id;
    Attach(bar, true);
    window->addToolBar(Qt::TopToolBarArea, bar);
    frame.AddCommandSource(*bar);
    return true;
}

bool CToolBar::CreateIn(CWnd& host, UINT id, CCmdTarget& target)
{
    QWidget* parent = host.GetWidget();
    if (!parent)
        return false;
    auto* bar = new QToolBar(parent);
    bar->setProperty("ctrlId", id);
    bar->setMovable(false);
    bar->setIconSize(QSize(16, 16));
    if (!LoadToolBarActions(id, *bar)) {
        delete bar;
        return false;
    }
    m_id = id;
    Attach(bar, true);
    // The target is captured by reference and has to outlive the bar.
    QObject::connect(bar, &QToolBar::actionTriggered, bar, [&target](QAction* action) {
        if (const UINT command = ActionCommandId(action))
            target.OnCmdMsg(command);
    });
    bar->adjustSize();
    bar->show();
    return true;
}

void CToolBar::UpdateButtons(CCmdTarget& target)
{
    QToolBar* bar = Bar(*this);
    if (!bar)
        return;
    for (QAction* action : bar->actions()) {
        CCmdUI ui(ActionCommandId(action));
        // A button without a command, or one the target does not answer for, keeps its present
        // state.
        if (ui.m_nID == 0 || !target.OnUpdateCmdUI(ui))
            continue;
        action->setEnabled(ui.m_enabled);
        // A negative m_check leaves checking alone; 1 checks the button, and other values from 0
        // up uncheck it.
        if (ui.m_check >= 0) {
            action->setCheckable(true);
            action->setChecked(ui.m_check == 1);
        }
    }
}

bool CToolBar::ReplaceButton(UINT buttonId, CWnd& control, int width)
{
    QToolBar* bar = Bar(*this);
    QAction* button = bar ? FindAction(bar, buttonId) : nullptr;
    QWidget* widget = control.GetWidget();
    if (!button || !widget)
        return false;
    widget->setFixedWidth(width);
    // The control takes over the button's id, which lets GetItemRect find it under the id callers
    // already use.
    widget->setProperty("ctrlId", buttonId);
    // The control goes in just before the button, which is hidden but stays in the bar's action
    // list.
    bar->insertWidget(button, widget);
    button->setVisible(false);
    return true;
}

CRect CToolBar::GetItemRect(UINT buttonId) const
{
    const QToolBar* bar = Bar(*this);
    if (!bar)
        return CRect{};
    for (QAction* action : bar->actions()) {
        // Hidden actions are passed over, so after ReplaceButton the id leads to the control and
        // not to the button it covers for.
        const QWidget* widget = action->isVisible() ? bar->widgetForAction(action) : nullptr;
        if (widget && (ActionCommandId(action) == buttonId || WidgetControlId(widget) == buttonId)) {
            const QRect r = widget->geometry();
            return CRect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
        }
    }
    return CRect{};
}

int CToolBar::GetButtonCount() const
{
    const QToolBar* bar = Bar(*this);
    // Counts all actions, hidden ones included, so ReplaceButton raises the number by one.
    return bar ? int(bar->actions().size()) : 0;
}

bool CToolBar::IsFloating() const
{
    const QToolBar* bar = Bar(*this);
    return bar && bar->isFloating();
}

DockSide CToolBar::GetDockSide() const
{
    const QToolBar* bar = Bar(*this);
    const auto* window = bar ? qobject_cast<QMainWindow*>(bar->parentWidget()) : nullptr;
    // A bar whose parent is not a main window is reported as docked at the top.
    switch (window ? window->toolBarArea(const_cast<QToolBar*>(bar)) : Qt::TopToolBarArea) {
    case Qt::BottomToolBarArea: return DockSide::bottom;
    case Qt::LeftToolBarArea: return DockSide::left;
    case Qt::RightToolBarArea: return DockSide::right;
    default: return DockSide::top;
    }
}
