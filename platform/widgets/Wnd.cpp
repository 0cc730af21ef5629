/*
 * Gives a CWnd object the events of a Qt widget as handlers and wraps the widget's operations.
 * Attach ties the two: it stores the object's address in a property of the widget, which FindWnd
 * reads back, and installs the router as event filter. The router translates an event, runs its
 * handler through Handle and, for events such as painting, keys and mouse buttons, withholds it
 * from the widget unless the handler called Default. Object and widget may die in either order, so
 * Link holds guarded pointers and the destroyed connection.
 */
#include "platform/widgets/Wnd.h"

#include "platform/gui/QtFont.h"
#include "platform/widgets/HandlerGuard.h"
#include "platform/widgets/QtText.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QTimerEvent>
#include <QVariant>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

#include <map>

namespace {

// How long painting a window just shown waits for the display to show it.
constexpr qint64 kExposeWaitMs = 1000;

const char* const kWndProperty = "velmoraWnd";
const char* const kIdProperty = "ctrlId";

// buttons() tells what is held after the event, so releasing the left button arrives without
// MK_LBUTTON, while pressing it carries the flag.
UINT MouseFlags(const QMouseEvent& event)
{
    UINT flags = 0;
    if (event.buttons() & Qt::LeftButton)
        flags |= MK_LBUTTON;
    if (event.buttons() & Qt::RightButton)
        flags |= MK_RBUTTON;
    if (event.buttons() & Qt::MiddleButton)
        flags |= MK_MBUTTON;
    if (event.modifiers() & Qt::ShiftModifier)
        flags |= MK_SHIFT;
    if (event.modifiers() & Qt::ControlModifier)
        flags |= MK_CONTROL;
    return flags;
}

CPoint ToPoint(const QPointF& point) { return CPoint{int32_t(point.x()), int32_t(point.y())}; }

// Letters and digits keep their code; the few named keys the program asks for.
// Fills the screen's work area first, as a window manager would: without one
// (a bare X server) the maximised state alone does not size the window.
void ShowMaximized(QWidget& widget)
{
    if (widget.isWindow()) {
        if (const QScreen* screen = widget.screen() ? widget.screen() : QGuiApplication::primaryScreen())
            widget.setGeometry(screen->availableGeometry());
    }
    widget.showMaximized();
}

// Returns 0 for a key without a code here; the router then tries OnTypedText. Qt's codes for
// letters and digits equal their upper-case ASCII, so the A key gives 0x41 with or without Shift,
// whereas F5 lies far above 0x7F and gives 0.
UINT VirtualKey(int key)
{
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_PageUp: return 0x21;
    case Qt::Key_PageDown: return 0x22;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return 0x26;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return 0x28;
    case Qt::Key_Space: return 0x20;
    case Qt::Key_F1: return 0x70;
    case Qt::Key_Delete: return VK_DELETE;
    default: return key >= 0x20 && key < 0x7F ? UINT(key) : 0;
    }
}

}  // namespace

// Hands the widget's events to the object's handlers.
struct CWndRouter : QObject {
    explicit CWndRouter(CWnd& wnd) : m_wnd(wnd) {}

    bool eventFilter(QObject* watched, QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

    // Runs a handler; true when it did not leave the event to the widget.
    bool Handle(const char* method, const std::function<void()>& handler);

    CWnd& m_wnd;
    std::map<int, UINT> m_timerIds;   // Qt's timer id -> ours
    std::map<UINT, int> m_qtTimers;   // ours -> Qt's
};

// State shared by the object, its router and the destroyed callback. The operations act on widget;
// watched is kept apart because DestroyWindow clears widget at once, while the filter stays on the
// dying widget until it is gone.
struct CWnd::Link {
    QPointer<QWidget> widget;
    bool owns = false;
    bool passToDefault = false;
    CWndRouter router;
    QMetaObject::Connection destroyed;
    QPointer<QWidget> watched;  // the widget whose events come here
    QPointer<QWidget> mousePart;  // a part whose mouse events come here too
    mutable std::map<UINT, std::unique_ptr<CWnd>> items;

