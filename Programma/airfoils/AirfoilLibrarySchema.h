#pragma once

class IDatabase;

// The format version a library made by this program carries in its
// "VersioneDB" row.
constexpr const char* kAirfoilLibraryVersion = "velmora 1.0";

// Makes the four tables of an airfoil library ([Curvane], [Coordinate],
// [Librerie], [Variabili]) in an empty database, with the version row, in
// one transaction. Throws CDBException.
void CreateAirfoilTables(IDatabase& database);

// Whether a library's "VersioneDB" value is one this program reads.
bool IsKnownLibraryVersion(const char* version);
