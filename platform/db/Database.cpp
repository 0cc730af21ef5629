/*
 * Runs SQL over ODBC for SQLite and Access files. CDatabase holds a shared COdbcConnection, and
 * the statements and row readers it hands out hold it too, so the connection outlives Close while
 * one of them is alive. A statement text is prepared through the connection's cache, executed with
 * values bound for that one run, and its handle given back for reuse on destruction. Column values
 * arrive as text or null and are converted by CDBValue when read. Check turns the diagnostic
 * records of a failed ODBC call into a CDBException.
 */
#include "platform/db/Database.h"

#include "platform/db/DBException.h"

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <unordered_map>
#include <utility>

namespace {

const char* const kSqliteDriver = "SQLite3";
const char* const kSqliteLibrary = "/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so";
const char* const kAccessDriver = "MDBTools";
const char* const kAccessLibrary = "/usr/lib/x86_64-linux-gnu/odbc/libmdbodbc.so";

// Owns one ODBC handle.
class COdbcHandle {
public:
    explicit COdbcHandle(SQLSMALLINT type) : m_type(type) {}
    ~COdbcHandle()
    {
        if (m_handle)
            SQLFreeHandle(m_type, m_handle);
    }
    COdbcHandle(const COdbcHandle&) = delete;
    COdbcHandle& operator=(const COdbcHandle&) = delete;

    bool Allocate(SQLHANDLE parent) { return SQL_SUCCEEDED(SQLAllocHandle(m_type, parent, &m_handle)); }
    SQLSMALLINT Type() const { return m_type; }
    SQLHANDLE Get() const { return m_handle; }

private:
    SQLSMALLINT m_type;
    SQLHANDLE m_handle = SQL_NULL_HANDLE;
};

// The bracketed names at the start of a driver's message ("[unixODBC][SQLite]")
// are where it came from; the rest is the message, without the line end some
// drivers give it.
std::pair<std::string, std::string> SplitOrigin(std::string message)
{
    // For a message of nothing but blanks and line ends find_last_not_of gives npos, and npos + 1
    // is 0, so the whole text is erased.
    message.erase(message.find_last_not_of(" \r\n") + 1);
    size_t end = 0;
    // "[unixODBC][SQLite]no such table" moves end to 10 and then to 18, where the message begins.
    // A '[' without its ']' counts as part of the message.
    while (end < message.size() && message[end] == '[') {
        const size_t close = message.find(']', end);
        if (close == std::string::npos)
            break;
        end = close + 1;
    }
    return {message.substr(0, end), message.substr(end)};
}

// The handle's diagnostic records as an exception; `context` leads the message.
CDBException DriverError(const COdbcHandle& handle, const CString& context)
{
    std::string error;
    std::string states;
    SQLCHAR state[SQL_SQLSTATE_SIZE + 1];
    SQLINTEGER native = 0;
    SQLCHAR message[1024];
    SQLSMALLINT length = 0;
    // Records are numbered from 1, and the loop ends at the first number that has none. A message
    // longer than the buffer is cut to 1023 bytes, which still counts as success.
    for (SQLSMALLINT record = 1;
         SQL_SUCCEEDED(SQLGetDiagRec(handle.Type(), handle.Get(), record, state, &native, message,
                                     sizeof message, &length));
         ++record) {
        const auto [origin, text] = SplitOrigin(reinterpret_cast<const char*>(message));
        error += (error.empty() ? "" : "\n") + text;
        states += CString::Formatted("%sState:%s,Native:%ld,Origin:%s", states.empty() ? "" : "\n",
                                     reinterpret_cast<const char*>(state), long(native), origin.c_str())
                      .str();
    }
    if (error.empty())
        error = "the driver gave no reason";
    return CDBException(context.IsEmpty() ? CString(error) : context + ": " + error.c_str(), states);
}

// SQL_SUCCEEDED accepts plain success and success with information. SQL_NO_DATA counts as a
// failure here, so callers for whom it is a normal answer test for it first.
void Check(SQLRETURN result, const COdbcHandle& handle, const CString& context = "")
{
    if (!SQL_SUCCEEDED(result))
        throw DriverError(handle, context);
}

void CheckPath(const CString& path)
{
    if (path.IsEmpty())
        throw CDBException("No database file was given");
    // ';' ends an entry of the connection text and braces quote a value, so such a path could be
    // read as further entries.
    if (path.str().find_first_of(";{}") != std::string::npos)
        throw CDBException(CString::Formatted(
            "The database path '%s' holds ';', '{' or '}', which a connection text cannot carry", path.c_str()));
}

void CheckExists(const CString& path, const char* what)
{
    std::error_code error;
    // With the error_code argument a failed lookup does not throw a filesystem_error, which
    // handlers of CDBException would miss.
    const auto status = std::filesystem::status(path.c_str(), error);
    if (!std::filesystem::exists(status))
        throw CDBException(CString::Formatted("The %s '%s' does not exist", what, path.c_str()));
    if (!std::filesystem::is_regular_file(status))
        throw CDBException(CString::Formatted("The %s '%s' is not a file", what, path.c_str()));
}

CString InstalledDriver(const char* name, const char* libraryPath, const char* package)
{
    const CString driver = FindOdbcDriver(name, libraryPath);
    if (driver.IsEmpty())
        throw CDBException(CString::Formatted("The ODBC driver %s is not installed (Debian package %s)", name,
                                              package));
    return driver;
}

// The values of a statement as the driver reads them at its markers. The
// texts stay in the values, which outlive the execution.
class CBoundValues {
public:
    CBoundValues(const COdbcHandle& statement, const DBValues& values) : m_statement(statement)
    {
        // Sized before the first Bind: the driver keeps the addresses of the slots until
        // execution, and a growing vector would move them.
        m_slots.resize(values.size());
        for (size_t i = 0; i < values.size(); ++i)
            Bind(SQLUSMALLINT(i + 1), values[i], m_slots[i]);
    }
    // The statement handle can live on in the cache, so it must not keep pointers into slots and
    // texts that are about to go.
    ~CBoundValues() { SQLFreeStmt(m_statement.Get(), SQL_RESET_PARAMS); }
    CBoundValues(const CBoundValues&) = delete;
    CBoundValues& operator=(const CBoundValues&) = delete;

private:
    struct Slot {
        // The length in bytes for a text, SQL_NULL_DATA for null; for numbers it stays 0, as their
        // size follows from the C type.
        SQLLEN indicator = 0;
        SQLBIGINT integer = 0;
        double real = 0;
    };