    explicit Link(CWnd& wnd) : router(wnd) {}
};

// Default() sets the flag while the handler runs. It is cleared before the call, so that a
// leftover value does not count, and again after it. A handler that does not call Default
// therefore consumes the event.
bool CWndRouter::Handle(const char* method, const std::function<void()>& handler)
{
    bool& passToDefault = m_wnd.m_link->passToDefault;
    passToDefault = false;
    const std::string place = HandlerPlace(typeid(m_wnd), method);
    RunHandler(place.c_str(), handler, false);
    const bool consumed = !passToDefault;
    passToDefault = false;
    return consumed;
}

namespace {

bool IsMouseEvent(const QEvent& event)
{
    switch (event.type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: return true;
    default: return false;
    }
}

}  // namespace

// Returning true keeps the event from the widget, false lets it through. Resize, move, leave and
// focus events return false whatever the handler did, since the widget needs them for its own
// state.
bool CWndRouter::eventFilter(QObject* watched, QEvent* event)
{
    const bool fromPart = watched == m_wnd.m_link->mousePart && IsMouseEvent(*event);
    if (watched != m_wnd.m_link->watched && !fromPart)
        return false;
    CWnd& w = m_wnd;
    switch (event->type()) {
    case QEvent::Paint:
        return Handle("OnPaint", [&] { w.OnPaint(); });
    case QEvent::Resize: {
        const QSize size = static_cast<QResizeEvent*>(event)->size();
        // After DestroyWindow the widget pointer is null while events may still arrive, hence the
        // tests; the kind is then SIZE_RESTORED.
        const QWidget* window = w.GetWidget();
        const UINT kind = window && window->isMaximized()   ? SIZE_MAXIMIZED
                          : window && window->isMinimized() ? SIZE_MINIMIZED
                                                            : SIZE_RESTORED;
        Handle("OnSize", [&] { w.OnSize(kind, size.width(), size.height()); });
        return false;
    }
    case QEvent::Move: {
        const QPoint pos = static_cast<QMoveEvent*>(event)->pos();
        Handle("OnMove", [&] { w.OnMove(pos.x(), pos.y()); });
        return false;
    }
    // Positions are relative to the widget that got the event, so moves from a part given to
    // RouteMouseOf come in the part's coordinates.
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        return Handle("OnMouseMove", [&] { w.OnMouseMove(MouseFlags(*mouse), ToPoint(mouse->position())); });
    }
    case QEvent::Leave:
        Handle("OnMouseLeave", [&] { w.OnMouseLeave(); });
        return false;
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const CPoint point = ToPoint(mouse->position());
        if (mouse->button() == Qt::LeftButton)
            return Handle("OnLButtonDown", [&] { w.OnLButtonDown(MouseFlags(*mouse), point); });
        if (mouse->button() == Qt::RightButton)
            return Handle("OnRButtonDown", [&] { w.OnRButtonDown(MouseFlags(*mouse), point); });
        if (mouse->button() == Qt::MiddleButton)
            return Handle("OnMButtonDown", [&] { w.OnMButtonDown(MouseFlags(*mouse), point); });
        return false;
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const CPoint point = ToPoint(mouse->position());
        if (mouse->button() == Qt::LeftButton)
            return Handle("OnLButtonUp", [&] { w.OnLButtonUp(MouseFlags(*mouse), point); });
        if (mouse->button() == Qt::RightButton)
            return Handle("OnRButtonUp", [&] { w.OnRButtonUp(MouseFlags(*mouse), point); });
        if (mouse->button() == Qt::MiddleButton)
            return Handle("OnMButtonUp", [&] { w.OnMButtonUp(MouseFlags(*mouse), point); });
        return false;
    }
    case QEvent::MouseButtonDblClick: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const CPoint point = ToPoint(mouse->position());
        if (mouse->button() == Qt::LeftButton)
            return Handle("OnLButtonDblClk", [&] { w.OnLButtonDblClk(MouseFlags(*mouse), point); });
        if (mouse->button() == Qt::MiddleButton)
            return Handle("OnMButtonDblClk", [&] { w.OnMButtonDblClk(MouseFlags(*mouse), point); });
        return false;
    }
    // Unlike the mouse handlers, this one gets screen coordinates.
    case QEvent::ContextMenu: {
        const QPoint global = static_cast<QContextMenuEvent*>(event)->globalPos();
        return Handle("OnContextMenu", [&] { w.OnContextMenu(CPoint{global.x(), global.y()}); });
    }
    case QEvent::KeyPress: {
        auto* keyEvent = static_cast<QKeyEvent*>(event);
        // A key with a code goes to OnKeyDown alone: pressing A does not reach OnTypedText, even
        // if OnKeyDown calls Default. Typed text covers keys VirtualKey does not know, such as
        // accented letters; text starting with an unprintable character is left to the widget.
        const UINT key = VirtualKey(keyEvent->key());
        if (key != 0)
            return Handle("OnKeyDown", [&] { w.OnKeyDown(key); });
        const QString text = keyEvent->text();
        if (text.isEmpty() || !text.at(0).isPrint())
            return false;
        return Handle("OnTypedText", [&] { w.OnTypedText(ToCString(text)); });
    }
    case QEvent::Wheel: {
        auto* wheel = static_cast<QWheelEvent*>(event);
        UINT flags = 0;
        if (wheel->modifiers() & Qt::ShiftModifier)
            flags |= MK_SHIFT;
        if (wheel->modifiers() & Qt::ControlModifier)
            flags |= MK_CONTROL;
        // Qt counts 120 for one notch of a common wheel; a purely sideways turn gives 0 here.
        const int delta = wheel->angleDelta().y();
        const CPoint point = ToPoint(wheel->position());
        return Handle("OnMouseWheel", [&] { w.OnMouseWheelAt(flags, delta, point); });
    }
    case QEvent::FocusIn:
        Handle("OnSetFocus", [&] { w.OnSetFocus(); });
        return false;
    case QEvent::FocusOut:
        Handle("OnKillFocus", [&] { w.OnKillFocus(); });
        return false;
    case QEvent::Close: {
        const bool consumed = Handle("OnClose", [&] { w.OnClose(); });
        // Qt goes on to close the window as long as the event is accepted, even when a filter took
        // it, so a consumed close must also be ignored to keep the window open.
        if (consumed)
            event->ignore();
        return consumed;
    }
    default:
        return false;
    }
}

