/*
 * Brings F1 and question-mark clicks to the help handler of the nearest enclosing widget, lists a
 * window's controls with their screen rectangles, and shows a short text in a popup.
 * InstallHelpHandler hangs the handler under the window's widget and sees that one router filters
 * the application's events; the router climbs from the control concerned until it meets a handler.
 * No list of handlers or popups is kept: both are found again by object name, and a handler is
 * deleted with its widget.
 */
#include "platform/widgets/ContextHelp.h"

#include "platform/widgets/QtText.h"
#include "platform/widgets/Wnd.h"

#include <QApplication>
#include <QCursor>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QScreen>

#include <algorithm>

namespace {

// Lookups go by these names, and Popup casts on the strength of one, so no other object may carry
// them.
const char* const kHandlerName = "velmoraHelpHandler";
const char* const kPopupName = "velmoraTextPopup";
constexpr int kPopupWidth = 360;

struct CHelpHandler : QObject {
    explicit CHelpHandler(std::function<bool(HELPINFO&)> handler) : m_handler(std::move(handler))
    {
        setObjectName(kHandlerName);
    }

    std::function<bool(HELPINFO&)> m_handler;
};

// A widget's own handler is tried before its parent's. The climb ends at the window, so a dialog
// without a handler does not fall back on the window that opened it.
CHelpHandler* NearestHandler(QObject* receiver)
{
    for (auto* widget = qobject_cast<QWidget*>(receiver); widget; widget = widget->parentWidget()) {
        if (auto* handler = widget->findChild<CHelpHandler*>(kHandlerName, Qt::FindDirectChildrenOnly))
            return handler;
        if (widget->isWindow())
            return nullptr;
    }
    return nullptr;
}

// F1 asks about what lies under the pointer, when that is in the window
// of the control with the focus.
QObject* UnderPointer(QObject* receiver)
{
    auto* widget = qobject_cast<QWidget*>(receiver);
    QWidget* window = widget ? widget->window() : nullptr;
    // childAt gives null when the pointer is outside the window or over no child; the receiver
    // itself is then asked about.
    QWidget* pointed = window ? window->childAt(window->mapFromGlobal(QCursor::pos())) : nullptr;
    return pointed ? pointed : receiver;
}

bool IsHelpKey(const QEvent* event)
{
    const auto* key = static_cast<const QKeyEvent*>(event);
    // The keypad flag is ignored, but Shift, Ctrl or Alt with F1 is left to others.
    return key->key() == Qt::Key_F1 && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// One filter on the application hands F1 and question-mark clicks to the
// handler around the receiving control.
struct CHelpRouter : QObject {
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        const bool key = (type == QEvent::KeyPress || type == QEvent::ShortcutOverride) && IsHelpKey(event);
        // The filter sees the events of the whole application, so unrelated ones leave before any
        // widget is searched.
        if (!key && type != QEvent::WhatsThis && type != QEvent::QueryWhatsThis)
            return false;
        // A question-mark click already arrives at the control clicked; a key arrives at the focus
        // and has to be redirected to the pointer.
        CHelpHandler* handler = NearestHandler(key ? UnderPointer(watched) : watched);
        if (!handler)
            return false;
        // These two only ask beforehand. Accepting the override keeps a shortcut on F1 from taking
        // the key, which then comes as a KeyPress; accepting the query tells Qt that help exists
        // here. The handler runs on the event that follows.
        if (type == QEvent::ShortcutOverride || type == QEvent::QueryWhatsThis) {
            event->accept();
            return true;
        }
        HELPINFO info;
        const QPoint point =
            type == QEvent::WhatsThis ? static_cast<QHelpEvent*>(event)->globalPos() : QCursor::pos();
        info.MousePos = CPoint{point.x(), point.y()};
        handler->m_handler(info);
        // Ends the event here, so it does not travel on to the parent widgets and ask again.
        return true;
    }
};

void EnsureRouter()
{
    // The application owns the router and deletes it; the QPointer then turns null, and a later
    // application gets a new one.
    static QPointer<CHelpRouter> router;
    if (router || !qApp)
        return;
    router = new CHelpRouter;
    router->setParent(qApp);
    qApp->installEventFilter(router);
}

// A word-wrapped text under the pointer that goes at the next click or key.
struct CTextPopupLabel : QLabel {
    // With the popup flag, Qt sends clicks outside the label to it as well, so they close it too.
    explicit CTextPopupLabel(const QString& text) : QLabel(text, nullptr, Qt::Popup | Qt::FramelessWindowHint) {}

