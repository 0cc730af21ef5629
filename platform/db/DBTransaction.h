#pragma once

#include "platform/db/IDatabase.h"

// Opens a transaction; Commit keeps what was done, and leaving the scope
// without it (an error, an early return) rolls it back.
class CDBTransaction {
public:
    explicit CDBTransaction(IDatabase& database);
    ~CDBTransaction();
    CDBTransaction(const CDBTransaction&) = delete;
    CDBTransaction& operator=(const CDBTransaction&) = delete;

    void Commit();

private:
    IDatabase& m_database;
    bool m_done = false;
};
