#pragma once

#include "platform/CString.h"

#include <memory>

class CDBRowReader;
class IDatabase;

// The tables of an Access airfoil library, read once each, in the column
// order of their SELECT.
class IAccessTables {
public:
    enum class Table { Curvane, Coordinate, Librerie, Variabili };

    virtual ~IAccessTables();
    // Curvane: Id, Nome, Note, MaxWidth, MaxWidthSuCorda, MaxCamber,
    // MaxCamberSuCorda, CodiceLibreria, IdInLibreria; Coordinate:
    // Fk_Id_Profilo, FlagSopraSotto, X, Y; Librerie: Codice, Nome,
    // DataImportazione; Variabili: Nome, Valore. Throws CDBException.
    virtual std::unique_ptr<CDBRowReader> ReadTable(Table table) = 0;
};

// The tables through an ODBC connection to the Access file. The MDB Tools
// driver takes only plain SELECTs of named columns (no brackets, markers,
// sorting or joins), so that is all that is asked of it.
class COdbcAccessTables : public IAccessTables {
public:
    explicit COdbcAccessTables(IDatabase& source) : m_source(source) {}
    std::unique_ptr<CDBRowReader> ReadTable(Table table) override;

private:
    IDatabase& m_source;
};

// Copies the library's rows into a new airfoil library at `libraryPath`,
// checking every value; the file appears only when the whole copy
// succeeded. False after a message naming what was refused.
bool ImportAccessLibrary(IAccessTables& source, const CString& libraryPath);

// The Access file through the MDB Tools ODBC driver, else through the
// mdb-export program.
bool ImportAccessFile(const CString& accessPath, const CString& libraryPath);
