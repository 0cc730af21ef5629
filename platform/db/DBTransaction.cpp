#include "platform/db/DBTransaction.h"

#include "platform/db/DBException.h"

CDBTransaction::CDBTransaction(IDatabase& database) : m_database(database)
{
    m_database.BeginTrans();
}

CDBTransaction::~CDBTransaction()
{
    if (m_done || !m_database.InTransaction())
        return;
    try {
        m_database.Rollback();
    } catch (const CDBException&) {
        // The driver ends an unfinished transaction when the connection goes.
    }
}

void CDBTransaction::Commit()
{
    m_database.CommitTrans();
    m_done = true;
}
