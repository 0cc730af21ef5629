/*
 * Gives database code shared helpers for escaping LIKE patterns, turning exceptions into messages
 * and a result, and reading only finite numbers.
 */
#include "airfoils/MioRecordset.h"

#include "platform/Reporter.h"
#include "platform/db/DBException.h"
#include "platform/db/DBRowReader.h"

#include <cmath>
#include <new>

CString CMioRecordset::EscapeLikeText(const CString& text)
{
    std::string escaped;
    for (const char c : text.str()) {
        // The backslash is escaped too, or one in the text would act on the character after it:
        // 5%_a becomes 5\\%\\_a.
        if (c == '\\' || c == '%' || c == '_')
            escaped += '\\';
        escaped += c;
    }
    return CString(std::move(escaped));
}

bool CMioRecordset::Guarded(const std::function<void()>& step, Failure failure)
{
    try {
        step();
        return true;
    } catch (const CDBException& error) {
        // Only database errors can be kept quiet; lack of memory is shown whatever failure says,
        // and other exceptions pass through.
        if (failure == Failure::Reported) {
            AfxMessageBox(error.m_strError, MessageKind::Warning);
            if (!error.m_strStateNativeOrigin.IsEmpty())
                AfxMessageBox(error.m_strStateNativeOrigin, MessageKind::Warning);
        }
    } catch (const std::bad_alloc&) {
        AfxMessageBox("Memory Exception", MessageKind::Warning);
    }
    return false;
}

double CMioRecordset::ReadFinite(const CDBRowReader& row, int column)
{
    const double value = row.GetDouble(column);
    // Throwing CDBException lets a step run by Guarded report the bad column like any database
    // error.
    if (!std::isfinite(value))
        throw CDBException(CString::Formatted("Column %d holds '%s', not a finite number", column,
                                              row.GetText(column).c_str()));
    return value;
}
