#pragma once

#include "airfoils/AccessLibraryImport.h"

#include "platform/CString.h"

#include <memory>
#include <string_view>

// The tables of an Access file as the mdb-export program of MDB Tools
// writes them: tab-separated, texts quoted, a null an empty field, dates as
// "YYYY-MM-DD hh:mm:ss", one run per table.
class CMdbExportTables : public IAccessTables {
public:
    explicit CMdbExportTables(CString accessPath) : m_accessPath(std::move(accessPath)) {}
    std::unique_ptr<CDBRowReader> ReadTable(Table table) override;

private:
    CString m_accessPath;
};

// The rows of one table from mdb-export's text, the columns in the order
// IAccessTables gives them. Throws CDBException.
std::unique_ptr<CDBRowReader> ReadMdbExport(std::string_view text, IAccessTables::Table table);

// Whether mdb-export can be run.
bool HasMdbExport();
