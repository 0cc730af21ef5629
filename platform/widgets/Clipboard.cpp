/*
 * Reads the system clipboard through Qt as text, counting an empty text as no text at all.
 */
#include "platform/widgets/Clipboard.h"

#include "platform/widgets/QtText.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

bool ClipboardHasText()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasText() && !data->text().isEmpty();
}

CString GetClipboardText() { return ToCString(QGuiApplication::clipboard()->text()); }