void CWndRouter::timerEvent(QTimerEvent* event)
{
    const auto it = m_timerIds.find(event->timerId());
    if (it != m_timerIds.end()) {
        // Copied first because the handler may call KillTimer, which erases this entry from the
        // map.
        const UINT id = it->second;
        Handle("OnTimer", [&] { m_wnd.OnTimer(id); });
    }
}

CWnd::CWnd() : m_link(std::make_unique<Link>(*this)) {}

CWnd::~CWnd()
{
    for (const auto& [qtId, id] : m_link->router.m_timerIds)
        m_link->router.killTimer(qtId);
    // Cut before the widget is deleted below; otherwise the deletion would run the destroyed
    // callback on an object already being destructed.
    QObject::disconnect(m_link->destroyed);
    if (m_link->watched)
        m_link->watched->removeEventFilter(&m_link->router);
    if (m_link->mousePart)
        m_link->mousePart->removeEventFilter(&m_link->router);
    if (m_link->widget) {
        m_link->widget->setProperty(kWndProperty, QVariant());
        if (m_link->owns)
            delete m_link->widget.data();
    }
}

// An earlier widget is let go first, and a null widget leaves the object detached. With owns true
// the destructor deletes the widget.
void CWnd::Attach(QWidget* widget, bool owns)
{
    Detach();
    if (!widget)
        return;
    m_link->widget = widget;
    m_link->owns = owns;
    widget->setProperty(kWndProperty, QVariant::fromValue<quintptr>(reinterpret_cast<quintptr>(this)));
    m_link->watched = widget;
    widget->installEventFilter(&m_link->router);
    // Runs when Qt deletes the widget, whether after DestroyWindow or with its parent. The objects
    // in items go first, then OnDestroy, and PostNcDestroy last, after which the callback touches
    // the object no more. The connection has no context object, so the destructor and Detach must
    // cut it by hand.
    m_link->destroyed = QObject::connect(widget, &QObject::destroyed, [this] {
        m_link->widget = nullptr;
        m_link->items.clear();
        RunHandler(HandlerPlace(typeid(*this), "OnDestroy").c_str(), [this] { OnDestroy(); }, false);
        PostNcDestroy();
    });
}

