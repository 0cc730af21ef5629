/*
 * Lets the user pick a folder in a modal Qt dialog that starts at the given one, and writes the
 * choice back only when it is accepted.
 */
#include "platform/widgets/FolderDialog.h"

#include "platform/widgets/QtText.h"
#include "platform/widgets/Wnd.h"

#include <QApplication>
#include <QFileDialog>

bool BrowseForFolder(CWnd* parent, const char* title, CString& folder)
{
    QWidget* owner = parent && parent->GetWidget() ? parent->GetWidget() : QApplication::activeWindow();
    QFileDialog dialog(owner, ToQString(title), ToQString(folder));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    folder = ToCString(dialog.selectedFiles().front());
    // "/home" becomes "/home/", while the root "/" stays as it is.
    if (folder.Right(1) != "/")
        folder += '/';
    return true;
}