    void Bind(SQLUSMALLINT marker, const CDBValue& value, Slot& slot)
    {
        SQLRETURN result = SQL_ERROR;
        switch (value.GetKind()) {
        case CDBValue::Kind::Null:
            slot.indicator = SQL_NULL_DATA;
            result = SQLBindParameter(m_statement.Get(), marker, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 1, 0,
                                      nullptr, 0, &slot.indicator);
            break;
        case CDBValue::Kind::Integer:
            slot.integer = value.Integer();
            result = SQLBindParameter(m_statement.Get(), marker, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0,
                                      &slot.integer, 0, &slot.indicator);
            break;
        case CDBValue::Kind::Real:
            slot.real = value.Real();
            result = SQLBindParameter(m_statement.Get(), marker, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 0, 0,
                                      &slot.real, 0, &slot.indicator);
            break;
        case CDBValue::Kind::Text: {
            const std::string& text = value.Text();
            // The explicit length spares the driver a search for a terminator. An empty text is
            // declared with column size 1, since a size of 0 can be refused as invalid, while the
            // indicator of 0 keeps the value itself empty.
            slot.indicator = SQLLEN(text.size());
            result = SQLBindParameter(m_statement.Get(), marker, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR,
                                      std::max<SQLULEN>(text.size(), 1), 0, const_cast<char*>(text.data()),
                                      slot.indicator, &slot.indicator);
            break;
        }
        }
        Check(result, m_statement, CString::Formatted("Value %u cannot be given to the statement", marker));
    }

    const COdbcHandle& m_statement;
    std::vector<Slot> m_slots;
};

}  // namespace

// Members are destroyed in reverse order, so the connection handle is freed before the environment
// it was allocated from.
struct COdbcConnection {
    COdbcHandle environment{SQL_HANDLE_ENV};
    COdbcHandle connection{SQL_HANDLE_DBC};
    bool connected = false;
    // Statements prepared before and no longer in use, by their text: a
    // save runs the same few statements for every airfoil, and preparing a
    // block insert costs more than running it.
    std::unordered_multimap<std::string, std::unique_ptr<COdbcHandle>> idle;

