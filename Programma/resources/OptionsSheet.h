#pragma once

#include "ui/ContextPropertySheet.h"
#include "core/DrawingOptions.h"

#include <vector>

class COptionsPage;

// What an options sheet needs of the program: the open drawings of its
// kind take the options.
class IOptionsHost {
public:
    virtual ~IOptionsHost() = default;
    // Every open drawing of the sheet's kind: the new undo depth when it
    // changed, its entities regenerated, its views' command lines and
    // drawings refreshed.
    virtual void ApplyOptions(bool undoDepthChanged) = 0;
};

// The "Options" sheet over the program's options, which its pages change in
// place: OK applies and saves them, Cancel restores them as they were at
// the opening or the last Apply.
class COptionsSheet : public CContextPropertySheet {
public:
    int DoModal();
    // Puts the options into the open drawings; a later Cancel returns here.
    void Apply();

protected:
    COptionsSheet(IOptionsHost& host, CWnd* parent);
    // Adds the page, whose OK and Apply run the apply step.
    void AddOptionsPage(COptionsPage& page);
    // Cancel: the options, and what the sheet keeps besides, as at the backup.
    virtual void RestoreBackup();
    // Apply: what the sheet keeps besides the options is backed up.
    virtual void TakeBackup() {}

private:
    IOptionsHost& m_host;
    CDrawingOptions m_backup;
};
