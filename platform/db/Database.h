#pragma once

#include "platform/CString.h"
#include "platform/db/IDatabase.h"

#include <memory>

struct COdbcConnection;

// A connection through the ODBC driver manager (unixODBC). SQLite files are
// the program's own databases; Access files are read through the MDB Tools
// driver, to be imported. Values come back as the driver's texts and the row
// reader converts them: the SQLite driver gives reals with 15 significant
// digits.
class CDatabase : public IDatabase {
public:
    enum class FileMode { OpenExisting, CreateIfMissing };

    CDatabase();
    ~CDatabase() override;
    CDatabase(const CDatabase&) = delete;
    CDatabase& operator=(const CDatabase&) = delete;

    // A connection text of the driver manager, such as "Driver=SQLite3;Database=/x/y.db;".
    void OpenEx(const CString& connect, bool readOnly = false);
    // An SQLite file through the SQLite ODBC driver; no data source needs to
    // be set up. Paths holding ';', '{' or '}' are refused, since the
    // connection text cannot carry them.
    void OpenFile(const CString& path, FileMode mode);
    // An existing Access file, read-only, through the MDB Tools driver.
    void OpenAccessFile(const CString& path);
    // Statements and readers still open keep the connection until they go.
    void Close();
    bool IsOpen() const { return m_connection != nullptr; }

protected:
    std::unique_ptr<IDBStatement> DoPrepare(const CSqlText& sql) override;
    std::unique_ptr<CDBRowReader> DoQuery(const CSqlText& sql, const DBValues& values) override;
    void DoBeginTrans() override;
    void DoEndTrans(bool commit) override;

private:
    COdbcConnection& Open() const;

    std::shared_ptr<COdbcConnection> m_connection;
};

// Whether the file begins as an Access (Jet or ACE) database does.
bool IsAccessFile(const CString& path);

// The installed driver of that name, else the driver library at the path
// when it exists, as the text to give after "Driver="; empty when neither.
CString FindOdbcDriver(const char* name, const char* libraryPath);
