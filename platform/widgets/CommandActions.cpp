/*
 * Lifts menu bars and toolbar actions out of forms loaded only for that purpose. Each form is
 * destroyed when its load function returns, so whatever is to be kept must be given another parent
 * first.
 */
#include "platform/widgets/CommandActions.h"

#include "platform/widgets/FormResource.h"

#include <QAction>
#include <QMainWindow>
#include <QMenuBar>
#include <QToolBar>

#include <memory>

QMenuBar* LoadMenuBar(UINT id)
{
    std::unique_ptr<QWidget> form(LoadFormResource(FormKind::menu, id, nullptr));
    auto* window = qobject_cast<QMainWindow*>(form.get());
    QMenuBar* bar = window ? window->findChild<QMenuBar*>() : nullptr;
    if (!bar)
        return nullptr;
    // Takes the bar out of the form, which would otherwise delete it. The caller owns the bar from
    // here on.
    bar->setParent(nullptr);
    // The form owns the actions; they go with the bar.
    for (QAction* action : window->findChildren<QAction*>(Qt::FindDirectChildrenOnly))
        action->setParent(bar);
    return bar;
}

bool LoadToolBarActions(UINT id, QWidget& toolBar)
{
    std::unique_ptr<QWidget> form(LoadFormResource(FormKind::toolbar, id, nullptr));
    QToolBar* source = form ? form->findChild<QToolBar*>() : nullptr;
    if (!source)
        return false;
    for (QAction* action : source->actions()) {
        // Adding an action to a widget does not pass ownership, so the new parent is what keeps it
        // alive after the form.
        action->setParent(&toolBar);
        toolBar.addAction(action);
    }
    return true;
}

// An action without the property gives 0 as well, as the invalid variant converts to it.
UINT ActionCommandId(const QAction* action) { return action ? action->property("ctrlId").toUInt() : 0; }
