/*
 * Finds, lists, adds, changes and deletes airfoil rows, and cuts and counts UTF-8 text. The
 * searches go through FindFirst, which loads the row it finds into the members; Update and Insert
 * write the members back through RowValues. Database work runs inside Guarded, whose result tells
 * whether it went through, and a separate flag or row count tells whether it had the wanted
 * effect.
 */
#include "airfoils/TableCurvane.h"

#include "platform/db/DBException.h"
#include "platform/db/DBRowReader.h"
#include "platform/db/DBSavepoint.h"
#include "platform/db/IDatabase.h"

#include <cmath>
#include <memory>

namespace {

// In UTF-8 the bytes after the first of a character have the form 10xxxxxx. "é" is C3 A9: C3
// counts as a start, A9 does not.
bool IsCharacterStart(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
}

}  // namespace

// Values are appended in the order of the markers, so each criterion must bring its values in the
// order of its own. "a = ?" and then "b = ?" give "a = ? AND b = ?"; a criterion with OR needs its
// own parentheses, since AND binds tighter.
void CCurvaneFilter::Add(const CSqlText& criterion, DBValues criterionValues)
{
    if (!empty)
        where += " AND ";
    where += criterion;
    values.insert(values.end(), criterionValues.begin(), criterionValues.end());
    empty = false;
}

bool CTableCurvane::FindFirst(const CSqlText& where, const DBValues& values)
{
    std::unique_ptr<CDBRowReader> row;
    CSqlText sql = "SELECT [Id], [Nome], [Note], [MaxWidth], [MaxWidthSuCorda], [MaxCamber], [MaxCamberSuCorda], "
                   "[CodiceLibreria], [IdInLibreria] FROM [Curvane] WHERE ";
    sql += where;
    sql += " ORDER BY [Id] LIMIT 1";
    if (!Guarded([&] { row = m_database.Query(sql, values); }, Failure::Silent))
        return false;
    bool found = false;
    const bool read = Guarded([&] {
        if (!row->MoveNext())
            return;
        // The members are set one by one, so a column that cannot be read leaves the earlier ones
        // changed. Use them only after a true result; without a match they keep their old values.
        m_Id = row->GetInt(0);
        m_Nome = row->IsNull(1) ? CString() : row->GetText(1);
        m_Note = row->IsNull(2) ? CString() : row->GetText(2);
        m_MaxWidth = ReadFinite(*row, 3);
        m_MaxWidthSuCorda = ReadFinite(*row, 4);
        m_MaxCamber = ReadFinite(*row, 5);
        m_MaxCamberSuCorda = ReadFinite(*row, 6);
        m_CodiceLibreria = row->GetInt(7);
        m_IdInLibreria = row->GetInt(8);
        found = true;
    });
    return read && found;
}

// A hit also loads the row into the members, m_Id included. The column becomes part of the SQL as
// it stands, while the text is bound as a value.
bool CTableCurvane::ExistsWhereEqual(const CSqlText& column, const CString& text)
{
    CSqlText where = column;
    where += " = ?";
    return FindFirst(where, {text});
}

bool CTableCurvane::FindInLibrary(int code, int index)
{
    return FindFirst("[CodiceLibreria] = ? AND [IdInLibreria] = ?", {code, index});
}

bool CTableCurvane::DeleteById(int id)
{
    long deleted = 0;
    return Guarded([&] {
        CDBSavepoint step(m_database);
        m_database.ExecuteSQL("DELETE FROM [Coordinate] WHERE [Fk_Id_Profilo] = ?", {id});
        deleted = m_database.ExecuteSQL("DELETE FROM [Curvane] WHERE [Id] = ?", {id});
        // The coordinates are already deleted at this point, so the step is committed only if the
        // airfoil row went too; an unknown id gives a count of 0.
        if (deleted == 1)
            step.Commit();
    }) && deleted == 1;
}

// The order must match the markers in Insert and the first eight in Update. It throws on a measure
// that is not finite, so it has to be called inside Guarded.
DBValues CTableCurvane::RowValues() const
{
    for (const double measure : {m_MaxWidth, m_MaxWidthSuCorda, m_MaxCamber, m_MaxCamberSuCorda})
        if (!std::isfinite(measure))
            throw CDBException(CString::Formatted("The measures of the airfoil '%s' are not numbers", m_Nome.c_str()));
    return {m_Nome, m_Note, m_MaxWidth, m_MaxWidthSuCorda, m_MaxCamber, m_MaxCamberSuCorda,
            m_CodiceLibreria, m_IdInLibreria};
}

bool CTableCurvane::Update()
{
    long changed = 0;
    return Guarded([&] {
        DBValues values = RowValues();
        // The ninth value, for the marker in the WHERE clause.
        values.emplace_back(m_Id);
        changed = m_database.ExecuteSQL("UPDATE [Curvane] SET [Nome] = ?, [Note] = ?, [MaxWidth] = ?, "
                                        "[MaxWidthSuCorda] = ?, [MaxCamber] = ?, [MaxCamberSuCorda] = ?, "
                                        "[CodiceLibreria] = ?, [IdInLibreria] = ? WHERE [Id] = ?",
                                        values);
    }) && changed == 1;
}

bool CTableCurvane::Insert()
{
    int id = 0;
    const bool inserted = Guarded([&] {
        if (m_database.ExecuteSQL("INSERT INTO [Curvane] ([Nome], [Note], [MaxWidth], [MaxWidthSuCorda], "
                                  "[MaxCamber], [MaxCamberSuCorda], [CodiceLibreria], [IdInLibreria]) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                                  RowValues()) != 1)
            return;
        // Must directly follow the insert on the same connection, as another insert would change
        // the id SQLite returns.
        const auto last = m_database.Query("SELECT last_insert_rowid()");
        if (last->MoveNext())
            id = last->GetInt(0);
    });
    // An insert that did not add one row leaves id at 0, and m_Id then keeps its old value.
    if (!inserted || id <= 0)
        return false;
    m_Id = id;
    return true;
}

bool CTableCurvane::ForEachName(const CCurvaneFilter& filter, bool sortById,
                                const std::function<void(const CString& name, const CString& note)>& visit)
{
    CSqlText sql = "SELECT [Nome], [Note] FROM [Curvane]";
    if (!filter.empty) {
        sql += " WHERE ";
        sql += filter.where;
    }
    sql += sortById ? CSqlText(" ORDER BY [Id]") : CSqlText(" ORDER BY [Nome] COLLATE NOCASE, [Id]");
    std::unique_ptr<CDBRowReader> rows;
    if (!Guarded([&] { rows = m_database.Query(sql, filter.values); }, Failure::Silent))
        return false;
    // Names are passed on as they are read, so visit may already have run for some rows when the
    // result is false.
    return Guarded([&] {
        while (rows->MoveNext())
            visit(rows->IsNull(0) ? CString() : rows->GetText(0), rows->IsNull(1) ? CString() : rows->GetText(1));
    });
}

// For "né5" and a count of 2, the bytes 6E, C3 and A9 are passed and the loop stops at the third
// start byte, giving "né". A shorter text comes back whole.
CString FirstCharacters(const CString& text, size_t count)
{
    const std::string& bytes = text.str();
    size_t end = 0;
    for (size_t characters = 0; end < bytes.size(); ++end) {
        if (IsCharacterStart(bytes[end]) && characters++ == count)
            break;
    }
    return CString(bytes.substr(0, end));
}

size_t CountCharacters(const CString& text)
{
    size_t characters = 0;
    for (const char c : text.str())
        characters += IsCharacterStart(c) ? 1 : 0;
    return characters;
}
