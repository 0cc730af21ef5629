/*
 * Puts the checks that connections share in front of the driver work: the public calls test the
 * values or the transaction flag, then hand over to the virtual Do methods a subclass supplies.
 */
#include "platform/db/IDatabase.h"

#include "platform/db/DBException.h"

#include <algorithm>

IDBStatement::IDBStatement(const CSqlText& sql) : m_sql(sql) {}

IDBStatement::~IDBStatement() = default;

long IDBStatement::Execute(const DBValues& values)
{
    CheckValues(m_sql, values);
    return DoExecute(values);
}

IDatabase::~IDatabase() = default;

long IDatabase::ExecuteSQL(const CSqlText& sql, const DBValues& values)
{
    return Prepare(sql)->Execute(values);
}

std::unique_ptr<CDBRowReader> IDatabase::Query(const CSqlText& sql, const DBValues& values)
{
    CheckValues(sql, values);
    return DoQuery(sql, values);
}

void IDatabase::BeginTrans()
{
    if (m_inTransaction)
        throw CDBException("A transaction is open already");
    DoBeginTrans();
    // Set only after DoBeginTrans returns: when that throws, no transaction counts as open and
    // BeginTrans may be tried again.
    m_inTransaction = true;
}

void IDatabase::CommitTrans()
{
    if (!m_inTransaction)
        throw CDBException("No transaction is open");
    DoEndTrans(true);
    // A commit that throws leaves the flag set, so Rollback is still accepted afterwards.
    m_inTransaction = false;
}

void IDatabase::Rollback()
{
    if (!m_inTransaction)
        throw CDBException("No transaction is open");
    DoEndTrans(false);
    m_inTransaction = false;
}

void CheckValues(const CSqlText& sql, const DBValues& values)
{
    const int markers = sql.MarkerCount();
    if (size_t(markers) != values.size())
        throw CDBException(CString::Formatted("The statement's markers take %d values, %zu were given: %s",
                                              markers, values.size(), sql.Text().c_str()));
    const auto holdsNul = [](const CDBValue& value) {
        return value.GetKind() == CDBValue::Kind::Text && value.Text().find('\0') != std::string::npos;
    };
    // Positions in the message count from 1: a NUL in the second of three values gives a distance
    // of 1 and is reported as value 2.
    const auto bad = std::find_if(values.begin(), values.end(), holdsNul);
    if (bad != values.end())
        throw CDBException(CString::Formatted("Value %td is a text holding a NUL byte, which cannot be stored",
                                              bad - values.begin() + 1));
}
