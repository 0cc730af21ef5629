/*
 * Runs an airfoil import with a progress window, whose state the import's callback checks to
 * decide whether to go on.
 */
#include "airfoils/ui/AirfoilImportWindow.h"

#include "ui/ProgressCancelDlg.h"

#include "platform/widgets/WinApp.h"

std::vector<CAirfoilImportResult> ImportAirfoilFilesWithProgress(AirfoilFileKind kind,
                                                                 const std::vector<CString>& paths, bool normalize,
                                                                 IDatabase& database, CWnd* parent)
{
    // Declared before the dialog, which is given its address.
    int cancelled = 0;
    CProgressCancelDlg progress(&cancelled, "Importing airfoils", "", parent);
    return ImportAirfoilFiles(kind, paths, normalize, database, [&](int index, int total, const CString&) {
        progress.SetProgress(index, total);
        // Handles waiting window messages, so that a click on STOP can reach the flag read next.
        PumpPendingMessages();
        return progress.GetCancelFlag() == 0;
    });
}
