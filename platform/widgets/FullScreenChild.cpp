/*
 * Enter records a child widget's window flags, geometry and visible siblings in State, then turns
 * the widget into a frameless top-level window; Leave puts all of that back. The guarded child
 * pointer doubles as the on/off flag, so the mode ends by itself when the widget is destroyed.
 */
#include "platform/widgets/FullScreenChild.h"

#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <vector>

struct CFullScreenChild::State {
    QPointer<QWidget> child;
    Qt::WindowFlags flags;
    QRect childPlace;
    std::vector<QPointer<QWidget>> hidden;
};

CFullScreenChild::CFullScreenChild() : m_state(std::make_unique<State>()) {}

CFullScreenChild::~CFullScreenChild() = default;

bool CFullScreenChild::Enter(CWnd& child)
{
    QWidget* widget = child.GetWidget();
    QWidget* parent = widget ? widget->parentWidget() : nullptr;
    if (!parent || widget->isWindow() || IsOn())
        return false;
    State& s = *m_state;
    s.child = widget;
    s.flags = widget->windowFlags();
    s.childPlace = widget->geometry();
    s.hidden.clear();
    for (QWidget* sibling : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (sibling != widget && sibling->isVisible() && !sibling->isWindow()) {
            s.hidden.emplace_back(sibling);
            sibling->hide();
        }
    }
    // A window of the parent's: it stays over it, and the parent's modal run
    // does not block it.
    const QRect screen = widget->window()->screen()->geometry();
    // Qt hides a widget whose window flags change, so show has to follow. The screen was read
    // beforehand, while window() still meant the window that holds the child.
    widget->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    widget->setGeometry(screen);
    widget->show();
    widget->raise();
    widget->activateWindow();
    return true;
}

bool CFullScreenChild::Leave()
{
    if (!IsOn())
        return false;
    State& s = *m_state;
    QWidget* widget = s.child;
    widget->setWindowFlags(s.flags);
    widget->setGeometry(s.childPlace);
    widget->show();
    for (const QPointer<QWidget>& sibling : s.hidden) {
        // A sibling deleted in the meantime has become null here and is passed over.
        if (sibling)
            sibling->show();
    }
    s.hidden.clear();
    widget->window()->activateWindow();
    s.child = nullptr;
    return true;
}

bool CFullScreenChild::IsOn() const { return !m_state->child.isNull(); }