// Hands the widget back alive, and from here on the caller answers for it. No OnDestroy follows,
// as the connection is cut, and pointers to objects that GetDlgItem made here become invalid.
QWidget* CWnd::Detach()
{
    QWidget* widget = m_link->widget;
    QObject::disconnect(m_link->destroyed);
    if (m_link->watched)
        m_link->watched->removeEventFilter(&m_link->router);
    if (m_link->mousePart)
        m_link->mousePart->removeEventFilter(&m_link->router);
    if (widget)
        widget->setProperty(kWndProperty, QVariant());
    m_link->widget = nullptr;
    m_link->watched = nullptr;
    m_link->mousePart = nullptr;
    m_link->owns = false;
    m_link->items.clear();
    return widget;
}

// Both objects stay on the same widget. Qt asks the filter installed last first, so this object
// sees an event before the other one, which gets it only if it is let through; FindWnd now gives
// this object.
bool CWnd::SubclassWindow(CWnd& window)
{
    QWidget* widget = window.GetWidget();
    if (!widget)
        return false;
    Attach(widget, false);
    return true;
}

bool CWnd::CreateChild(CWnd* parent, UINT id, const CRect& rect, bool visible)
{
    auto* widget = new QWidget(parent ? parent->GetWidget() : nullptr);
    widget->setProperty(kIdProperty, id);
    widget->setMouseTracking(true);
    widget->setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
    // Attached before showing, since Qt holds back the resize and move events of a hidden widget
    // until it is shown; this way OnSize and OnMove hear them.
    Attach(widget, true);
    widget->setVisible(visible);
    return true;
}

