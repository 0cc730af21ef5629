/*
 * Reads one table of an Access file by running mdb-export and parsing the text it prints.
 * ReadTable starts the program and passes its output to ReadMdbExport, which splits it into rows,
 * finds the wanted columns in the header row and returns a reader that hands out the remaining
 * rows in the wanted order. The text is parsed in full before the first row is fetched, while a
 * wrong field count shows only when its row is reached. These failures are thrown as CDBException.
 */
#include "airfoils/MdbExportTables.h"

#include "platform/ProcessLauncher.h"
#include "platform/db/DBException.h"
#include "platform/db/DBRowReader.h"

#include <cctype>
#include <string>
#include <string_view>
#include <vector>

namespace {

// A library of tens of thousands of airfoils writes some tens of megabytes.
constexpr size_t kMaxExportBytes = size_t(1) << 30;

// The table's name for mdb-export and its columns in the order the reader delivers them;
// reordering a list changes the column indexes its users see.
struct CTableColumns {
    const char* table;
    std::vector<const char*> columns;
};

CTableColumns ColumnsOf(IAccessTables::Table table)
{
    switch (table) {
    case IAccessTables::Table::Curvane:
        return {"Curvane",
                {"Id", "Nome", "Note", "MaxWidth", "MaxWidthSuCorda", "MaxCamber", "MaxCamberSuCorda",
                 "CodiceLibreria", "IdInLibreria"}};
    case IAccessTables::Table::Coordinate:
        return {"Coordinate", {"Fk_Id_Profilo", "FlagSopraSotto", "X", "Y"}};
    case IAccessTables::Table::Librerie:
        return {"Librerie", {"Codice", "Nome", "DataImportazione"}};
    case IAccessTables::Table::Variabili:
        return {"Variabili", {"Nome", "Valore"}};
    }
    // Reached only by a value outside the enumeration.
    throw CDBException("No such table");
}

// Splits the export into rows of fields: a quoted field may hold tabs, line
// ends and doubled quotes; an empty unquoted field is a null.
std::vector<DBValues> ParseExport(std::string_view text, const char* table)
{
    std::vector<DBValues> rows;
    DBValues row;
    size_t i = 0;
    while (i < text.size()) {
        std::string field;
        bool quoted = false;
        // Each pass of the outer loop reads one field and the separator after it. The line
        // \"a\"\"b\", tab, tab, 5 gives the text a\"b, a null and the text 5.
        if (text[i] == '"') {
            quoted = true;
            for (++i;; ++i) {
                if (i >= text.size())
                    throw CDBException(CString::Formatted("mdb-export left a text of table %s unclosed", table));
                if (text[i] == '"') {
                    // A doubled quote stands for one quote and the field goes on; a single one
                    // ends it.
                    if (i + 1 < text.size() && text[i + 1] == '"') {
                        field += '"';
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += text[i];
            }
        } else {
            while (i < text.size() && text[i] != '\t' && text[i] != '\n' && text[i] != '\r')
                field += text[i++];
        }
        // The quotes tell an empty text from a null, so quoted has to be remembered beyond the
        // parsing of the field.
        row.push_back(!quoted && field.empty() ? CDBValue::Null() : CDBValue(std::move(field)));
        if (i < text.size() && text[i] == '\t') {
            ++i;
            continue;
        }
        // Accepts CR LF as well as LF; a CR followed by anything else ends in the exception below.
        if (i < text.size() && text[i] == '\r')
            ++i;
        if (i < text.size() && text[i] != '\n')
            throw CDBException(CString::Formatted("mdb-export wrote text after a quoted field of table %s", table));
        // Steps over the line end, or past the end of the text when the last line has none; that
        // row is kept too.
        ++i;
        rows.push_back(std::move(row));
        row.clear();
    }
    return rows;
}

bool SameName(const std::string& a, const char* b)
{
    const std::string_view other(b);
    if (a.size() != other.size())
        return false;
    // Plain char may be negative, which std::tolower does not accept, hence the casts.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(other[i])))
            return false;
    return true;
}

// The exported rows with the columns in the order asked for.
class CExportedRows : public CDBRowReader {
public:
    CExportedRows(std::vector<DBValues> rows, std::vector<size_t> order, const char* table)
        : m_rows(std::move(rows)), m_order(std::move(order)), m_table(table)
    {
    }

protected:
    bool FetchRow(DBValues& row) override
    {
        // Counting up before the read skips the header in row 0.
        if (++m_next >= m_rows.size())
            return false;
        const DBValues& exported = m_rows[m_next];
        // The indexes in m_order were found in the header, so a shorter row would be read beyond
        // its end without this check.
        if (exported.size() != m_rows[0].size())
            throw CDBException(CString::Formatted("row %zu of table %s has %zu fields, its header %zu", m_next, m_table,
                                                  exported.size(), m_rows[0].size()));
        for (const size_t column : m_order)
            row.push_back(exported[column]);
        return true;
    }

private:
    std::vector<DBValues> m_rows;   // the header first
    std::vector<size_t> m_order;
    // Points to a string literal from ColumnsOf, so it outlives the reader.
    const char* m_table;
    size_t m_next = 0;
};

}  // namespace

std::unique_ptr<CDBRowReader> ReadMdbExport(std::string_view text, IAccessTables::Table table)
{
    const CTableColumns wanted = ColumnsOf(table);
    std::vector<DBValues> rows = ParseExport(text, wanted.table);
    if (rows.empty())
        throw CDBException(CString::Formatted("mdb-export wrote no header for the table %s", wanted.table));
    // For each wanted column, its place in the export. If Coordinate came as X, Y, Fk_Id_Profilo,
    // FlagSopraSotto, this would be 2, 3, 0, 1. Extra columns in the export are ignored.
    std::vector<size_t> order;
    for (const char* column : wanted.columns) {
        size_t found = 0;
        // An empty header field is parsed as a null, so the kind is checked before Text is called.
        while (found < rows[0].size() &&
               !(rows[0][found].GetKind() == CDBValue::Kind::Text && SameName(rows[0][found].Text(), column)))
            ++found;
        if (found == rows[0].size())
            throw CDBException(CString::Formatted("the table %s has no column %s", wanted.table, column));
        order.push_back(found);
    }
    return std::make_unique<CExportedRows>(std::move(rows), std::move(order), wanted.table);
}

std::unique_ptr<CDBRowReader> CMdbExportTables::ReadTable(Table table)
{
    const char* name = ColumnsOf(table).table;
    // The tab given here is the separator ParseExport splits at, so the two must change together.
    // Both date options get one pattern, so dates arrive in a single form.
    const auto output = SpawnAndRead("mdb-export",
                                     {"-d", "\t", "-D", "%Y-%m-%d %H:%M:%S", "-T", "%Y-%m-%d %H:%M:%S",
                                      m_accessPath.str(), name},
                                     kMaxExportBytes);
    if (!output)
        throw CDBException(CString::Formatted("mdb-export cannot read the table %s", name));
    // The fields are copied out of the output, so the reader may outlive it.
    return ReadMdbExport(*output, table);
}

bool HasMdbExport()
{
    // Only looks the program up on the path, without running it.
    return !FindProgramOnPath("mdb-export").empty();
}
