/*
 * Reads the codes of the imported libraries and lists them in a combo through the ILibraryCombo
 * interface.
 */
#include "airfoils/TableLibrerie.h"

#include "airfoils/LibraryCombo.h"

#include "platform/db/DBRowReader.h"
#include "platform/db/IDatabase.h"

#include <memory>
#include <vector>

// The codes are cleared first; if reading fails midway, those read so far stay in the vector.
bool CTableLibrerie::ReadCodes(std::vector<int>& codes)
{
    codes.clear();
    std::unique_ptr<CDBRowReader> rows;
    if (!Guarded([&] { rows = m_database.Query("SELECT [Codice] FROM [Librerie] WHERE [Codice] > 0 ORDER BY [Codice]"); },
                 Failure::Silent))
        return false;
    return Guarded([&] {
        while (rows->MoveNext())
            codes.push_back(rows->GetInt(0));
    });
}

bool CTableLibrerie::FillLibraryCombo(ILibraryCombo& combo)
{
    std::vector<int> codes;
    // The list is complete before the combo is touched, so a failed read adds no entries.
    if (!ReadCodes(codes))
        return false;
    for (const int code : codes)
        combo.SetItemData(combo.AddString(CString::Formatted("the airfoils of the library N.%i", code)), code);
    return true;
}
