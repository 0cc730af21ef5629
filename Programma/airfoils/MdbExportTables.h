#pragma once

#include "airfoils/AccessLibraryImport.h"

#include "platform/CString.h"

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

// Whether mdb-export can be run.
bool HasMdbExport();
