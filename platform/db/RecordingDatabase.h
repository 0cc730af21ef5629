#pragma once

#include "platform/CString.h"
#include "platform/db/IDatabase.h"

#include <deque>
#include <string>
#include <utility>
#include <vector>

// Stands in for a database in model tests: records each statement run, with
// its values, and each transaction step, and answers with scripted replies.
// Values are checked against the markers as a real connection checks them.
class CRecordingDatabase : public IDatabase {
public:
    struct Call {
        std::string sql;   // "BEGIN", "COMMIT" and "ROLLBACK" for the transaction steps
        DBValues values;
    };

    std::vector<Call> calls;

    // Replies handed to the statements in the order they run, queries and
    // others alike; once none is left, a query reads no row and a statement
    // changes one.
    void ReplyRows(std::vector<DBValues> rows) { m_replies.push_back({std::move(rows), 1, {}}); }
    void ReplyRowsChanged(long count) { m_replies.push_back({{}, count, {}}); }
    void ReplyError(CString message) { m_replies.push_back({{}, 0, std::move(message)}); }

protected:
    std::unique_ptr<IDBStatement> DoPrepare(const CSqlText& sql) override;
    std::unique_ptr<CDBRowReader> DoQuery(const CSqlText& sql, const DBValues& values) override;
    void DoBeginTrans() override;
    void DoEndTrans(bool commit) override;

private:
    struct Reply {
        std::vector<DBValues> rows;
        long rowsChanged = 1;
        CString error;   // when set, the statement fails with it
    };

    friend class CRecordedStatement;
    // Records the call and hands out its reply; throws the scripted error.
    Reply Run(const CSqlText& sql, const DBValues& values);

    std::deque<Reply> m_replies;
};
