#pragma once

#include "platform/CString.h"

#include <functional>
#include <vector>

class CBitmap;
class CVelmoraApp;

// What the program's later parts plug into the start-up, the main window and
// the crash handling. Each is empty until its part exists; an empty one is
// passed over (a command that needs it is disabled).
struct CProgramServices {
    // Registers the CAD drawing template (first) and the CAM one.
    std::function<void(CVelmoraApp&)> registerDocumentTemplates;
    // "OSMarkers.dxf" from the program folder into the snap-marker shapes.
    std::function<void(const CString& path)> loadSnapMarkers;
    // Decodes a picture file (the image kit); false when it cannot.
    std::function<bool(const CString& path, CBitmap& picture)> loadPicture;
    // User commands from the "UserCommands" folder; then whether a command
    // name is one of them (for the shortcut keys).
    std::function<void(const CString& folder)> loadUserCommands;
    std::function<bool(const CString& command)> findUserCommand;
    // The command categories ("CadComm.cmd" of the settings folder) and the
    // command aliases.
    std::function<void(const CString& settingsFolder)> loadCommandTables;
    // The program-wide polyline tolerances, made at start and dropped at exit.
    std::function<void()> createPolylineTolerance;
    std::function<void()> deletePolylineTolerance;
    // The projects archive and the airfoil library, run modally.
    std::function<void()> runProjectsArchive;
    std::function<void()> runAirfoilLibrary;
    // Saves the open drawings that are modified (asking the user) and gives
    // the paths of all open drawings.
    std::function<std::vector<CString>()> saveModifiedDrawings;
    // Writes emergency copies of the modified drawings through their
    // backups, from a fatal signal; gives their paths.
    std::function<std::vector<CString>()> writeEmergencyCopies;
};

CProgramServices& ProgramServices();
