/*
 * Turns a message's kind into the icon and buttons of a modal box, shows it and translates the
 * pressed button into an Answer. Long texts are shortened, with the full text kept as details.
 */
#include "platform/widgets/WidgetsReporter.h"

#include "platform/widgets/QtText.h"

#include <QApplication>
#include <QMessageBox>

namespace {

QMessageBox::Icon IconOf(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Info: return QMessageBox::Information;
    case MessageKind::Warning: return QMessageBox::Warning;
    case MessageKind::Error: return QMessageBox::Critical;
    // Both question kinds come here; ButtonsOf is what tells them apart.
    default: return QMessageBox::Question;
    }
}

QMessageBox::StandardButtons ButtonsOf(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Question: return QMessageBox::Yes | QMessageBox::No;
    case MessageKind::QuestionOrCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    default: return QMessageBox::Ok;
    }
}

Answer AnswerOf(int button)
{
    switch (button) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Cancel: return Answer::Cancel;
    default: return Answer::Ok;
    }
}

constexpr int kShownLines = 25;
constexpr int kShownCharacters = 1500;

}  // namespace

Answer CWidgetsReporter::ShowMessage(const CString& text, MessageKind kind, const CString& caption)
{
    const QString title = caption.IsEmpty() ? QApplication::applicationDisplayName() : ToQString(caption);
    const QString full = ToQString(text);
    const QStringList lines = full.split(QLatin1Char('\n'));
    // A long report (an import's summary) would outgrow the screen: its head
    // shows, the whole of it waits behind "Show Details...".
    const bool isLong = lines.size() > kShownLines || full.size() > kShownCharacters;
    QString shown = isLong ? QStringList(lines.mid(0, kShownLines)).join(QLatin1Char('\n')) : full;
    // Both limits apply in turn: 30 short lines are cut to 25, and a single line of 2000
    // characters to 1500. The dots mark the cut.
    if (isLong)
        shown = shown.left(kShownCharacters) + QStringLiteral("\n...");
    QMessageBox box(IconOf(kind), title, shown, ButtonsOf(kind), QApplication::activeWindow());
    // Otherwise Qt guesses the format, and text that looks like markup would be rendered instead
    // of shown as written.
    box.setTextFormat(Qt::PlainText);
    if (isLong)
        box.setDetailedText(full);
    return AnswerOf(box.exec());
}

bool CWidgetsReporter::Progress(int, const CString&)
{
    // Handlers of waiting events run inside this call, in the middle of the caller's work.
    QApplication::processEvents();
    return true;
}
