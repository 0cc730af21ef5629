/*
 * Shows text that only the program writes, in a read-only QPlainTextEdit, and hands the user's
 * input to virtual handlers. The filter that Create installs sorts key presses: pastes and
 * printable characters go to OnTyped, editing keys to OnEditKey, and the rest stays with the box.
 * Input does not change the shown text by itself; a derived class works out the new text and
 * passes it to SetTextAndCaret. The setters do nothing before Create or once the widget is gone.
 */
#include "platform/widgets/EditView.h"

#include "platform/widgets/Edit.h"
#include "platform/widgets/HandlerGuard.h"
#include "platform/widgets/QtText.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPointer>

namespace {

UINT EditKey(int key)
{
    switch (key) {
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    // Right and Down also end here, so the box handles them itself.
    default: return 0;
    }
}

// Turns "a\r\nb" into "a\nb", shown as two lines; a lone '\r' vanishes without breaking the line.
QString Displayed(const CString& text)
{
    QString shown = ToQString(text);
    shown.remove(QLatin1Char('\r'));
    return shown;
}

} // namespace

struct CEditViewFilter : QObject {
    explicit CEditViewFilter(CEditView& view) : m_view(view) {}

    bool eventFilter(QObject* watched, QEvent* event) override;
    void Run(const char* method, const std::function<void()>& handler)
    {
        RunHandler(HandlerPlace(typeid(m_view), method).c_str(), handler, false);
    }

    CEditView& m_view;
};

struct CEditView::Impl {
    explicit Impl(CEditView& view) : filter(view) {}

    CEditViewFilter filter;
    // Turns null when Qt deletes the widget, for example together with its parent; the setters and
    // the destructor test it for that reason.
    QPointer<QPlainTextEdit> edit;
};

bool CEditViewFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_view.m_impl->edit || event->type() != QEvent::KeyPress)
        return false;
    auto& key = *static_cast<QKeyEvent*>(event);
    if (key.matches(QKeySequence::Copy) || key.matches(QKeySequence::SelectAll))
        return false;
    // A read-only box ignores a paste, so the clipboard is read here. OnTyped gets an empty text
    // when the clipboard holds none.
    if (key.matches(QKeySequence::Paste)) {
        const CString text = ToCString(QGuiApplication::clipboard()->text());
        Run("OnTyped", [&] { m_view.OnTyped(text); });
        return true;
    }
    // Comes before the test for printable text, which would turn Backspace, Enter and Esc away.
    if (const UINT code = EditKey(key.key())) {
        bool used = false;
        Run("OnEditKey", [&] { used = m_view.OnEditKey(code); });
        return used;
    }
    // Delete arrives with the character 127 on many keyboards: not a typed character.
    if (key.text().isEmpty() || !key.text().front().isPrint())
        return false;
    // Only the first character was tested; the key's whole text goes over in one call.
    const CString text = ToCString(key.text());
    Run("OnTyped", [&] { m_view.OnTyped(text); });
    return true;
}

CEditView::CEditView() : m_impl(std::make_unique<Impl>(*this)) {}

CEditView::~CEditView()
{
    if (m_impl->edit)
        m_impl->edit->removeEventFilter(&m_impl->filter);
}

bool CEditView::Create(CWnd* parent, UINT id, const CRect& rect)
{
    auto* edit = new QPlainTextEdit(parent ? parent->GetWidget() : nullptr);
    edit->setProperty("ctrlId", id);
    edit->setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
    edit->setReadOnly(true);
    // Must follow setReadOnly, which resets these flags to mouse selection alone.
    edit->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit->setFocusPolicy(Qt::StrongFocus);
    edit->setUndoRedoEnabled(false);
    Attach(edit, true);
    // Set before the filter is installed, because the filter compares the watched object with it.
    m_impl->edit = edit;
    // Installed after the window's router, so it sees the keys first.
    edit->installEventFilter(&m_impl->filter);
    edit->show();
    return true;
}

void CEditView::SetTextAndCaret(const CString& text)
{
    QPlainTextEdit* edit = m_impl->edit;
    if (!edit)
        return;
    edit->setPlainText(Displayed(text));
    // setPlainText leaves the caret at the start, so it is moved to the end each time.
    edit->moveCursor(QTextCursor::End);
    edit->ensureCursorVisible();
}

void CEditView::SetColors(COLORREF text, COLORREF background)
{
    QPlainTextEdit* edit = m_impl->edit;
    if (!edit)
        return;
    // Starts from the widget's current palette, so the other color roles keep their values.
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Text, QColor(GetRValue(text), GetGValue(text), GetBValue(text)));
    palette.setColor(QPalette::Base, QColor(GetRValue(background), GetGValue(background), GetBValue(background)));
    edit->setPalette(palette);
}

void CEditView::SetTextFont(const CString& face, int height, int style)
{
    QPlainTextEdit* edit = m_impl->edit;
    if (!edit)
        return;
    QFont font(ToQString(face));
    // A height of 0 or less keeps the font's default size; a positive one is in pixels.
    if (height > 0)
        font.setPixelSize(height);
    font.setBold(style == 1 || style == 3);
    font.setItalic(style == 2 || style == 3);
    edit->setFont(font);
}

void CEditView::OnTyped(const CString&) {}

bool CEditView::OnEditKey(UINT) { return false; }
