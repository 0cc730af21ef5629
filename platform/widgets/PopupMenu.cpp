/*
 * Builds a Qt menu whose actions carry their command ids as a property, then runs it modally and
 * reads the id back from the chosen action.
 */
#include "platform/widgets/PopupMenu.h"

#include "platform/widgets/QtText.h"

#include <QAction>
#include <QMenu>
#include <QPoint>

namespace {

constexpr const char* kIdProperty = "ctrlId";

} // namespace

CPopupMenu::CPopupMenu() : m_menu(std::make_unique<QMenu>()) {}

CPopupMenu::~CPopupMenu() = default;

void CPopupMenu::AddItem(UINT id, const CString& text, bool enabled, int check)
{
    QAction* action = m_menu->addAction(ToQString(text));
    action->setProperty(kIdProperty, id);
    action->setEnabled(enabled);
    if (check >= 0) {
        action->setCheckable(true);
        action->setChecked(check == 1);
    }
}

void CPopupMenu::AddSeparator() { m_menu->addSeparator(); }

UINT CPopupMenu::Track(CWnd& owner, CPoint screenPoint)
{
    QWidget* widget = owner.GetWidget();
    // The flags are passed again because setParent without them would turn the popup into a plain
    // child widget.
    m_menu->setParent(widget, m_menu->windowFlags());
    const QAction* chosen = m_menu->exec(QPoint(screenPoint.x, screenPoint.y));
    // Unparenting leaves m_menu the sole owner, so a later end of the owner window does not delete
    // the menu too.
    m_menu->setParent(nullptr, m_menu->windowFlags());
    return chosen ? chosen->property(kIdProperty).toUInt() : 0;
}
