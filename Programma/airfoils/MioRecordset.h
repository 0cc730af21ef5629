#pragma once

#include "platform/CString.h"

#include <functional>

class CDBRowReader;
class IDatabase;

// The base of the airfoil library's tables. Their operations never throw:
// each database step runs guarded, and a failure shows the driver's text and
// then its state, native error and origin (a failed open shows nothing),
// a memory failure "Memory Exception", and the step answers false.
class CMioRecordset {
public:
    explicit CMioRecordset(IDatabase& database) : m_database(database) {}

    IDatabase& GetDatabase() const { return m_database; }

    // The text with '\', '%' and '_' escaped by '\', so that a LIKE pattern
    // with ESCAPE '\' matches it literally.
    static CString EscapeLikeText(const CString& text);

    enum class Failure { Reported, Silent };

    // Runs one step; true when it succeeded.
    static bool Guarded(const std::function<void()>& step, Failure failure = Failure::Reported);

protected:

    // The column's number; refused unless it is finite.
    static double ReadFinite(const CDBRowReader& row, int column);

    IDatabase& m_database;
};
