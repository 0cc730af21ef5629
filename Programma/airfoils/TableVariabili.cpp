/*
 * Looks up one named value in the variables table.
 */
#include "airfoils/TableVariabili.h"

#include "platform/db/DBRowReader.h"
#include "platform/db/IDatabase.h"

#include <memory>

bool CTableVariabili::GetValue(const CString& name, CString& value)
{
    value.Empty();
    std::unique_ptr<CDBRowReader> rows;
    if (!Guarded([&] { rows = m_database.Query("SELECT [Valore] FROM [Variabili] WHERE [Nome] = ? LIMIT 1", {name}); },
                 Failure::Silent))
        return false;
    bool found = false;
    return Guarded([&] {
        // A row whose value is null counts as not found, whereas an empty text is found and gives
        // true.
        if (rows->MoveNext() && !rows->IsNull(0)) {
            value = rows->GetText(0);
            found = true;
        }
    }) && found;
}