    ~COdbcConnection()
    {
        // Statement handles go first, while the connection they belong to still exists;
        // disconnecting must likewise come before the connection handle is freed.
        idle.clear();
        if (connected)
            SQLDisconnect(connection.Get());
    }

    // A statement handle, prepared with the text.
    std::unique_ptr<COdbcHandle> Prepare(const std::string& text)
    {
        // A cached statement leaves the map while it is in use. Two users of one text at the same
        // time therefore get separate handles, and the multimap can hold both once they are
        // released.
        const auto found = idle.find(text);
        if (found != idle.end()) {
            auto statement = std::move(found->second);
            idle.erase(found);
            return statement;
        }
        auto statement = std::make_unique<COdbcHandle>(SQL_HANDLE_STMT);
        if (!statement->Allocate(connection.Get()))
            throw DriverError(connection, "No statement can be made");
        Check(SQLPrepare(statement->Get(), reinterpret_cast<SQLCHAR*>(const_cast<char*>(text.c_str())),
                         SQLINTEGER(text.size())),
              *statement);
        return statement;
    }

    // Keeps the statement for its text's next use.
    void Release(std::string text, std::unique_ptr<COdbcHandle> statement)
    {
        // Closes an open cursor but keeps the prepared text, which is what makes the handle worth
        // caching.
        SQLFreeStmt(statement->Get(), SQL_CLOSE);
        // At 32 entries one is freed before the new one goes in. The map is unordered, so the one
        // that goes is arbitrary, not the oldest.
        if (idle.size() == kIdleStatements)
            idle.erase(idle.begin());
        idle.emplace(std::move(text), std::move(statement));
    }

    static constexpr size_t kIdleStatements = 32;
};

namespace {

void RunStatement(const COdbcHandle& statement, const DBValues& values)
{
    // Unbinds on return, when the driver has read the values; fetching rows later does not need
    // them.
    const CBoundValues bound(statement, values);
    const SQLRETURN result = SQLExecute(statement.Get());
    // An update or delete that touches no row gives SQL_NO_DATA in ODBC 3, which is no error.
    if (result != SQL_NO_DATA)
        Check(result, statement);
}

class COdbcStatement : public IDBStatement {
public:
    COdbcStatement(const CSqlText& sql, std::shared_ptr<COdbcConnection> connection)
        : IDBStatement(sql), m_connection(std::move(connection)), m_text(sql.Text()),
          m_statement(m_connection->Prepare(m_text))
    {
    }
    ~COdbcStatement() override { m_connection->Release(std::move(m_text), std::move(m_statement)); }
    COdbcStatement(const COdbcStatement&) = delete;
    COdbcStatement& operator=(const COdbcStatement&) = delete;

protected:
    long DoExecute(const DBValues& values) override
    {
        RunStatement(*m_statement, values);
        // -1 stands for a row count the driver cannot tell.
        SQLLEN rows = -1;
        if (!SQL_SUCCEEDED(SQLRowCount(m_statement->Get(), &rows)))
            rows = -1;
        SQLFreeStmt(m_statement->Get(), SQL_CLOSE);
        return long(rows);
    }

private:
    std::shared_ptr<COdbcConnection> m_connection;
    std::string m_text;
    std::unique_ptr<COdbcHandle> m_statement;
};

class COdbcRowReader : public CDBRowReader {
public:
    COdbcRowReader(const CSqlText& sql, const DBValues& values, std::shared_ptr<COdbcConnection> connection)
        : m_connection(std::move(connection)), m_text(sql.Text()), m_statement(m_connection->Prepare(m_text))
    {
        // The query runs in the constructor, so its errors come from DoQuery and not from the
        // first MoveNext. When it throws, the destructor does not run and the handle is freed
        // instead of cached.
        RunStatement(*m_statement, values);
        Check(SQLNumResultCols(m_statement->Get(), &m_columns), *m_statement);
    }
    ~COdbcRowReader() override { m_connection->Release(std::move(m_text), std::move(m_statement)); }
    COdbcRowReader(const COdbcRowReader&) = delete;
    COdbcRowReader& operator=(const COdbcRowReader&) = delete;

protected:
    bool FetchRow(DBValues& row) override
    {
        const SQLRETURN result = SQLFetch(m_statement->Get());
        // A statement without a result set has no columns, and SQLFetch reports an error for it;
        // testing the count before Check makes it read as an empty result.
        if (result == SQL_NO_DATA || m_columns == 0)
            return false;
        Check(result, *m_statement);
        for (SQLUSMALLINT column = 1; column <= SQLUSMALLINT(m_columns); ++column)
            row.push_back(ReadColumn(column));
        return true;
    }

private:
    // The driver's text of the column, in pieces when it is long.
    CDBValue ReadColumn(SQLUSMALLINT column)
    {
        // A text of 1200 bytes takes three calls, giving 511, 511 and 178 bytes. SQLGetData
        // returns success with information while more remains and plain success with the last
        // piece, which ends the loop.
        std::string text;
        char piece[512];
        for (;;) {
            SQLLEN length = 0;
            const SQLRETURN result = SQLGetData(m_statement->Get(), column, SQL_C_CHAR, piece, sizeof piece, &length);
            if (result == SQL_NO_DATA)
                break;
            Check(result, *m_statement);
            if (length == SQL_NULL_DATA)
                return CDBValue::Null();
            // length is what remained before this call, not what was written. A cut piece holds
            // 511 bytes and the terminator, so 511 bytes fit and 512 do not. SQL_NO_TOTAL, for an
            // unknown length, is negative and is tested before the cast.
            const bool cut = length == SQL_NO_TOTAL || size_t(length) >= sizeof piece;
            text.append(piece, cut ? sizeof piece - 1 : size_t(length));
            if (result == SQL_SUCCESS)
                break;
        }
        return CDBValue(std::move(text));
    }

