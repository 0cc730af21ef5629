#pragma once

#include "platform/CString.h"

#include <functional>
#include <vector>

class CProfilo;
class IDatabase;

// The airfoil file kinds the library imports, by the reader each takes.
enum class AirfoilFileKind { Pro, Dat, Cor, Koo };

// What became of one file of an import.
struct CAirfoilImportResult {
    enum Outcome { Added, AddedWithMinorErrors, Refused };
    CString path;
    Outcome outcome = Refused;
    CString name;    // as stored; empty when refused
    CString reason;  // the reader's messages, one per line
};

// Told before each file (index from 0 of the total); false stops the import
// before that file.
using AirfoilImportProgress = std::function<bool(int index, int total, const CString& path)>;

// Reads one file of the kind into the airfoil, which is made empty first, and
// stores it in the library; true when stored. The reader's messages go to
// the reporter in force.
bool ImportAirfoilFile(AirfoilFileKind kind, const CString& path, bool normalize, CProfilo& airfoil,
                       IDatabase& database);

// Imports several files: each from an empty airfoil and inside a savepoint,
// so a refused file leaves nothing; the readers' messages are gathered into
// the results instead of shown.
std::vector<CAirfoilImportResult> ImportAirfoilFiles(AirfoilFileKind kind, const std::vector<CString>& paths,
                                                     bool normalize, IDatabase& database,
                                                     const AirfoilImportProgress& progress = {});

// The one message closing a many-file import: the counts, then the files
// refused and those with minor errors with their reasons, then the airfoils
// added.
CString DescribeAirfoilImport(const std::vector<CAirfoilImportResult>& results, bool stopped);
