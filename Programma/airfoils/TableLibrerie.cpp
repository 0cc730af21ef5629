#include "airfoils/TableLibrerie.h"

#include "airfoils/LibraryCombo.h"

#include "platform/db/DBRowReader.h"
#include "platform/db/IDatabase.h"

#include <memory>
#include <vector>

bool CTableLibrerie::FillLibraryCombo(ILibraryCombo& combo)
{
    std::unique_ptr<CDBRowReader> rows;
    if (!Guarded([&] { rows = m_database.Query("SELECT [Codice] FROM [Librerie] WHERE [Codice] > 0 ORDER BY [Codice]"); },
                 Failure::Silent))
        return false;
    std::vector<int> codes;
    if (!Guarded([&] {
            while (rows->MoveNext())
                codes.push_back(rows->GetInt(0));
        }))
        return false;
    for (const int code : codes)
        combo.SetItemData(combo.AddString(CString::Formatted("the airfoils of the library N.%i", code)), code);
    return true;
}
