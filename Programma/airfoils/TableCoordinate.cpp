/*
 * Saves an airfoil's surface points as database rows and loads them again. Writing first converts
 * the points of both surfaces to single precision in one flat list, four values to a row, and
 * turns to the database only when that has worked. The list is then inserted in blocks of falling
 * size. Reading gathers the rows in local arrays and hands them over once the last row has been
 * read.
 */
#include "airfoils/TableCoordinate.h"

#include "core/PointArray.h"

#include "platform/db/DBException.h"
#include "platform/db/DBRowReader.h"
#include "platform/db/IDatabase.h"

#include <cmath>
#include <memory>

namespace {

// Rows go in blocks of 128, 64 ... 1: one row per statement costs the
// driver about four times what SQLite itself takes, and the connection
// keeps the eight statements prepared.
constexpr size_t kLargestBlock = 128;

// Three rows give three groups of markers, to be filled by 12 values in the column order
// AppendRows uses.
CSqlText BlockInsert(size_t rows)
{
    CSqlText sql = "INSERT INTO [Coordinate] ([Fk_Id_Profilo], [FlagSopraSotto], [X], [Y]) VALUES (?, ?, ?, ?)";
    for (size_t row = 1; row < rows; ++row)
        sql += ", (?, ?, ?, ?)";
    return sql;
}

// The value as single precision stores it.
double StoredSingle(double value, int point)
{
    // A value such as 1e39 is beyond single precision, turns infinite here and is refused, as is a
    // NaN.
    const float stored = static_cast<float>(value);
    if (!std::isfinite(stored))
        throw CDBException(CString::Formatted("Point %d of the airfoil is not a number single precision can hold",
                                              point + 1));
    return stored;
}

// A stored coordinate, read back in the single precision it was stored in.
double ReadSingle(const CDBRowReader& row, int column)
{
    // Rounding again gives the same result whether the column holds 0.1 or its single precision
    // neighbour 0.1000000015.
    const double value = row.GetDouble(column);
    const float single = static_cast<float>(value);
    if (!std::isfinite(single))
        throw CDBException(CString::Formatted("Column %d holds '%s', not a coordinate", column,
                                              row.GetText(column).c_str()));
    return single;
}

void AppendRows(DBValues& values, int id, const CPointArray& side, int lower, int& point)
{
    for (int i = 0; i < side.GetSize(); ++i, ++point) {
        const CPoint2D& p = *side.GetAt(i);
        values.insert(values.end(), {id, lower, StoredSingle(p.x, point), StoredSingle(p.y, point)});
    }
}

}  // namespace

bool CTableCoordinate::WriteForAirfoil(int id, const CPointArray& upper, const CPointArray& lower, bool isNew)
{
    DBValues rows;
    // Counts on from the upper to the lower surface for the error message: after 10 upper points
    // the first lower one is "Point 11".
    int point = 0;
    if (!Guarded([&] {
            rows.reserve(4 * size_t(upper.GetSize() + lower.GetSize()));
            AppendRows(rows, id, upper, 0, point);
            AppendRows(rows, id, lower, 1, point);
        }))
        return false;
    const size_t count = rows.size() / 4;
    // Returning here, before the DELETE, keeps the rows an airfoil already has when both surfaces
    // are empty.
    if (count == 0)
        return false;
    bool written = true;
    return Guarded([&] {
        if (!isNew)
            m_database.ExecuteSQL("DELETE FROM [Coordinate] WHERE [Fk_Id_Profilo] = ?", {id});
        size_t first = 0;
        // 200 rows go as 128, 64 and 8. After the largest size less than one such block is left,
        // so each smaller size is used at most once, and the block of 1 takes the last odd row.
        for (size_t block = kLargestBlock; block > 0; block /= 2) {
            if (count - first < block)
                continue;
            const auto statement = m_database.Prepare(BlockInsert(block));
            for (; count - first >= block; first += block) {
                const auto begin = rows.begin() + std::ptrdiff_t(4 * first);
                // Execute stands before "&& written", so a block with a wrong count does not stop
                // the later ones; it only makes the result false.
                written = statement->Execute(DBValues(begin, begin + std::ptrdiff_t(4 * block))) == long(block) &&
                          written;
            }
        }
    }) && written;
}

bool CTableCoordinate::ReadForAirfoil(int id, CPointArray& upper, CPointArray& lower)
{
    std::unique_ptr<CDBRowReader> rows;
    if (!Guarded([&] {
            // The rowid settles the order of points with equal x, which [X] alone would leave
            // open.
            rows = m_database.Query("SELECT [FlagSopraSotto], [X], [Y] FROM [Coordinate] "
                                    "WHERE [Fk_Id_Profilo] = ? ORDER BY [X], rowid",
                                    {id});
        }))
        return false;
    CPointArray readUpper;
    CPointArray readLower;
    if (!Guarded([&] {
            while (rows->MoveNext()) {
                const double x = ReadSingle(*rows, 1);
                const double y = ReadSingle(*rows, 2);
                (rows->GetInt(0) ? readLower : readUpper).AddXY(x, y);
            }
        }))
        return false;
    upper = std::move(readUpper);
    lower = std::move(readLower);
    return true;
}
