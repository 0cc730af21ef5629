/*
 * Answers whether Shift is held from the modifiers that input events carry, using one event filter
 * installed on the application object. Until such an event has been seen, and again after the
 * application is deactivated, Qt is queried instead. The cursor functions just convert between
 * QPoint and CPoint.
 */
#include "platform/widgets/KeyState.h"

#include "platform/gui/CRect.h"

#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>

namespace {

// The keys held as the last input event gave them. A Shift key's own press
// or release may or may not count itself among the keys held, whichever the
// window system does; the key decides.
class CKeysHeld : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            const auto* key = static_cast<const QKeyEvent*>(event);
            Qt::KeyboardModifiers held = key->modifiers();
            if (key->key() == Qt::Key_Shift)
                held.setFlag(Qt::ShiftModifier, event->type() == QEvent::KeyPress);
            Take(held);
            break;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel: Take(static_cast<const QInputEvent*>(event)->modifiers()); break;
        // Keys can go up or down while another application gets the input, so the remembered state
        // no longer counts.
        case QEvent::ApplicationDeactivate: m_known = false; break;
        default: break;
        }
        // False lets the event go on to its receiver; the filter just watches.
        return false;
    }

    bool ShiftDown() const
    {
        const Qt::KeyboardModifiers held = m_known ? m_held : QGuiApplication::queryKeyboardModifiers();
        return held.testFlag(Qt::ShiftModifier);
    }

private:
    void Take(Qt::KeyboardModifiers held)
    {
        m_held = held;
        m_known = true;
    }

    Qt::KeyboardModifiers m_held;
    bool m_known = false;
};

// The application object owns the filter as its parent. The pointer turns null when the filter is
// destroyed with it, so later calls do not reach a dead object.
QPointer<CKeysHeld> g_keysHeld;

}  // namespace

void FollowKeysHeld()
{
    QCoreApplication* application = QCoreApplication::instance();
    if (g_keysHeld || !application)
        return;
    g_keysHeld = new CKeysHeld;
    g_keysHeld->setParent(application);
    application->installEventFilter(g_keysHeld);
}

bool IsShiftKeyDown()
{
    // Installs the filter on first use if nobody has; without an application there is still none,
    // hence the fallback below.
    FollowKeysHeld();
    return g_keysHeld ? g_keysHeld->ShiftDown()
                      : QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
}

CPoint GetCursorScreenPos()
{
    const QPoint point = QCursor::pos();
    return CPoint{point.x(), point.y()};
}

void SetCursorScreenPos(const CPoint& point) { QCursor::setPos(point.x, point.y); }
