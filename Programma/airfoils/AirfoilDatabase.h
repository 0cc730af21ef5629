#pragma once

#include "platform/CString.h"

class CDatabase;

// The program's one airfoil database connection and the libraries it opens.
// A library is an SQLite file of the four tables. An Access library
// (".mdb") is imported once into the SQLite file of the same name with
// ".db" beside it, which is opened from then on; the default library
// "Airfoils.db" is made on first use, from "Airfoils.mdb" when that lies
// beside it, else empty.

// The default library in the airfoil-library folder.
CString GetDefaultLibraryPath();

// Opens the library as the program's connection, after closing the one
// before; 0 when it cannot be opened (nothing is shown, except for a path
// the driver cannot be given).
int OpenAirfoilDatabase(const CString& libraryPath);
void CloseAirfoilDatabase();
// The program's connection; null before the first open and after a close.
CDatabase* GetAirfoilDatabase();

// Whether the file is a library this program reads: its "VersioneDB" is
// "2.1 Pro", "2.1 " or "velmora 1.0" and its airfoils and coordinates
// tables read.
int IsValidAirfoilLibrary(const CString& path);

// Whether the path can be given to the database driver (it holds no ';',
// '{' or '}'); nothing is shown.
bool IsUsableAirfoilLibraryPath(const CString& path);

// The new SQLite library that opening the Access library would import it
// into, once; empty when the path is no Access library or its import exists.
CString PendingAirfoilLibraryImport(const CString& path);

// The SQLite file that stands for the library: the file itself, the import
// of an Access library, or the default library made now; empty, after a
// message, when it cannot be had.
CString ResolveAirfoilLibrary(const CString& path);
