#include "platform/widgets/FullScreenChild.h"

#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <vector>

struct CFullScreenChild::State {
    QPointer<QWidget> child;
    QPointer<QWidget> top;
    QRect childPlace;
    QRect topPlace;
    std::vector<QPointer<QWidget>> hidden;
};

CFullScreenChild::CFullScreenChild() : m_state(std::make_unique<State>()) {}

CFullScreenChild::~CFullScreenChild() = default;

bool CFullScreenChild::Enter(CWnd& child)
{
    QWidget* widget = child.GetWidget();
    if (!widget || IsOn())
        return false;
    State& s = *m_state;
    s.child = widget;
    s.top = widget->window();
    s.childPlace = widget->geometry();
    s.topPlace = s.top->geometry();
    s.hidden.clear();
    if (QWidget* parent = widget->parentWidget()) {
        for (QWidget* sibling : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (sibling != widget && sibling->isVisible() && !sibling->isWindow()) {
                s.hidden.emplace_back(sibling);
                sibling->hide();
            }
        }
    }
    // Neither the frame nor the window state changes: either hides the window
    // for a moment, which ends a modal dialog's run.
    const QRect screen = s.top->screen()->geometry();
    s.top->setGeometry(screen);
    if (QWidget* parent = widget->parentWidget(); parent && !widget->isWindow())
        widget->setGeometry(QRect(parent->mapFrom(s.top, QPoint(0, 0)), screen.size()));
    widget->raise();
    return true;
}

bool CFullScreenChild::Leave()
{
    if (!IsOn())
        return false;
    State& s = *m_state;
    if (s.top)
        s.top->setGeometry(s.topPlace);
    if (!s.child->isWindow())
        s.child->setGeometry(s.childPlace);
    for (const QPointer<QWidget>& sibling : s.hidden) {
        if (sibling)
            sibling->show();
    }
    s.hidden.clear();
    s.child = nullptr;
    return true;
}

bool CFullScreenChild::IsOn() const { return !m_state->child.isNull(); }