    std::shared_ptr<COdbcConnection> m_connection;
    std::string m_text;
    std::unique_ptr<COdbcHandle> m_statement;
    SQLSMALLINT m_columns = 0;
};

}  // namespace

CDatabase::CDatabase() = default;

CDatabase::~CDatabase() = default;

void CDatabase::OpenEx(const CString& connect, bool readOnly)
{
    // The previous connection is let go first. The new one is built in a local and stored only
    // once connected, so after a failure the object is closed and not half open.
    Close();
    auto connection = std::make_shared<COdbcConnection>();
    if (!connection->environment.Allocate(SQL_NULL_HANDLE))
        throw CDBException("The ODBC driver manager cannot be started");
    // The version has to be set before a connection can be allocated from the environment.
    Check(SQLSetEnvAttr(connection->environment.Get(), SQL_ATTR_ODBC_VERSION,
                        reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0),
          connection->environment);
    if (!connection->connection.Allocate(connection->environment.Get()))
        throw DriverError(connection->environment, "No connection can be made");
    // The mode is asked for before connecting. Its result is not checked, so a driver that does
    // not know it can still open the database.
    if (readOnly)
        SQLSetConnectAttr(connection->connection.Get(), SQL_ATTR_ACCESS_MODE,
                          reinterpret_cast<SQLPOINTER>(SQL_MODE_READ_ONLY), SQL_IS_UINTEGER);
    std::string text = connect.str();
    Check(SQLDriverConnect(connection->connection.Get(), nullptr, reinterpret_cast<SQLCHAR*>(text.data()),
                           SQLSMALLINT(text.size()), nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT),
          connection->connection, "The database cannot be opened");
    // Set only now, so that the destructor does not disconnect a connection that was never made.
    connection->connected = true;
    m_connection = std::move(connection);
}

void CDatabase::OpenFile(const CString& path, FileMode mode)
{
    CheckPath(path);
    if (mode == FileMode::OpenExisting)
        CheckExists(path, "database file");
    const CString driver = InstalledDriver(kSqliteDriver, kSqliteLibrary, "libsqliteodbc");
    CString connect = CString::Formatted("Driver=%s;Database=%s;", driver.c_str(), path.c_str());
    // SQLite creates a missing file by default; this stops it even when the file vanishes after
    // CheckExists.
    if (mode == FileMode::OpenExisting)
        connect += "NoCreat=1;";
    try {
        OpenEx(connect);
    } catch (const CDBException& error) {
        throw CDBException(CString::Formatted("The database file '%s' cannot be opened: %s", path.c_str(),
                                              error.m_strError.c_str()),
                           error.m_strStateNativeOrigin);
    }
}

