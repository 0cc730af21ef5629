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

}  // namespace

Answer CWidgetsReporter::ShowMessage(const CString& text, MessageKind kind, const CString& caption)
{
    const QString title = caption.IsEmpty() ? QApplication::applicationDisplayName() : ToQString(caption);
    QMessageBox box(IconOf(kind), title, ToQString(text), ButtonsOf(kind), QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    return AnswerOf(box.exec());
}

bool CWidgetsReporter::Progress(int, const CString&)
{
    QApplication::processEvents();
    return true;
}
