/*
 * Wraps a QLineEdit or a QPlainTextEdit and turns typing, pastes, drops and text changes into
 * calls of virtual handlers. Attach installs an event filter that catches the input first and
 * calls OnChar, OnPaste or PreTranslateKeyDown; the base versions of the first two put the text
 * into the box themselves. OnChange hangs on the widget's textChanged signal instead, so it also
 * follows text that handlers or the program insert. A control character travels back to the widget
 * as its original key event, while m_forwarding makes the filter stand aside. For a read-only box
 * the filter leaves all events to the widget.
 */
#include "platform/widgets/Edit.h"

#include "platform/widgets/HandlerGuard.h"
#include "platform/widgets/QtText.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextCursor>

#include <algorithm>

namespace {

// A multi-line box whose text is read and set as a window's text.
class MultiLineEdit : public QPlainTextEdit {
    Q_OBJECT
    Q_PROPERTY(QString text READ toPlainText WRITE setPlainText)

public:
    using QPlainTextEdit::QPlainTextEdit;
};

QLineEdit* Line(const CWnd& wnd) { return qobject_cast<QLineEdit*>(wnd.GetWidget()); }

QPlainTextEdit* Lines(const CWnd& wnd) { return qobject_cast<QPlainTextEdit*>(wnd.GetWidget()); }

// Both calls replace the selection if there is one, and both emit textChanged, so OnChange runs
// before this returns.
void Insert(QWidget& box, const QString& text)
{
    if (auto* line = qobject_cast<QLineEdit*>(&box))
        line->insert(text);
    else if (auto* lines = qobject_cast<QPlainTextEdit*>(&box))
        lines->insertPlainText(text);
}

// Moves the caret of a multi-line box to the point (in its viewport).
void PlaceCaret(QPlainTextEdit& lines, QPoint point) { lines.setTextCursor(lines.cursorForPosition(point)); }

// 0 stands for a key that does not step, which lets KeyPress use the result as its condition.
UINT StepKey(int key)
{
    switch (key) {
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Down: return VK_DOWN;
    default: return 0;
    }
}

CString ClipboardText(QClipboard::Mode mode) { return ToCString(QGuiApplication::clipboard()->text(mode)); }

// The standard menu's paste item, known by the text the edit gives it.
QAction* PasteAction(const QMenu& menu)
{
    const QString paste = QLineEdit::tr("&Paste");
    for (QAction* action : menu.actions()) {
        // An item's text may carry its shortcut after a tab, as in "&Paste\tCtrl+V"; only the part
        // before the tab is compared.
        if (action->text().section(QLatin1Char('\t'), 0, 0) == paste)
            return action;
    }
    return nullptr;
}

// Whether the key types characters: not the keys the dialog acts on first,
// nor Delete, which some keyboards report with the character 127.
bool TypesCharacters(const QKeyEvent& key)
{
    switch (key.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Delete: return false;
    // Backspace and many Ctrl combinations carry a control character as text, so they count as
    // typing and reach OnChar too.
    default: return !key.text().isEmpty();
    }
}

}  // namespace

// Sees the edit's events before the widget and before the window's own router.
struct CEditFilter : QObject {
    explicit CEditFilter(CEdit& edit) : m_edit(edit) {}

    bool eventFilter(QObject* watched, QEvent* event) override;
    bool KeyPress(QKeyEvent& key);
    void ContextMenu(QMenu* menu, const QContextMenuEvent& event);
    bool MouseEvent(QWidget& box, QEvent& event);
    void Run(const char* method, const std::function<void()>& handler);

    CEdit& m_edit;
    // The key being handled, handed back to the edit for a control character.
    QKeyEvent* m_key = nullptr;
    // True while OnChar sends a key back to the box. Without it the filter would catch that key
    // again and call OnChar without end.
    bool m_forwarding = false;
};

struct CEdit::Impl {
    explicit Impl(CEdit& edit) : filter(edit) {}

    CEditFilter filter;
    // Compared, not used, while the widget is being destroyed.
    QPointer<QWidget> widget;
    // Kept so that Attach and the destructor can cut the link to the widget's textChanged signal.
    QMetaObject::Connection changed;
};

void CEditFilter::Run(const char* method, const std::function<void()>& handler)
{
    // typeid of the reference gives the derived control's class at run time, not CEdit.
    RunHandler(HandlerPlace(typeid(m_edit), method).c_str(), handler, false);
}

bool CEditFilter::KeyPress(QKeyEvent& key)
{
    // Tested before the characters: Ctrl+V can carry a control character as its text and would
    // otherwise end in OnChar.
    if (key.matches(QKeySequence::Paste)) {
        Run("OnPaste", [&] { m_edit.OnPaste(ClipboardText(QClipboard::Clipboard)); });
        key.accept();
        return true;
    }
    if (const UINT step = StepKey(key.key())) {
        // Starts false, so the box still moves its caret unless the handler returns true.
        bool consumed = false;
        Run("PreTranslateKeyDown", [&] { consumed = m_edit.PreTranslateKeyDown(step); });
        if (consumed)
            key.accept();
        return consumed;
    }
    if (!TypesCharacters(key))
        return false;
    // Valid only during the loop, as it points at the caller's event. Cleared afterwards, so a
    // later OnChar call from elsewhere has no stale key to forward.
    m_key = &key;
    // One call for each UTF-16 unit: a character beyond U+FFFF, such as U+1F600, arrives as two
    // calls, 0xD83D and then 0xDE00.
    for (const QChar ch : key.text())
        Run("OnChar", [&] { m_edit.OnChar(ch.unicode()); });
    m_key = nullptr;
    // Handed on already where the edit acts on it: not again to the parents.
    key.accept();
    return true;
}

