/*
 * Logs statements and transaction steps in `calls` and answers statements from the reply queue,
 * running no SQL at all; prepared statements and queries meet in Run, so they share one queue in
 * running order.
 */
#include "platform/db/RecordingDatabase.h"

#include "platform/db/DBException.h"

#include <utility>

class CRecordedStatement : public IDBStatement {
public:
    CRecordedStatement(const CSqlText& sql, CRecordingDatabase& database) : IDBStatement(sql), m_database(database)
    {
    }

protected:
    long DoExecute(const DBValues& values) override { return m_database.Run(Sql(), values).rowsChanged; }

private:
    // A reference, so the database must outlive the statements it prepared.
    CRecordingDatabase& m_database;
};

namespace {

class CScriptedRows : public CDBRowReader {
public:
    explicit CScriptedRows(std::vector<DBValues> rows) : m_rows(std::move(rows)) {}

protected:
    bool FetchRow(DBValues& row) override
    {
        if (m_next == m_rows.size())
            return false;
        row = m_rows[m_next++];
        return true;
    }

private:
    std::vector<DBValues> m_rows;
    size_t m_next = 0;
};

}  // namespace

CRecordingDatabase::Reply CRecordingDatabase::Run(const CSqlText& sql, const DBValues& values)
{
    // Recorded before the reply is looked at, so a statement scripted to fail still appears in
    // `calls`.
    calls.push_back({sql.Text(), values});
    if (m_replies.empty())
        return {};
    Reply reply = std::move(m_replies.front());
    // Popped before the throw: a scripted error fails one statement, and the next gets the
    // following reply.
    m_replies.pop_front();
    if (!reply.error.IsEmpty())
        throw CDBException(reply.error);
    return reply;
}

std::unique_ptr<IDBStatement> CRecordingDatabase::DoPrepare(const CSqlText& sql)
{
    return std::make_unique<CRecordedStatement>(sql, *this);
}

std::unique_ptr<CDBRowReader> CRecordingDatabase::DoQuery(const CSqlText& sql, const DBValues& values)
{
    return std::make_unique<CScriptedRows>(Run(sql, values).rows);
}

void CRecordingDatabase::DoBeginTrans()
{
    calls.push_back({"BEGIN", {}});
}

void CRecordingDatabase::DoEndTrans(bool commit)
{
    calls.push_back({commit ? "COMMIT" : "ROLLBACK", {}});
}
