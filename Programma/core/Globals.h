#pragma once

#include "core/SettingsFolder.h"

#include "platform/CString.h"

#include <deque>

class CDialUnitaMisura;

// Program-wide objects that live from program load to program end. Every text
// starts empty; the program's start-up fills them. Only the user-interface
// thread touches them. Every folder ends with '/'.

// Folders.
extern CString g_InstallFolder;          // installed read-only data and the "Inst..." seed folders
// g_SettingsFolder: core/SettingsFolder.h
extern CString g_DocumentsFolder;        // <documents>/VelmoraQE/
extern CString g_SharedFolder;           // <data home>/GravielShared/
extern CString g_TempFolder;
extern CString g_TempProjectFolder;
extern CString g_ProjectsFolder;
extern CString g_OutlineTemplatesFolder;
extern CString g_PicturesFolder;
extern CString g_ImagesFolder;
extern CString g_AirfoilLibraryFolder;
extern CString g_UserCommandsFolder;
extern CString g_HtmlHelpFolder;
extern CString g_LinePatternsFolder;
extern CString g_HatchStylesFolder;
extern CString g_TextStylesFolder;
extern CString g_DimensionStylesFolder;
extern CString g_SymbolsFolder;
extern CString g_RasterFolder;
extern CString g_MachineConfigFolder;    // <documents>/VelmoraQE/MachineConfig/
extern CString g_ToolsFolder;            // <documents>/VelmoraQE/Tools/

// Help and language texts, set by the start-up from the chosen language.
extern CString g_ContextHelpChmPath;
extern CString g_ContextHelpTopicsFile;
extern CString g_DateFormat;
extern CString g_ProgramTitle;

// Property names loaded once from the string table (LoadResourceTexts).
extern CString g_TextByLayer;            // 63385
extern CString g_TextByBlock;            // 63386
extern CString g_TextByBoundary;         // 63387
extern CString g_TextNoStyle;            // 63404
extern CString g_TextNone;               // 63657
extern CString g_TextBackgroundColor;    // 63658

// Documents, objects and scratch texts.
extern CString g_CadDocumentPath;
extern CString g_CamDocumentPath;
extern CString g_MessageText;
extern CString g_ScratchText;
extern std::deque<CString> g_ActionLog;  // oldest first, see ActionLog.h
extern CDialUnitaMisura* g_UnitsOfMeasure;
// The active drawing's tolerance, on the user-interface thread: new setup
// records start from it. The entity model never reads it: each drawing's
// collection carries its own (CTLXCurves::SetTolerance).
extern double g_DrawingTolerance;

// The data folder shared with the other programs of the suite.
constexpr const char* kSharedFolderName = "GravielShared/";

// Sets the installation, settings, documents and shared folders from the
// user's folders (nothing is created).
void ComposeUserFolders();