void CEditFilter::ContextMenu(QMenu* menu, const QContextMenuEvent& event)
{
    // popup returns at once while the menu stays open, so the menu has to delete itself when it
    // closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (QAction* paste = PasteAction(*menu)) {
        // Drops the widget's own paste slot; otherwise one click would paste directly and call
        // OnPaste as well.
        QObject::disconnect(paste, &QAction::triggered, nullptr, nullptr);
        // The item is triggered after this function has returned, when the box may be gone or,
        // after another Attach, no longer be the current one; the guard turns null if it was
        // deleted.
        QPointer<QWidget> target(m_edit.m_impl->widget);
        QObject::connect(paste, &QAction::triggered, this, [this, target] {
            if (target)
                Run("OnPaste", [&] { m_edit.OnPaste(ClipboardText(QClipboard::Clipboard)); });
        });
    }
    menu->popup(event.globalPos());
}

// The middle button's selection and drops, which come to a multi-line box's viewport.
bool CEditFilter::MouseEvent(QWidget& box, QEvent& event)
{
    auto* line = qobject_cast<QLineEdit*>(&box);
    auto* lines = qobject_cast<QPlainTextEdit*>(&box);
    if (event.type() == QEvent::MouseButtonRelease) {
        const auto& mouse = static_cast<const QMouseEvent&>(event);
        // Other buttons, and platforms without a mouse selection, keep the widget's own handling.
        if (mouse.button() != Qt::MiddleButton || !QGuiApplication::clipboard()->supportsSelection())
            return false;
        // Insertion replaces selected text, so the selection is dropped first and the paste only
        // adds. PlaceCaret has the same effect, because the cursor it sets selects nothing.
        if (line)
            line->deselect();
        else
            PlaceCaret(*lines, mouse.position().toPoint());
        Run("OnPaste", [&] { m_edit.OnPaste(ClipboardText(QClipboard::Selection)); });
        return true;
    }
    auto& drop = static_cast<QDropEvent&>(event);
    if (!drop.mimeData()->hasText())
        return false;
    // The handler inserts at the cursor, so the cursor must stand at the drop point before OnPaste
    // runs.
    if (line)
        line->setCursorPosition(line->cursorPositionAt(drop.position().toPoint()));
    else
        PlaceCaret(*lines, drop.position().toPoint());
    Run("OnPaste", [&] { m_edit.OnPaste(ToCString(drop.mimeData()->text())); });
    drop.acceptProposedAction();
    return true;
}

bool CEditFilter::eventFilter(QObject* watched, QEvent* event)
{
    QWidget* box = m_edit.m_impl->widget;
    auto* lines = qobject_cast<QPlainTextEdit*>(box);
    // A multi-line box gets its mouse events and drops on the viewport but its keys on the box, so
    // the filter sits on both objects.
    const bool onViewport = lines && watched == lines->viewport();
    if (m_forwarding || !box || (watched != box && !onViewport))
        return false;
    auto* line = qobject_cast<QLineEdit*>(box);
    // Neither while the widget is being destroyed.
    if (line ? line->isReadOnly() : !lines || lines->isReadOnly())
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
        return KeyPress(*static_cast<QKeyEvent*>(event));
    case QEvent::ContextMenu: {
        const auto& menu = *static_cast<QContextMenuEvent*>(event);
        ContextMenu(line ? line->createStandardContextMenu() : lines->createStandardContextMenu(menu.pos()), menu);
        return true;
    }
    case QEvent::MouseButtonRelease:
    case QEvent::Drop:
        // For a multi-line box only viewport events count, since PlaceCaret reads the position in
        // viewport coordinates.
        return (line || onViewport) && MouseEvent(*box, *event);
    default:
        return false;
    }
}

CEdit::CEdit() : m_impl(std::make_unique<Impl>(*this)) {}

CEdit::~CEdit()
{
    // Cut before m_impl goes, so a widget that outlives this object no longer calls OnChange on
    // it.
    QObject::disconnect(m_impl->changed);
    if (m_impl->widget)
        m_impl->widget->removeEventFilter(&m_impl->filter);
}

bool CEdit::Create(CWnd* parent, UINT id, const CRect& rect)
{
    // Without a parent the box becomes a top-level window.
    auto* line = new QLineEdit(parent ? parent->GetWidget() : nullptr);
    line->setProperty("ctrlId", id);
    line->setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
    Attach(line, true);
    line->show();
    return true;
}

