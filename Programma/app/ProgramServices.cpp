/*
 * Supplies the services the program already has, as small adapters over the global snap-marker,
 * picture, user-command, category and alias objects. ProgramServices hands out one shared table;
 * callers test a member before calling it, because those not assigned here stay empty.
 */
#include "app/ProgramServices.h"

#include "core/CommandAliases.h"
#include "core/CommandCategories.h"
#include "core/Globals.h"
#include "core/UserCommandTable.h"
#include "drawing/entities/SnapMarkerShapes.h"
#include "platform/gui/Picture.h"

#include <utility>

namespace {

// The parts that exist so far.
CProgramServices MadeServices()
{
    CProgramServices services;
    services.loadSnapMarkers = [](const CString& path) { LoadSnapMarkerShapes(SnapMarkerShapes(), path); };
    services.loadPicture = [](const CString& path, CBitmap& picture) {
        CPicture decoded;
        CString error;
        // On failure the caller's picture is left as it was; the error text is not passed on.
        if (!LoadPictureFile(path, decoded, error))
            return false;
        picture = std::move(decoded.pixels);
        return true;
    };
    services.loadUserCommands = [](const CString& folder) { g_UserCommands.LoadUserCommands(folder); };
    services.findUserCommand = [](const CString& command) { return g_UserCommands.FindCommand(command) >= 0; };
    services.loadCommandTables = [](const CString& settingsFolder) {
        g_CommandCategories.Load(settingsFolder);
        // The installed aliases, then the user's own over them.
        g_CommandAliases.LoadAliases(g_SharedFolder, g_UserCommands);
        g_CommandAliases.ReadAliasFile(settingsFolder, g_UserCommands);
    };
    return services;
}

}  // namespace

CProgramServices& ProgramServices()
{
    // Built at the first call and shared from then on; the reference is writable, so other code
    // can fill further members.
    static CProgramServices services = MadeServices();
    return services;
}
