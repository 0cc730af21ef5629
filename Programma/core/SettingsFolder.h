#pragma once

#include "platform/CString.h"

// Where the program keeps its settings, and the program INI in it. The
// start-up sets the folder (ComposeUserFolders); only the user-interface
// thread touches it. It ends with '/'.
extern CString g_SettingsFolder;  // <data home>/VelmoraQE/: program INI, "Velmora.uni", "FontsSizeK.txt" ...

// The program's folder under the documents and data folders.
constexpr const char* kProgramFolderName = "VelmoraQE/";

// The settings folder, or where it will be when the start-up has not set it
// yet; never relative to the current folder.
CString SettingsFolder();
// The program INI: settings folder + executable name + ".INI".
CString ProgramIniPath();