bool CEdit::CreateMultiLine(CWnd* parent, UINT id, const CRect& rect)
{
    auto* lines = new MultiLineEdit(parent ? parent->GetWidget() : nullptr);
    lines->setProperty("ctrlId", id);
    lines->setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
    lines->setTabChangesFocus(true);
    Attach(lines, true);
    lines->show();
    return true;
}

// Moves the edit to another widget: first it unhooks the signal and the filters from the old one,
// so that only the new one calls the handlers, then it hooks up the new one by its type.
void CEdit::Attach(QWidget* widget, bool owns)
{
    QObject::disconnect(m_impl->changed);
    if (m_impl->widget)
        m_impl->widget->removeEventFilter(&m_impl->filter);
    if (auto* old = qobject_cast<QPlainTextEdit*>(m_impl->widget))
        old->viewport()->removeEventFilter(&m_impl->filter);
    CWnd::Attach(widget, owns);
    // Runs for every text change, so a derived OnChange that itself alters the text is entered
    // again and needs its own end condition.
    const auto onChange = [this] { m_impl->filter.Run("OnChange", [this] { OnChange(); }); };
    // Stays null for a widget of any other type: the filter then ignores events, and OnChar and
    // ReplaceSel do nothing.
    m_impl->widget = nullptr;
    if (auto* line = qobject_cast<QLineEdit*>(widget)) {
        m_impl->changed = QObject::connect(line, &QLineEdit::textChanged, &m_impl->filter, onChange);
    } else if (auto* lines = qobject_cast<QPlainTextEdit*>(widget)) {
        lines->viewport()->installEventFilter(&m_impl->filter);
        m_impl->changed = QObject::connect(lines, &QPlainTextEdit::textChanged, &m_impl->filter, onChange);
    } else {
        return;
    }
    m_impl->widget = widget;
    // Installed after the window's router, so it sees the events first.
    widget->installEventFilter(&m_impl->filter);
}

bool CEdit::IsMultiLine() const { return Lines(*this) != nullptr; }

// Clamps both ends to the text, counted in UTF-16 units. With "hello", (2, -1) gives last 5 and
// first 2 and selects "llo"; (4, 2) gives 2 and 2, an empty selection with the cursor at 2; (9, 9)
// puts the cursor at 5.
void CEdit::SetSel(int start, int end)
{
    QLineEdit* line = Line(*this);
    QPlainTextEdit* lines = Lines(*this);
    if (!line && !lines)
        return;
    const int length = int(line ? line->text().size() : lines->toPlainText().size());
    const int last = end < 0 || end > length ? length : end;
    const int first = start < 0 ? 0 : std::min(start, last);
    if (line) {
        line->setSelection(first, last - first);
        return;
    }
    QTextCursor cursor = lines->textCursor();
    cursor.setPosition(first);
    // KeepAnchor leaves the anchor at first and moves only the caret, which makes the range the
    // selection.
    cursor.setPosition(last, QTextCursor::KeepAnchor);
    lines->setTextCursor(cursor);
}

// Goes straight to the widget, past OnChar and OnPaste; OnChange still runs through the signal.
void CEdit::ReplaceSel(const char* text)
{
    if (QWidget* box = m_impl->widget)
        Insert(*box, ToQString(text));
}

void CEdit::GetSel(int& start, int& end) const
{
    start = end = 0;
    if (const QLineEdit* line = Line(*this)) {
        // QLineEdit reports a selection start of -1 when nothing is selected, so the cursor is
        // read instead. QTextCursor needs no such case: without a selection both its ends are the
        // caret position.
        if (line->hasSelectedText()) {
            start = line->selectionStart();
            end = line->selectionEnd();
        } else {
            start = end = line->cursorPosition();
        }
    } else if (const QPlainTextEdit* lines = Lines(*this)) {
        start = lines->textCursor().selectionStart();
        end = lines->textCursor().selectionEnd();
    }
}

void CEdit::SetPasswordMode(bool on)
{
    // Only a single-line box has an echo mode; on a multi-line one the call has no effect.
    if (QLineEdit* line = Line(*this))
        line->setEchoMode(on ? QLineEdit::Password : QLineEdit::Normal);
}

// From 0x20 up the unit is inserted as text, replacing the selection. Below that the whole key
// event goes back to the box, modifiers included: Backspace arrives as 8 and the box deletes as
// usual. A control character passed while no key is being handled does nothing.
void CEdit::OnChar(UINT ch)
{
    QWidget* box = m_impl->widget;
    CEditFilter& filter = m_impl->filter;
    if (!box)
        return;
    if (ch >= 0x20) {
        Insert(*box, QString(QChar(char16_t(ch))));
    } else if (filter.m_key) {
        filter.m_forwarding = true;
        QCoreApplication::sendEvent(box, filter.m_key);
        filter.m_forwarding = false;
    }
}

// Inserts without going through OnChar, so a derived class that filters characters has to check
// pasted text here as well.
void CEdit::OnPaste(const char* text) { ReplaceSel(text); }

void CEdit::OnChange() {}

bool CEdit::PreTranslateKeyDown(UINT) { return false; }

#include "Edit.moc"
