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
    bool topFrameless = false;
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
    s.topFrameless = s.top->windowFlags().testFlag(Qt::FramelessWindowHint);
    s.hidden.clear();
    if (QWidget* parent = widget->parentWidget()) {
        for (QWidget* sibling : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (sibling != widget && sibling->isVisible() && !sibling->isWindow()) {
                s.hidden.emplace_back(sibling);
                sibling->hide();
            }
        }
    }
    // A new frame hides the window: it is shown again, modal as it was.
    const QRect screen = s.top->screen()->geometry();
    const bool shown = s.top->isVisible();
    s.top->setWindowFlag(Qt::FramelessWindowHint, true);
    s.top->setGeometry(screen);
    s.top->setVisible(shown);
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
    if (s.top) {
        const bool shown = s.top->isVisible();
        s.top->setWindowFlag(Qt::FramelessWindowHint, s.topFrameless);
        s.top->setGeometry(s.topPlace);
        s.top->setVisible(shown);
    }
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
