/*
 * Finds the separate CAD program and hands it a drawing by the first way that works. IsAvailable
 * looks for a listening program and an installed path and keeps both results in members, which
 * OpenInCad then uses.
 */
#include "app/SiblingCadLink.h"

#include "platform/DesktopOpener.h"
#include "platform/HandOverChannel.h"
#include "platform/ProcessLauncher.h"
#include "platform/SettingsStore.h"

namespace {

const char* const kEditions[] = {"GravielCamPro", "GravielPro", "GravielLe"};

}  // namespace

bool CSiblingCadLink::IsAvailable()
{
    m_windowFound = FindCadWindow();
    m_installedPath = GetInstalledPath();
    return m_windowFound || !m_installedPath.IsEmpty();
}

void CSiblingCadLink::OpenInCad(const CString& path)
{
    // Called for its effect on the members: the program may have started or ended since the last
    // look.
    IsAvailable();
    // A failed hand-over falls through to starting the program.
    if (m_windowFound && PassFileName(path))
        return;
    if (!m_installedPath.IsEmpty())
        StartProgram(path);
    else
        OpenWithDesktop(path.str());
}

bool CSiblingCadLink::FindCadWindow() const { return IsHandOverListening(kHandOverName); }

CString CSiblingCadLink::GetInstalledPath() const
{
    for (const char* edition : kEditions) {
        const CString path = CSettingsStore(edition).GetProfileString("Installazione", "ExeFileName");
        if (!path.IsEmpty())
            return path;
    }
    return CString();
}

bool CSiblingCadLink::PassFileName(const CString& path) const { return SendHandOver(kHandOverName, path.str()); }

bool CSiblingCadLink::StartProgram(const CString& path) const
{
    // Falls back to the settings when IsAvailable has not filled the path yet.
    const CString program = m_installedPath.IsEmpty() ? GetInstalledPath() : m_installedPath;
    return SpawnDetached(program.str(), {path.str()});
}