    void keyPressEvent(QKeyEvent*) override { close(); }
    void mousePressEvent(QMouseEvent*) override { close(); }
};

QLabel* Popup()
{
    // The popup has no parent, so it can be found only among the top-level widgets.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == kPopupName)
            return static_cast<QLabel*>(widget);
    }
    return nullptr;
}

// A child without an id only arranges others (a button box): its children
// stand in its place.
void AddChildControls(const QWidget& widget, std::vector<CChildControl>& controls)
{
    for (const QWidget* child : widget.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow())
            continue;
        const UINT id = WidgetControlId(child);
        if (id == 0) {
            AddChildControls(*child, controls);
            continue;
        }
        // A control with an id is listed but not entered, so its inner parts do not appear. One at
        // 100,200 on the screen, 80 wide and 24 high, gives 100,200 to 180,224.
        const QPoint topLeft = child->mapToGlobal(QPoint(0, 0));
        controls.push_back(
            {id, CRect{topLeft.x(), topLeft.y(), topLeft.x() + child->width(), topLeft.y() + child->height()}});
    }
}

}  // namespace

void InstallHelpHandler(CWnd& window, std::function<bool(HELPINFO&)> handler)
{
    QWidget* widget = window.GetWidget();
    if (!widget)
        return;
    EnsureRouter();
    // Each widget has one handler: the old one must go, or the search by name could still find it.
    delete widget->findChild<CHelpHandler*>(kHandlerName, Qt::FindDirectChildrenOnly);
    (new CHelpHandler(std::move(handler)))->setParent(widget);
}

void AddContextHelpButton(CWnd& window)
{
    QWidget* widget = window.GetWidget();
    if (!widget || !widget->isWindow() || HasContextHelpButton(window))
        return;
    // Read before the flag changes, because changing window flags hides a visible window. One that
    // was hidden stays hidden.
    const bool shown = widget->isVisible();
    widget->setWindowFlag(Qt::WindowContextHelpButtonHint, true);
    if (shown)
        widget->show();
}

bool HasContextHelpButton(const CWnd& window)
{
    const QWidget* widget = window.GetWidget();
    return widget && widget->windowFlags().testFlag(Qt::WindowContextHelpButtonHint);
}

std::vector<CChildControl> ChildControls(const CWnd& window)
{
    std::vector<CChildControl> controls;
    if (const QWidget* widget = window.GetWidget())
        AddChildControls(*widget, controls);
    return controls;
}

bool ShowTextPopup(const CString& text, CPoint screenPoint)
{
    // At most one popup exists, and an empty text serves to take down the one showing.
    delete Popup();
    if (text.IsEmpty())
        return false;
    auto* popup = new CTextPopupLabel(ToQString(text));
    popup->setObjectName(kPopupName);
    popup->setAttribute(Qt::WA_DeleteOnClose);
    popup->setWordWrap(true);
    popup->setTextFormat(Qt::PlainText);
    popup->setMargin(6);
    popup->setFrameStyle(QFrame::Box | QFrame::Plain);
    popup->setBackgroundRole(QPalette::ToolTipBase);
    popup->setForegroundRole(QPalette::ToolTipText);
    popup->setAutoFillBackground(true);
    // The width is fixed first, so that adjustSize finds the height the wrapped text needs.
    popup->setFixedWidth(kPopupWidth);
    popup->adjustSize();
    QPoint at(screenPoint.x, screenPoint.y);
    if (const QScreen* screen = QGuiApplication::screenAt(at)) {
        const QRect area = screen->availableGeometry();
        // Moves the popup back inside the screen: with a right edge of 1919 and a width of 360, x
        // 1800 becomes 1559. The outer max comes last, so a popup too large for the area keeps its
        // left and top edges visible.
        at.setX(std::max(area.left(), std::min(at.x(), area.right() - popup->width())));
        at.setY(std::max(area.top(), std::min(at.y(), area.bottom() - popup->height())));
    }
    popup->move(at);
    popup->show();
    return true;
}

CString ShownTextPopup()
{
    const QLabel* popup = Popup();
    // Closing deletes the popup only later, so one just closed may still be found; the visibility
    // test leaves it out.
    return popup && popup->isVisible() ? ToCString(popup->text()) : CString();
}
