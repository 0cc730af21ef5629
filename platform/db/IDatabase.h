#pragma once

#include "platform/db/DBRowReader.h"
#include "platform/db/DBValue.h"
#include "platform/db/SqlText.h"

#include <memory>

// A statement prepared once and run again with new values, as a block of
// inserts is.
class IDBStatement {
public:
    virtual ~IDBStatement();

    // Runs with `values` at the markers, in order: the number of rows changed,
    // -1 when the driver does not say. Throws CDBException when the values do
    // not match the markers or the driver refuses.
    long Execute(const DBValues& values = {});

protected:
    explicit IDBStatement(const CSqlText& sql);

    virtual long DoExecute(const DBValues& values) = 0;

    const CSqlText& Sql() const { return m_sql; }

private:
    CSqlText m_sql;
};

// A connection to a database, for model code: statements take their values
// only as parameters. Failures throw CDBException. CDatabase reaches a real
// database through ODBC; CRecordingDatabase stands in for it in tests.
class IDatabase {
public:
    virtual ~IDatabase();

    std::unique_ptr<IDBStatement> Prepare(const CSqlText& sql) { return DoPrepare(sql); }
    // Prepares and runs a statement once: the number of rows changed.
    long ExecuteSQL(const CSqlText& sql, const DBValues& values = {});
    // Runs a query; its rows come through the reader.
    std::unique_ptr<CDBRowReader> Query(const CSqlText& sql, const DBValues& values = {});

    // One transaction at a time; CDBTransaction pairs them.
    void BeginTrans();
    void CommitTrans();
    void Rollback();
    bool InTransaction() const { return m_inTransaction; }

protected:
    virtual std::unique_ptr<IDBStatement> DoPrepare(const CSqlText& sql) = 0;
    virtual std::unique_ptr<CDBRowReader> DoQuery(const CSqlText& sql, const DBValues& values) = 0;
    virtual void DoBeginTrans() = 0;
    virtual void DoEndTrans(bool commit) = 0;

private:
    bool m_inTransaction = false;
};

// Throws CDBException unless the values fit the statement: one for each
// marker, and no text holding a NUL byte (the SQLite driver stores such a
// text but reads it back cut at the NUL).
void CheckValues(const CSqlText& sql, const DBValues& values);
