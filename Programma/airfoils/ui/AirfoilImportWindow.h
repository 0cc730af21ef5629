#pragma once

#include "airfoils/AirfoilFilesImport.h"

#include <vector>

class CWnd;
class IDatabase;

// Imports the files into the library under one progress window whose STOP
// ends the import before the next file; the results of the files read.
std::vector<CAirfoilImportResult> ImportAirfoilFilesWithProgress(AirfoilFileKind kind,
                                                                 const std::vector<CString>& paths, bool normalize,
                                                                 IDatabase& database, CWnd* parent);
