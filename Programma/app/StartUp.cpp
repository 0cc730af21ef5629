/*
 * Fills the program-wide folders, options and property names at start. InitUserFolders sets the
 * base folders and puts the INI in place, which LoadProgramOptions then reads; InitDataFolders
 * builds its paths on those bases. A folder that cannot be made turns the result false, but the
 * remaining folders are still handled.
 */
#include "app/StartUp.h"

#include "core/FileUtils.h"
#include "core/Globals.h"
#include "core/ProgramOptions.h"
#include "core/TilingSettings.h"
#include "drawing/render/OptionGlobals.h"
#include "platform/File.h"
#include "platform/SafeFileWriter.h"
#include "platform/StringTable.h"
#include "platform/UserFolders.h"

namespace {

// When the installed files are copied in. EveryStart brings back a file the user has deleted at
// the next start; WhenCreated fills only a new folder, so deletions last.
enum class Seed { None, EveryStart, WhenCreated };

// One row of the InitDataFolders table. The parent is a pointer to a global path, so the base
// folders must be set before the row is used; installedTwin may be null only with Seed::None.
struct DataFolder {
    CString* folder;
    CString* parent;
    const char* name;
    Seed seed;
    const char* installedTwin;
};

bool Exists(const CString& path)
{
    CFileStatus st;
    return CFile::GetStatus(path, st);
}

// Creates the folder when missing; `created` tells whether it was missing.
bool MakeFolder(const CString& folder, bool& created)
{
    // Has to be asked before EnsureFolder, after which the folder exists in either case.
    created = !Exists(folder);
    return EnsureFolder(folder.str());
}

// Copies one start file from the installation into the settings folder.
void CopyStartFile(const char* name, bool overwrite)
{
    CopyFolderFiles(name, g_InstallFolder, g_SettingsFolder, overwrite ? 1 : 0);
}

} // namespace


bool InitUserFolders()
{
    ComposeUserFolders();
    bool ok = true;
    for (const CString* folder : {&g_SettingsFolder, &g_DocumentsFolder, &g_SharedFolder}) {
        // EnsureFolder stands left of the &&, so it runs even after an earlier folder has failed.
        ok = EnsureFolder(folder->str()) && ok;
        RemoveStaleSaveTemporaries(*folder);
    }
    if (!ok)
        return false;

    // The files copied with false keep the user's version; "CadComm.cmd" is overwritten at each
    // start and so follows the installation.
    CopyStartFile((ExecutableName() + ".INI").c_str(), false);
    CopyStartFile("Velmora.uni", false);
    CopyStartFile("PSize.ini", false);
    CopyStartFile("CadComm.cmd", true);
    return true;
}

void LoadProgramOptions()
{
    g_DrawingOptions.Load();
    g_WingOptions.Load();
    g_TilingSettings.Load();
    // Needs the wing options already loaded. The one millimetre tolerance goes both into the
    // drawing options and into the global, replacing what g_DrawingOptions had loaded.
    g_DrawingOptions.m_TollUnits = g_WingOptions.m_TollMM;
    g_DrawingTolerance = g_WingOptions.m_TollMM;
    ApplyOptionGlobals();
}

bool InitDataFolders()
{
    // Names end in '/', so a path is plain joining: documents folder + "Temp/".
    const DataFolder folders[] = {
        {&g_TempFolder, &g_DocumentsFolder, "Temp/", Seed::None, nullptr},
        {&g_TempProjectFolder, &g_DocumentsFolder, "TempProject/", Seed::None, nullptr},
        {&g_ProjectsFolder, &g_DocumentsFolder, "Projects/", Seed::None, nullptr},
        {&g_OutlineTemplatesFolder, &g_DocumentsFolder, "OutlineTemplates/", Seed::EveryStart, "InstOutlineTemplates/"},
        {&g_PicturesFolder, &g_SettingsFolder, "Pics/", Seed::EveryStart, "InstPics/"},
        {&g_ImagesFolder, &g_DocumentsFolder, "Images/", Seed::EveryStart, "InstImages/"},
        {&g_AirfoilLibraryFolder, &g_DocumentsFolder, "AirfoilLibrary/", Seed::EveryStart, "InstAirfoilLibrary/"},
        {&g_UserCommandsFolder, &g_SettingsFolder, "UserCommands/", Seed::None, nullptr},
        {&g_HtmlHelpFolder, &g_InstallFolder, "HtmlHelp/", Seed::None, nullptr},
        {&g_LinePatternsFolder, &g_DocumentsFolder, "LinePatterns/", Seed::WhenCreated, "LinePatterns/"},
        {&g_HatchStylesFolder, &g_DocumentsFolder, "HatchStyles/", Seed::WhenCreated, "HatchStyles/"},
        {&g_TextStylesFolder, &g_DocumentsFolder, "TextStyles/", Seed::WhenCreated, "TextStyles/"},
        {&g_DimensionStylesFolder, &g_DocumentsFolder, "DimensionStyles/", Seed::WhenCreated, "DimensionStyles/"},
        {&g_SymbolsFolder, &g_DocumentsFolder, "Symbols/", Seed::WhenCreated, "Symbols/"},
        {&g_RasterFolder, &g_SettingsFolder, "Raster/", Seed::None, nullptr},
        {&g_MachineConfigFolder, &g_DocumentsFolder, "MachineConfig/", Seed::None, nullptr},
        {&g_ToolsFolder, &g_DocumentsFolder, "Tools/", Seed::None, nullptr},
    };

    bool ok = true;
    for (const DataFolder& f : folders) {
        *f.folder = *f.parent + f.name;
        // The path is already set at this point; only creation, clean-up and seeding are skipped.
        if (f.parent == &g_InstallFolder)
            continue;  // installed, read-only: never created
        bool created = false;
        if (!MakeFolder(*f.folder, created)) {
            ok = false;
            continue;
        }
        RemoveStaleSaveTemporaries(*f.folder);
        // The final 0 keeps files already there. With a new "Symbols/" everything is copied from
        // the installed "Symbols/"; at the next start nothing is.
        if (f.seed == Seed::EveryStart || (f.seed == Seed::WhenCreated && created))
            CopyFolderFiles("*", g_InstallFolder + f.installedTwin, *f.folder, 0);
    }
    return ok;
}

void LoadResourceTexts()
{
    // Kept in globals, so a change of the string table shows only after another call.
    g_TextByLayer = LoadResString(63385);
    g_TextByBlock = LoadResString(63386);
    g_TextByBoundary = LoadResString(63387);
    g_TextNoStyle = LoadResString(63404);
    g_TextNone = LoadResString(63657);
    g_TextBackgroundColor = LoadResString(63658);
}