bool CWnd::CreatePopup(CWnd* owner, const CRect& rect)
{
    // Qt::Window makes it a window of its own despite the parent, so the rectangle is in screen
    // coordinates; the owner's widget still deletes it along with itself.
    auto* widget = new QWidget(owner ? owner->GetWidget() : nullptr,
                               Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    widget->setMouseTracking(true);
    widget->setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
    Attach(widget, true);
    widget->show();
    return true;
}

bool CWnd::DestroyWindow()
{
    QWidget* widget = m_link->widget;
    if (!widget)
        return false;
    widget->hide();
    widget->setProperty(kWndProperty, QVariant());
    // Deletion waits for the event loop, so a handler running for this very widget can call
    // DestroyWindow. The destroyed connection is kept for the callbacks.
    widget->deleteLater();
    // The object hears OnDestroy and PostNcDestroy when the widget is gone.
    m_link->widget = nullptr;
    m_link->owns = false;
    return true;
}

QWidget* CWnd::GetWidget() const { return m_link->widget; }

bool CWnd::OwnsWindow() const { return m_link->owns; }

UINT CWnd::GetDlgCtrlID() const { return WidgetControlId(GetWidget()); }

void CWnd::SetDlgCtrlID(UINT id)
{
    if (QWidget* widget = GetWidget())
        widget->setProperty(kIdProperty, id);
}

QWidget* CWnd::FindControl(UINT id) const
{
    QWidget* widget = GetWidget();
    // Id 0 must not match, because WidgetControlId gives 0 for widgets without a number. The
    // search below covers nested children too.
    if (!widget || id == 0)
        return nullptr;
    for (QWidget* child : widget->findChildren<QWidget*>()) {
        if (WidgetControlId(child) == id)
            return child;
    }
    return nullptr;
}

CWnd* CWnd::GetDlgItem(UINT id) const
{
    QWidget* control = FindControl(id);
    if (!control)
        return nullptr;
    // An object already tied to the control is returned as it is, so repeated calls give the same
    // pointer. Otherwise one is made and kept in items; this window owns it, so callers must not
    // delete it.
    if (CWnd* existing = FindWnd(control))
        return existing;
    auto& item = m_link->items[id];
    item = std::make_unique<CWnd>();
    item->Attach(control, false);
    return item.get();
}

CWnd* CWnd::GetParent() const
{
    const QWidget* widget = GetWidget();
    for (QWidget* parent = widget ? widget->parentWidget() : nullptr; parent; parent = parent->parentWidget()) {
        if (CWnd* wnd = FindWnd(parent))
            return wnd;
    }
    return nullptr;
}

void CWnd::SetFont(const CFont& font)
{
    if (QWidget* widget = GetWidget())
        widget->setFont(ToQFont(font));
}

void CWnd::SetWindowText(const char* text)
{
    QWidget* widget = GetWidget();
    if (!widget)
        return;
    const QString qtext = ToQString(text);
    // A window uses its title; a label or button takes text and a group box title, found by
    // property name so that no widget class need be known.
    if (widget->isWindow())
        widget->setWindowTitle(qtext);
    else if (widget->metaObject()->indexOfProperty("text") >= 0)
        widget->setProperty("text", qtext);
    else if (widget->metaObject()->indexOfProperty("title") >= 0)
        widget->setProperty("title", qtext);
    else
        widget->setWindowTitle(qtext);
}

CString CWnd::GetWindowText() const
{
    const QWidget* widget = GetWidget();
    if (!widget)
        return CString();
    if (widget->isWindow())
        return ToCString(widget->windowTitle());
    if (widget->metaObject()->indexOfProperty("text") >= 0)
        return ToCString(widget->property("text").toString());
    if (widget->metaObject()->indexOfProperty("currentText") >= 0)
        return ToCString(widget->property("currentText").toString());
    if (widget->metaObject()->indexOfProperty("title") >= 0)
        return ToCString(widget->property("title").toString());
    return ToCString(widget->windowTitle());
}

bool CWnd::ShowWindow(int show)
{
    QWidget* widget = GetWidget();
    if (!widget)
        return false;
    const bool wasVisible = widget->isVisible();
    if (show == SW_HIDE)
        widget->hide();
    else if (show == SW_SHOWMAXIMIZED)
        ShowMaximized(*widget);
    else if (show == SW_SHOWNORMAL && widget->isWindow())
        widget->showNormal();
    else
        widget->show();
    return wasVisible;
}

bool CWnd::IsWindowVisible() const { return GetWidget() && GetWidget()->isVisible(); }

bool CWnd::EnableWindow(bool enable)
{
    QWidget* widget = GetWidget();
    if (!widget)
        return false;
    const bool wasDisabled = !widget->isEnabled();
    widget->setEnabled(enable);
    return wasDisabled;
}

bool CWnd::IsWindowEnabled() const { return GetWidget() && GetWidget()->isEnabled(); }

void CWnd::SetFocus()
{
    if (QWidget* widget = GetWidget())
        widget->setFocus();
}

bool CWnd::HasFocusWithin() const
{
    const QWidget* widget = GetWidget();
    const QWidget* focus = QApplication::focusWidget();
    return widget && focus && (focus == widget || widget->isAncestorOf(focus));
}

void CWnd::GetClientRect(CRect& rect) const
{
    const QWidget* widget = GetWidget();
    rect = widget ? CRect{0, 0, widget->width(), widget->height()} : CRect{};
}

void CWnd::GetWindowRect(CRect& rect) const
{
    const QWidget* widget = GetWidget();
    if (!widget) {
        rect = CRect{};
        return;
    }
    const QRect frame = widget->isWindow() ? widget->frameGeometry()
                                           : QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    // The right and bottom edges lie one past the last pixel, while QRect::right() is the last
    // pixel itself: left 10 and width 100 give 110 here, not 109.
    rect = CRect{frame.left(), frame.top(), frame.left() + frame.width(), frame.top() + frame.height()};
}

void CWnd::MoveWindow(const CRect& rect, bool repaint)
{
    QWidget* widget = GetWidget();
    if (!widget)
        return;
    QRect inside(rect.left, rect.top, rect.Width(), rect.Height());
    if (widget->isWindow()) {
        // The rectangle is the whole window; Qt places the inside of the frame.
        const QRect frame = widget->frameGeometry();
        const QRect client = widget->geometry();
        // Shrinks the rectangle by the frame. With 4 pixels at the sides and bottom and 30 at the
        // top, a rectangle of 200 by 200 at 0, 0 puts the inside at 4, 30 with a size of 192 by
        // 166.
        inside.adjust(client.left() - frame.left(), client.top() - frame.top(), client.right() - frame.right(),
                      client.bottom() - frame.bottom());
    }
    widget->setGeometry(inside);
    if (repaint)
        widget->update();
}

void CWnd::SetFixedHeight(int height)
{
    if (QWidget* widget = GetWidget())
        widget->setFixedHeight(height);
}

void CWnd::ClientToScreen(CPoint& point) const
{
    if (const QWidget* widget = GetWidget()) {
        const QPoint global = widget->mapToGlobal(QPoint(point.x, point.y));
        point = CPoint{global.x(), global.y()};
    }
}

void CWnd::ScreenToClient(CPoint& point) const
{
    if (const QWidget* widget = GetWidget()) {
        const QPoint local = widget->mapFromGlobal(QPoint(point.x, point.y));
        point = CPoint{local.x(), local.y()};
    }
}

void CWnd::CenterWindow(CWnd* alternate)
{
    QWidget* widget = GetWidget();
    if (!widget)
        return;
    const QWidget* over = alternate && alternate->GetWidget() ? alternate->GetWidget() : widget->parentWidget();
    QRect area;
    if (over)
        area = over->window()->frameGeometry();
    else if (const QScreen* screen = widget->screen() ? widget->screen() : QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    if (area.isEmpty())
        return;
    // Centres the frame and not the inside, because move() places a window by its frame.
    QRect frame = widget->frameGeometry();
    frame.moveCenter(area.center());
    widget->move(frame.topLeft());
}

void CWnd::SetTopMost(bool topMost)
{
    QWidget* widget = GetWidget();
    if (!widget || !widget->isWindow())
        return;
    // A shown window changes its flag in place: setting the widget's flag
    // would hide, recreate and show it with all its children.
    const Qt::WindowFlags flags = widget->windowFlags().setFlag(Qt::WindowStaysOnTopHint, topMost);
    if (QWindow* window = widget->windowHandle()) {
        widget->overrideWindowFlags(flags);
        window->setFlags(flags);
        return;
    }
    widget->setWindowFlags(flags);
}

void CWnd::BringWindowToTop()
{
    if (QWidget* widget = GetWidget())
        widget->window()->raise();
}

void CWnd::SetForegroundWindow()
{
    if (QWidget* widget = GetWidget()) {
        widget->window()->raise();
        widget->window()->activateWindow();
    }
}

void CWnd::SetCursorShape(CursorShape shape)
{
    QWidget* widget = GetWidget();
    if (!widget)
        return;
    // Indexed by the value of CursorShape, so the order must match the enum, and a shape added
    // there needs an entry here.
    static const Qt::CursorShape kShapes[] = {Qt::ArrowCursor, Qt::PointingHandCursor, Qt::WaitCursor,
                                                    Qt::SizeHorCursor, Qt::CrossCursor};
    widget->setCursor(kShapes[static_cast<int>(shape)]);
}

void CWnd::SetCursorBitmap(unsigned bitmapId, CPoint hotSpot)
{
    QWidget* widget = GetWidget();
    if (!widget)
        return;
    const QPixmap picture(QStringLiteral(":/bitmaps/%1.png").arg(bitmapId));
    if (picture.isNull())
        widget->setCursor(Qt::ArrowCursor);
    else
        widget->setCursor(QCursor(picture, hotSpot.x, hotSpot.y));
}

void CWnd::SetCapture()
{
    if (QWidget* widget = GetWidget())
        widget->grabMouse();
}

void CWnd::ReleaseCapture()
{
    // Only the window holding the mouse lets it go, so a late call does not end another window's
    // capture.
    if (HasCapture())
        GetWidget()->releaseMouse();
}

bool CWnd::HasCapture() const
{
    const QWidget* widget = GetWidget();
    return widget && QWidget::mouseGrabber() == widget;
}

void CWnd::SetTextColor(COLORREF color)
{
    QWidget* widget = GetWidget();
    if (!widget)
        return;
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, QColor(GetRValue(color), GetGValue(color), GetBValue(color)));
    widget->setPalette(palette);
}

void CWnd::Invalidate()
{
    if (QWidget* widget = GetWidget())
        widget->update();
}

void CWnd::UpdateWindow()
{
    QWidget* widget = GetWidget();
    if (!widget)
        return;
    // A window just shown is painted only once the display shows it.
    const QWindow* window = widget->window()->windowHandle();
    // Waits in short rounds, up to kExposeWaitMs in all, and then paints regardless. User input is
    // held back, but timers and paints run meanwhile, so other handlers can be called from here.
    if (widget->isVisible() && window && !window->isExposed()) {
        QElapsedTimer clock;
        clock.start();
        while (!window->isExposed() && clock.elapsed() < kExposeWaitMs)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers,
                                            10);
    }
    widget->repaint();
}

