#pragma once

#include "platform/CString.h"
#include "platform/db/DBValue.h"

// The rows of a query, read forward one at a time. Columns are numbered from 0
// in the order the statement names them. A typed read throws CDBException,
// naming the column and what it holds, when the value is null or does not
// convert exactly; IsNull asks first.
class CDBRowReader {
public:
    virtual ~CDBRowReader();

    // Moves to the next row, the first one on the first call; false after the
    // last one.
    bool MoveNext();

    bool IsNull(int column) const;
    int GetInt(int column) const;
    double GetDouble(int column) const;
    CString GetText(int column) const;

protected:
    // Fills the values of the next row; false after the last one.
    virtual bool FetchRow(DBValues& row) = 0;

private:
    const CDBValue& Value(int column) const;
    [[noreturn]] void Refuse(int column, const char* wanted) const;

    DBValues m_row;
    bool m_onRow = false;
};
