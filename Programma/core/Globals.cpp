/*
 * Holds the program-wide folders, texts and pointers. ComposeUserFolders fills four of the folders
 * and touches nothing else; before it has run, the documents folder, for one, is an empty text.
 */
#include "core/Globals.h"

#include "core/Tolerances.h"

#include "platform/UserFolders.h"

CString g_InstallFolder;
CString g_DocumentsFolder;
CString g_SharedFolder;
CString g_TempFolder;
CString g_TempProjectFolder;
CString g_ProjectsFolder;
CString g_OutlineTemplatesFolder;
CString g_PicturesFolder;
CString g_ImagesFolder;
CString g_AirfoilLibraryFolder;
CString g_UserCommandsFolder;
CString g_HtmlHelpFolder;
CString g_LinePatternsFolder;
CString g_HatchStylesFolder;
CString g_TextStylesFolder;
CString g_DimensionStylesFolder;
CString g_SymbolsFolder;
CString g_RasterFolder;
CString g_MachineConfigFolder;
CString g_ToolsFolder;

CString g_ContextHelpChmPath;
CString g_ContextHelpTopicsFile;
CString g_DateFormat;
CString g_ProgramTitle;

CString g_TextByLayer;
CString g_TextByBlock;
CString g_TextByBoundary;
CString g_TextNoStyle;
CString g_TextNone;
CString g_TextBackgroundColor;

CString g_CadDocumentPath;
CString g_CamDocumentPath;
CString g_MessageText;
CString g_ScratchText;
std::deque<CString> g_ActionLog;
CDialUnitaMisura* g_UnitsOfMeasure = nullptr;
double g_DrawingTolerance = kDefaultDrawingTolMm;

void ComposeUserFolders()
{
    g_InstallFolder = InstalledDataFolder();
    // No separator is added, so the base folder must already end with '/'. ProgramRoots in the
    // file helpers composes the same settings, documents and shared paths, so a change here has to
    // be made there too.
    g_SettingsFolder = CString(DataHomeFolder()) + kProgramFolderName;
    g_DocumentsFolder = CString(DocumentsFolder()) + kProgramFolderName;
    g_SharedFolder = CString(DataHomeFolder()) + kSharedFolderName;
}