// Setting an id again restarts its timer. The two maps mirror each other: id 1 on Qt's timer 7
// gives m_qtTimers[1] = 7 and m_timerIds[7] = 1. Qt returns 0 when it cannot start a timer, and
// then neither map is filled.
void CWnd::SetTimer(UINT id, UINT milliseconds)
{
    KillTimer(id);
    const int qtId = m_link->router.startTimer(int(milliseconds));
    if (qtId == 0)
        return;
    m_link->router.m_qtTimers[id] = qtId;
    m_link->router.m_timerIds[qtId] = id;
}

void CWnd::KillTimer(UINT id)
{
    auto& router = m_link->router;
    const auto it = router.m_qtTimers.find(id);
    if (it == router.m_qtTimers.end())
        return;
    router.killTimer(it->second);
    // The iterator still supplies Qt's id here, so its own entry is erased last.
    router.m_timerIds.erase(it->second);
    router.m_qtTimers.erase(it);
}

// The base handlers call Default, so an event that no class overrides reaches the widget as usual.
void CWnd::OnPaint() { Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnTimer(UINT) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
// No Default is needed here or in the focus handlers, as the router passes these events on anyway.
void CWnd::OnMouseLeave() {}
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnMButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnContextMenu(CPoint) { Default(); }
void CWnd::OnKeyDown(UINT) { Default(); }
void CWnd::OnMouseWheel(int) { Default(); }
// Drops the flags and the position for classes that need only the turn; an override of this one
// sees all three.
void CWnd::OnMouseWheelAt(UINT, int delta, CPoint) { OnMouseWheel(delta); }
void CWnd::OnTypedText(const CString&) { Default(); }
void CWnd::OnSetFocus() {}
void CWnd::OnKillFocus() {}
void CWnd::OnClose() { Default(); }
void CWnd::OnDestroy() {}
void CWnd::PostNcDestroy() {}
// Has effect only while Handle runs a handler, since Handle clears the flag before and after.
void CWnd::Default() { m_link->passToDefault = true; }

// Holds one part at a time: a new one replaces the old, and null ends the routing.
void CWnd::RouteMouseOf(QWidget* part)
{
    if (m_link->mousePart)
        m_link->mousePart->removeEventFilter(&m_link->router);
    m_link->mousePart = part;
    if (part)
        part->installEventFilter(&m_link->router);
}

CWnd* FindWnd(const QWidget* widget)
{
    if (!widget)
        return nullptr;
    // The address is stored as a number. The destructor, Detach and DestroyWindow clear the
    // property, so that a widget does not lead to an object that has gone.
    const QVariant value = widget->property(kWndProperty);
    return value.isValid() ? reinterpret_cast<CWnd*>(value.value<quintptr>()) : nullptr;
}

UINT WidgetControlId(const QWidget* widget)
{
    return widget ? widget->property(kIdProperty).toUInt() : 0;
}

void SetStaticsNoWrap(CWnd& dialog)
{
    QWidget* widget = dialog.GetWidget();
    if (!widget)
        return;
    for (QLabel* label : widget->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        // No horizontal bit set counts as left too. A left-aligned label 16 high stops wrapping;
        // one 20 high keeps its setting.
        const bool leftAligned = (label->alignment() & Qt::AlignHorizontal_Mask) == Qt::AlignLeft ||
                                 (label->alignment() & Qt::AlignHorizontal_Mask) == 0;
        if (leftAligned && label->height() < 20)
            label->setWordWrap(false);
    }
}
