/*
 * Asks at construction whether a transaction is open and keeps to that answer: a transaction of
 * its own when there was none, else a savepoint inside the open one.
 */
#include "platform/db/DBSavepoint.h"

#include "platform/db/DBException.h"

CDBSavepoint::CDBSavepoint(IDatabase& database) : m_database(database), m_nested(database.InTransaction())
{
    if (m_nested)
        m_database.ExecuteSQL("SAVEPOINT [Step]");
    else
        m_database.BeginTrans();
}

CDBSavepoint::~CDBSavepoint()
{
    if (m_done)
        return;
    try {
        Undo();
    } catch (const CDBException&) {
        // The driver ends an unfinished transaction when the connection goes.
    }
}

void CDBSavepoint::Undo()
{
    if (!m_nested) {
        if (m_database.InTransaction())
            m_database.Rollback();
        return;
    }
    m_database.ExecuteSQL("ROLLBACK TO SAVEPOINT [Step]");
    // Rolling back to a savepoint leaves it on the stack, so it is released as well.
    m_database.ExecuteSQL("RELEASE SAVEPOINT [Step]");
}

void CDBSavepoint::Commit()
{
    if (m_nested)
        m_database.ExecuteSQL("RELEASE SAVEPOINT [Step]");
    else
        m_database.CommitTrans();
    m_done = true;
}
