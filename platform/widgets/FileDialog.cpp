/*
 * Runs Qt's file dialog with settings collected beforehand and keeps the chosen paths for the
 * getters. The setters only store values; DoModal turns them into dialog options, and the order in
 * which it applies them matters. FileFilterToQt translates the program's filter string into the
 * form Qt reads, and FilterExtension takes a suffix back out of one translated entry.
 */
#include "platform/widgets/FileDialog.h"

#include "platform/widgets/QtText.h"
#include "platform/widgets/Wnd.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>

CFileDialog::CFileDialog(bool openFileDialog, const char* defaultExtension, const char* fileName,
                         const char* filter, CWnd* parent)
    : m_open(openFileDialog), m_defaultExtension(defaultExtension ? defaultExtension : ""),
      m_fileName(fileName ? fileName : ""), m_filter(filter ? filter : ""), m_parent(parent)
{
    // ".txt" and "txt" both end up as "txt".
    m_defaultExtension.TrimLeft(".");
}

namespace {

// The extension of a Qt name filter's first "*.ext" pattern; empty when it
// has none ("*.*" or "*").
QString FilterExtension(const QString& filter)
{
    // The last '(' is used, as a description may hold parentheses of its own. "Images (*.png
    // *.jpg)" gives the patterns "*.png *.jpg" and so "png"; "*.*" leaves "*" after its first two
    // characters and is passed over.
    const int open = filter.lastIndexOf(QLatin1Char('('));
    const QString patterns = open < 0 ? filter : filter.mid(open + 1).chopped(filter.endsWith(QLatin1Char(')')) ? 1 : 0);
    for (const QString& pattern : patterns.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        if (const QString extension = pattern.mid(2); pattern.startsWith(QStringLiteral("*.")) &&
                                                       !extension.isEmpty() && !extension.contains(QLatin1Char('*')))
            return extension;
    return {};
}

// The window the dialog stands over: a top-level window that outlives it,
// never a menu popup or a child widget that the menus' rebuild may delete.
QWidget* OwnerWindow(CWnd* parent)
{
    QWidget* owner = parent && parent->GetWidget() ? parent->GetWidget() : QApplication::activeWindow();
    // Qt::Popup shares its window bit with other window types, so all its bits are compared; a
    // plain non-zero test would match every window. The climb may end at null, and the dialog then
    // has no owner.
    while (owner && (owner->window()->windowFlags() & Qt::Popup) == Qt::Popup)
        owner = owner->window()->parentWidget();
    return owner ? owner->window() : nullptr;
}

} // namespace

int CFileDialog::DoModal()
{
    // Held by a guard: should its owner go while it runs, Qt deletes it with the owner.
    QPointer<QFileDialog> dialog = new QFileDialog(OwnerWindow(m_parent));
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(m_open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog->setFileMode(!m_open ? QFileDialog::AnyFile
                       : m_multiple ? QFileDialog::ExistingFiles
                                    : QFileDialog::ExistingFile);
    dialog->setOption(QFileDialog::DontConfirmOverwrite, !m_confirmOverwrite);
    const QStringList filters =
        m_filter.IsEmpty() ? QStringList() : ToQString(FileFilterToQt(m_filter)).split(QStringLiteral(";;"));
    if (!filters.isEmpty())
        dialog->setNameFilters(filters);
    // The index counts from 1: 2 selects filters[1]. An index out of range leaves the dialog's own
    // choice.
    if (m_filterIndex >= 1 && m_filterIndex <= filters.size())
        dialog->selectNameFilter(filters[m_filterIndex - 1]);
    if (!m_defaultExtension.IsEmpty())
        dialog->setDefaultSuffix(ToQString(m_defaultExtension));
    if (m_extensionFromFilter) {
        // A filter without a usable extension leaves the suffix set before it, at first the
        // default extension.
        const auto follow = [raw = dialog.data()](const QString& filter) {
            if (const QString extension = FilterExtension(filter); !extension.isEmpty())
                raw->setDefaultSuffix(extension);
        };
        // Called once by hand, since filterSelected comes only when the user changes the filter.
        follow(dialog->selectedNameFilter());
        QObject::connect(dialog.data(), &QFileDialog::filterSelected, dialog.data(), follow);
    }
    if (!m_folder.IsEmpty())
        dialog->setDirectory(ToQString(m_folder));
    // Follows setDirectory, so a bare name belongs to that folder. A name such as "*.txt" is a
    // pattern, not a file to select.
    if (!m_fileName.IsEmpty() && m_fileName.Find('*') < 0)
        dialog->selectFile(ToQString(m_fileName));
    const bool accepted = dialog->exec() == QDialog::Accepted;
    // Null when the owner was destroyed during exec and took the dialog along; there is nothing
    // left to read or delete.
    if (!dialog)
        return IDCANCEL;
    const QStringList files = dialog->selectedFiles();
    // Read before the dialog is deleted, and updated on a cancel too. A filter not in the list
    // gives -1 + 1 = 0, meaning none.
    m_filterIndex = int(filters.indexOf(dialog->selectedNameFilter())) + 1;
    delete dialog.data();
    if (!accepted || files.isEmpty())
        return IDCANCEL;
    // Reached only with at least one file, so front is valid; a cancel keeps the paths of an
    // earlier run.
    m_paths.clear();
    for (const QString& file : files)
        m_paths.push_back(ToCString(file));
    m_path = m_paths.front();
    return IDOK;
}

CString CFileDialog::GetFileName() const { return ToCString(QFileInfo(ToQString(m_path)).fileName()); }

// Only the part after the last dot: "/tmp/a.tar.gz" gives "gz", while its name is "a.tar.gz" and
// its folder "/tmp".
CString CFileDialog::GetFileExt() const { return ToCString(QFileInfo(ToQString(m_path)).suffix()); }

CString CFileDialog::GetFolderPath() const { return ToCString(QFileInfo(ToQString(m_path)).path()); }

// Takes one description and pattern pair per turn. "Text|*.txt;*.log|All (*.*)|*.*||" becomes
// "Text (*.txt *.log);;All (*.*)".
CString FileFilterToQt(const char* filter)
{
    CString result;
    CString rest(filter ? filter : "");
    while (!rest.IsEmpty()) {
        const int bar = rest.Find('|');
        // 0 means the closing "||" has been reached; -1 means a description without a pattern,
        // which is dropped.
        if (bar <= 0)
            break;
        const CString description = rest.Left(bar);
        rest = rest.Mid(bar + 1);
        const int end = rest.Find('|');
        const CString pattern = end < 0 ? rest : rest.Left(end);
        rest = end < 0 ? CString() : rest.Mid(end + 1);
        CString patterns = pattern;
        patterns.Replace(';', ' ');
        if (!result.IsEmpty())
            result += ";;";
        const CString suffix = "(" + patterns + ")";
        // A description that already ends in its patterns is not given them twice.
        result += description.Right(suffix.GetLength()) == suffix ? description : description + " " + suffix;
    }
    return result;
}
