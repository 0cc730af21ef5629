#pragma once

#include "platform/db/IDatabase.h"

// One step kept or undone as a whole: a transaction of its own or, inside a
// transaction the caller holds, a savepoint of it, so that a step that fails
// undoes only itself and the caller's earlier work stands. Commit keeps it;
// leaving the scope without it (an error, an early return) undoes it.
class CDBSavepoint {
public:
    explicit CDBSavepoint(IDatabase& database);
    ~CDBSavepoint();
    CDBSavepoint(const CDBSavepoint&) = delete;
    CDBSavepoint& operator=(const CDBSavepoint&) = delete;

    void Commit();

private:
    void Undo();

    IDatabase& m_database;
    bool m_nested;
    bool m_done = false;
};
