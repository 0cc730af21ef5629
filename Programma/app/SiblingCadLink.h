#pragma once

#include "platform/CString.h"

// Hands a drawing to the maker's separate CAD program: to the running
// program over its hand-over socket, else by starting the installed program
// with the file, else to the desktop's opener.
class CSiblingCadLink {
public:
    // The hand-over name the separate CAD program listens under.
    static constexpr const char* kHandOverName = "graviel";

    // Whether the program runs or is installed (the viewers offer the
    // hand-over then).
    bool IsAvailable();
    void OpenInCad(const CString& path);

    // Whether the program runs and listens.
    bool FindCadWindow() const;
    // The installed program: "ExeFileName" of "Installazione" in the
    // settings of the CAD-CAM, the professional and the light edition, in
    // this order; empty when none is set.
    CString GetInstalledPath() const;
    bool PassFileName(const CString& path) const;
    bool StartProgram(const CString& path) const;

private:
    bool m_windowFound = false;
    CString m_installedPath;
};
