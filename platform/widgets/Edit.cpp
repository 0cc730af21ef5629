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
#include <QPointer>

#include <algorithm>

namespace {

QLineEdit* Line(const CWnd& wnd) { return qobject_cast<QLineEdit*>(wnd.GetWidget()); }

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
    default: return !key.text().isEmpty();
    }
}

}  // namespace

// Sees the edit's events before the widget and before the window's own router.
struct CEditFilter : QObject {
    explicit CEditFilter(CEdit& edit) : m_edit(edit) {}

    bool eventFilter(QObject* watched, QEvent* event) override;
    bool KeyPress(QKeyEvent& key);
    void ContextMenu(QLineEdit& line, const QContextMenuEvent& event);
    void Run(const char* method, const std::function<void()>& handler);

    CEdit& m_edit;
    // The key being handled, handed back to the edit for a control character.
    QKeyEvent* m_key = nullptr;
    bool m_forwarding = false;
};

struct CEdit::Impl {
    explicit Impl(CEdit& edit) : filter(edit) {}

    CEditFilter filter;
    // Compared, not used, while the widget is being destroyed.
    QPointer<QWidget> widget;
    QMetaObject::Connection changed;
};

void CEditFilter::Run(const char* method, const std::function<void()>& handler)
{
    RunHandler(HandlerPlace(typeid(m_edit), method).c_str(), handler, false);
}

bool CEditFilter::KeyPress(QKeyEvent& key)
{
    if (key.matches(QKeySequence::Paste)) {
        Run("OnPaste", [&] { m_edit.OnPaste(ClipboardText(QClipboard::Clipboard)); });
        key.accept();
        return true;
    }
    if (const UINT step = StepKey(key.key())) {
        bool consumed = false;
        Run("PreTranslateKeyDown", [&] { consumed = m_edit.PreTranslateKeyDown(step); });
        if (consumed)
            key.accept();
        return consumed;
    }
    if (!TypesCharacters(key))
        return false;
    m_key = &key;
    for (const QChar ch : key.text())
        Run("OnChar", [&] { m_edit.OnChar(ch.unicode()); });
    m_key = nullptr;
    // Handed on already where the edit acts on it: not again to the parents.
    key.accept();
    return true;
}

void CEditFilter::ContextMenu(QLineEdit& line, const QContextMenuEvent& event)
{
    QMenu* menu = line.createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (QAction* paste = PasteAction(*menu)) {
        QObject::disconnect(paste, &QAction::triggered, nullptr, nullptr);
        QPointer<QLineEdit> target(&line);
        QObject::connect(paste, &QAction::triggered, this, [this, target] {
            if (target)
                Run("OnPaste", [&] { m_edit.OnPaste(ClipboardText(QClipboard::Clipboard)); });
        });
    }
    menu->popup(event.globalPos());
}

bool CEditFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (m_forwarding || watched != m_edit.m_impl->widget)
        return false;
    auto* line = qobject_cast<QLineEdit*>(watched);
    if (!line || line->isReadOnly())
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
        return KeyPress(*static_cast<QKeyEvent*>(event));
    case QEvent::ContextMenu:
        ContextMenu(*line, *static_cast<QContextMenuEvent*>(event));
        return true;
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::MiddleButton || !QGuiApplication::clipboard()->supportsSelection())
            return false;
        line->deselect();
        Run("OnPaste", [&] { m_edit.OnPaste(ClipboardText(QClipboard::Selection)); });
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        if (!drop->mimeData()->hasText())
            return false;
        line->setCursorPosition(line->cursorPositionAt(drop->position().toPoint()));
        Run("OnPaste", [&] { m_edit.OnPaste(ToCString(drop->mimeData()->text())); });
        drop->acceptProposedAction();
        return true;
    }
    default:
        return false;
    }
}

CEdit::CEdit() : m_impl(std::make_unique<Impl>(*this)) {}

CEdit::~CEdit()
{
    QObject::disconnect(m_impl->changed);
    if (m_impl->widget)
        m_impl->widget->removeEventFilter(&m_impl->filter);
}

bool CEdit::Create(CWnd* parent, UINT id, const CRect& rect)
{
    auto* line = new QLineEdit(parent ? parent->GetWidget() : nullptr);
    line->setProperty("ctrlId", id);
    line->setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
    Attach(line, true);
    line->show();
    return true;
}

void CEdit::Attach(QWidget* widget, bool owns)
{
    QObject::disconnect(m_impl->changed);
    if (m_impl->widget)
        m_impl->widget->removeEventFilter(&m_impl->filter);
    CWnd::Attach(widget, owns);
    auto* line = qobject_cast<QLineEdit*>(widget);
    m_impl->widget = line;
    if (!line)
        return;
    // Installed after the window's router, so it sees the events first.
    line->installEventFilter(&m_impl->filter);
    m_impl->changed = QObject::connect(line, &QLineEdit::textChanged, &m_impl->filter, [this] {
        m_impl->filter.Run("OnChange", [this] { OnChange(); });
    });
}

void CEdit::SetSel(int start, int end)
{
    if (QLineEdit* line = Line(*this)) {
        const int length = int(line->text().size());
        const int last = end < 0 || end > length ? length : end;
        const int first = start < 0 ? 0 : std::min(start, last);
        line->setSelection(first, last - first);
    }
}

void CEdit::ReplaceSel(const char* text)
{
    if (QLineEdit* line = Line(*this))
        line->insert(ToQString(text));
}

void CEdit::GetSel(int& start, int& end) const
{
    start = end = 0;
    if (const QLineEdit* line = Line(*this)) {
        if (line->hasSelectedText()) {
            start = line->selectionStart();
            end = line->selectionEnd();
        } else {
            start = end = line->cursorPosition();
        }
    }
}

void CEdit::SetPasswordMode(bool on)
{
    if (QLineEdit* line = Line(*this))
        line->setEchoMode(on ? QLineEdit::Password : QLineEdit::Normal);
}

void CEdit::OnChar(UINT ch)
{
    QLineEdit* line = Line(*this);
    CEditFilter& filter = m_impl->filter;
    if (!line)
        return;
    if (ch >= 0x20) {
        line->insert(QString(QChar(char16_t(ch))));
    } else if (filter.m_key) {
        filter.m_forwarding = true;
        QCoreApplication::sendEvent(line, filter.m_key);
        filter.m_forwarding = false;
    }
}

void CEdit::OnPaste(const char* text) { ReplaceSel(text); }

void CEdit::OnChange() {}

bool CEdit::PreTranslateKeyDown(UINT) { return false; }
