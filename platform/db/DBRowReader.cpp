/*
 * Holds the current row for the typed getters and leaves fetching to a subclass's FetchRow. The
 * getters go through Value, which checks that a row is current and the column exists, then convert
 * through CDBValue and call Refuse when that fails.
 */
#include "platform/db/DBRowReader.h"

#include "platform/db/DBException.h"

CDBRowReader::~CDBRowReader() = default;

bool CDBRowReader::MoveNext()
{
    // COdbcRowReader's FetchRow appends to the row, so it has to be empty first.
    m_row.clear();
    m_onRow = FetchRow(m_row);
    return m_onRow;
}

const CDBValue& CDBRowReader::Value(int column) const
{
    if (!m_onRow)
        throw CDBException("No row has been read");
    if (column < 0 || size_t(column) >= m_row.size())
        throw CDBException(CString::Formatted("There is no column %d: the row has %zu", column, m_row.size()));
    return m_row[size_t(column)];
}

void CDBRowReader::Refuse(int column, const char* wanted) const
{
    // Describe shows a text in quotes and a null as NULL.
    throw CDBException(CString::Formatted("Column %d holds %s, not %s", column,
                                          Describe(Value(column)).c_str(), wanted));
}

bool CDBRowReader::IsNull(int column) const
{
    return Value(column).IsNull();
}

int CDBRowReader::GetInt(int column) const
{
    int value = 0;
    if (!Value(column).ToInt(value))
        Refuse(column, "a 32-bit integer");
    return value;
}

double CDBRowReader::GetDouble(int column) const
{
    double value = 0;
    if (!Value(column).ToDouble(value))
        Refuse(column, "a number");
    return value;
}

CString CDBRowReader::GetText(int column) const
{
    std::string value;
    if (!Value(column).ToText(value))
        Refuse(column, "a text");
    return CString(std::move(value));
}