void CDatabase::OpenAccessFile(const CString& path)
{
    CheckPath(path);
    CheckExists(path, "Access file");
    if (!IsAccessFile(path))
        throw CDBException(CString::Formatted("The file '%s' is not an Access database", path.c_str()));
    const CString driver = InstalledDriver(kAccessDriver, kAccessLibrary, "odbc-mdbtools");
    try {
        OpenEx(CString::Formatted("Driver=%s;DBQ=%s;", driver.c_str(), path.c_str()), true);
    } catch (const CDBException& error) {
        throw CDBException(CString::Formatted("The Access file '%s' cannot be read: %s", path.c_str(),
                                              error.m_strError.c_str()),
                           error.m_strStateNativeOrigin);
    }
}

void CDatabase::Close()
{
    m_connection.reset();
}

COdbcConnection& CDatabase::Open() const
{
    if (!m_connection)
        throw CDBException("The database is not open");
    return *m_connection;
}

std::unique_ptr<IDBStatement> CDatabase::DoPrepare(const CSqlText& sql)
{
    // Called for its check alone: the statement's constructor uses the connection without testing
    // it for null.
    Open();
    return std::make_unique<COdbcStatement>(sql, m_connection);
}

std::unique_ptr<CDBRowReader> CDatabase::DoQuery(const CSqlText& sql, const DBValues& values)
{
    Open();
    return std::make_unique<COdbcRowReader>(sql, values, m_connection);
}

void CDatabase::DoBeginTrans()
{
    COdbcConnection& connection = Open();
    // ODBC has no call to begin: with autocommit off the next statement starts the transaction,
    // which lasts until SQLEndTran.
    Check(SQLSetConnectAttr(connection.connection.Get(), SQL_ATTR_AUTOCOMMIT,
                            reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), SQL_IS_UINTEGER),
          connection.connection, "No transaction can be opened");
}

void CDatabase::DoEndTrans(bool commit)
{
    COdbcConnection& connection = Open();
    // The transaction must end before autocommit comes back on, because turning it on commits what
    // is open, even work meant to be rolled back. If ending it fails, Check throws and autocommit
    // stays off.
    Check(SQLEndTran(SQL_HANDLE_DBC, connection.connection.Get(), commit ? SQL_COMMIT : SQL_ROLLBACK),
          connection.connection, commit ? "The transaction cannot be committed" : "The transaction cannot be rolled back");
    Check(SQLSetConnectAttr(connection.connection.Get(), SQL_ATTR_AUTOCOMMIT,
                            reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), SQL_IS_UINTEGER),
          connection.connection);
}

// Access files name their engine after the first four bytes.
bool IsAccessFile(const CString& path)
{
    // Four bytes to skip and 15 for the name. A file shorter than 19 bytes puts the stream into
    // failure, which the return tests first.
    char head[19] = {};
    std::ifstream file(path.c_str(), std::ios::binary);
    file.read(head, sizeof head);
    const std::string_view engine(head + 4, 15);
    return file && (engine == "Standard Jet DB" || engine == "Standard ACE DB");
}

// Gives a value fit for the Driver= entry: the name when it is registered, else the library's
// path, since unixODBC takes either. Empty means neither was found.
CString FindOdbcDriver(const char* name, const char* libraryPath)
{
    COdbcHandle environment(SQL_HANDLE_ENV);
    if (environment.Allocate(SQL_NULL_HANDLE) &&
        SQL_SUCCEEDED(SQLSetEnvAttr(environment.Get(), SQL_ATTR_ODBC_VERSION,
                                    reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0))) {
        SQLCHAR driver[256];
        SQLCHAR attributes[1024];
        SQLSMALLINT driverLength = 0;
        SQLSMALLINT attributesLength = 0;
        SQLUSMALLINT direction = SQL_FETCH_FIRST;
        while (SQL_SUCCEEDED(SQLDrivers(environment.Get(), direction, driver, sizeof driver, &driverLength,
                                        attributes, sizeof attributes, &attributesLength))) {
            if (std::string_view(reinterpret_cast<const char*>(driver)) == name)
                return name;
            direction = SQL_FETCH_NEXT;
        }
    }
    std::error_code error;
    return std::filesystem::is_regular_file(libraryPath, error) ? CString(libraryPath) : CString();
}
