#pragma once

#include "platform/CString.h"

// The exported projects' extension.
const char* GetProjectFileExtension();
// The folder of a project in the projects archive: the archive folder, the
// project name made a valid file name, and '/'.
CString GetProjectFolderPath(const CString& projectsFolder, const CString& projectName);

// Puts the sample projects delivered with the program into the projects
// archive: each ".vlp" file of the source folder (a ZIP archive) whose
// project folder does not exist yet is unpacked into a new folder of its
// name. Existing project folders are never touched. An entry whose name
// would leave the project folder is passed over; a damaged archive leaves no
// folder behind (so the next start tries again). The number of projects
// installed.
int InstallProjects(const CString& sourceFolder, const CString& projectsFolder);
