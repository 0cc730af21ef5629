// The airfoil library's database work at real size: the 2,174 real airfoil
// files stored into a new library in one transaction, by turns with the same
// rows through SQLite's own C API; and the library dialog's list filled from
// 10,870 airfoils by name, by a search and by a filter, by turns with a bare
// query of the same rows.

#include "airfoils/AirfoilFilterSettings.h"
#include "airfoils/AirfoilLibrarySchema.h"
#include "airfoils/AirfoilList.h"
#include "airfoils/Profilo.h"

#include "platform/db/DBRowReader.h"
#include "platform/db/DBTransaction.h"
#include "platform/db/Database.h"

#include "AirfoilBenchLibrary.h"
#include "PeerTurns.h"

#include "support/TestFolder.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using bench::BareQuery;
using bench::CBenchList;
using bench::RealAirfoils;
using bench::StoreThroughOdbc;

// The string may hold several statements separated by semicolons; SQLite runs them in order and
// stops at the first that fails. A failure ends the program, because timings taken on a half-made
// database would mean nothing.
void Exec(sqlite3* db, const char* sql)
{
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        std::abort();
}

// The same rows as the library stores, one row per statement, as SQLite's
// own programs write them.
void StoreThroughCApi(const std::string& path, const std::vector<CProfilo>& airfoils)
{
    // Every turn needs a new file: the CREATE TABLE statements below fail when the table is
    // already there, and Exec would then abort. A missing file, as on the first turn, is no error
    // for remove.
    std::filesystem::remove(path);
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK)
        std::abort();
    // The closing BEGIN puts all the inserts into one transaction that ends at COMMIT; without it
    // each insert would be committed on its own. Both indexes exist before the rows arrive, so
    // keeping them up to date is part of the measured time.
    Exec(db, "CREATE TABLE Curvane (Id INTEGER PRIMARY KEY AUTOINCREMENT, Nome VARCHAR(255), Note VARCHAR(255), "
             "MaxWidth FLOAT, MaxWidthSuCorda FLOAT, MaxCamber FLOAT, MaxCamberSuCorda FLOAT, CodiceLibreria "
             "INTEGER, IdInLibreria INTEGER); CREATE INDEX CurvaneNome ON Curvane (Nome); "
             "CREATE TABLE Coordinate (Fk_Id_Profilo INTEGER, FlagSopraSotto BOOLEAN, X FLOAT, Y FLOAT); "
             "CREATE INDEX CoordinateProfilo ON Coordinate (Fk_Id_Profilo); BEGIN");
    sqlite3_stmt* airfoil = nullptr;
    sqlite3_stmt* point = nullptr;
    // Both inserts are prepared once and run again for each row, so parsing the SQL is paid for
    // once in a turn.
    sqlite3_prepare_v2(db, "INSERT INTO Curvane (Nome, Note, MaxWidth, MaxWidthSuCorda, MaxCamber, "
                           "MaxCamberSuCorda, CodiceLibreria, IdInLibreria) VALUES (?, ?, ?, ?, ?, ?, -1, 0)",
                       -1, &airfoil, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO Coordinate VALUES (?, ?, ?, ?)", -1, &point, nullptr);
    for (const CProfilo& a : airfoils) {
        // SQLITE_STATIC lets SQLite read the string in place without copying it, so the text must
        // stay unchanged until the step is done. It does, since it belongs to an element of the
        // caller's vector.
        sqlite3_bind_text(airfoil, 1, a.m_name.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_text(airfoil, 2, a.m_note.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_double(airfoil, 3, a.m_maxThickness);
        sqlite3_bind_double(airfoil, 4, a.m_maxThicknessPos);
        sqlite3_bind_double(airfoil, 5, a.m_maxCamber);
        sqlite3_bind_double(airfoil, 6, a.m_maxCamberPos);
        if (sqlite3_step(airfoil) != SQLITE_DONE)
            std::abort();
        // A statement that has been stepped takes new bindings only after a reset. The reset keeps
        // the old values, but all six are bound again for the next airfoil.
        sqlite3_reset(airfoil);
        // The id has to be read before the points go in, because each insert into Coordinate
        // changes the last rowid too.
        const sqlite3_int64 id = sqlite3_last_insert_rowid(db);
        // Side 0 is the upper surface and side 1 the lower; the number itself is stored in
        // FlagSopraSotto.
        for (int side = 0; side < 2; ++side) {
            const CPointArray& points = side ? a.m_lower : a.m_upper;
            for (int i = 0; i < points.GetSize(); ++i) {
                sqlite3_bind_int64(point, 1, id);
                sqlite3_bind_int(point, 2, side);
                // The coordinates pass through single precision before they are bound as doubles,
                // so 0.1 is stored as about 0.10000000149.
                sqlite3_bind_double(point, 3, static_cast<float>(points.GetAt(i)->x));
                sqlite3_bind_double(point, 4, static_cast<float>(points.GetAt(i)->y));
                if (sqlite3_step(point) != SQLITE_DONE)
                    std::abort();
                sqlite3_reset(point);
            }
        }
    }
    // Statements must be finalized before sqlite3_close, which otherwise refuses with SQLITE_BUSY
    // and leaves the connection open.
    sqlite3_finalize(airfoil);
    sqlite3_finalize(point);
    Exec(db, "COMMIT");
    sqlite3_close(db);
}

// SkipWithError only marks the benchmark as skipped and does not leave the function, so the caller
// must return when this gives false. The list benchmarks ask before they call TheLibrary, which
// keeps the shared library from being built out of an empty list.
bool HasRealAirfoils(benchmark::State& state)
{
    if (!RealAirfoils().empty())
        return true;
    state.SkipWithError("no airfoil files in tests/data/airfoils");
    return false;
}

void BM_AirfoilLibraryStore2174Files(benchmark::State& state)
{
    if (!HasRealAirfoils(state))
        return;
    std::vector<CProfilo> airfoils = RealAirfoils();
    const TestFolder folder;
    // Each side writes a database file of its own, so neither meets the other's tables.
    bench::RunByTurns(
        state, [&] { StoreThroughOdbc(folder / "odbc.db", airfoils); },
        {{"sqlite_c_api", [&] { StoreThroughCApi(folder / "capi.db", airfoils); }}});
    // Counted outside the turns, so it costs no measured time. An airfoil with 30 upper and 31
    // lower points adds 61, one for each row it has in Coordinate.
    long points = 0;
    for (const CProfilo& a : airfoils)
        points += a.m_upper.GetSize() + a.m_lower.GetSize();
    state.counters["airfoils"] = double(airfoils.size());
    state.counters["coordinates"] = double(points);
}
BENCHMARK(BM_AirfoilLibraryStore2174Files)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// The real airfoils five times over: 10,870 rows, their names repeated
// with "~n".
class BenchLibrary {
public:
    BenchLibrary() : m_path(m_folder / "Airfoils.db")
    {
        std::vector<CProfilo> airfoils = RealAirfoils();
        // Each airfoil is stored five times: 5 x 2,174 = 10,870 rows. The file has to be complete
        // before OpenFile, which is told to open an existing one.
        StoreThroughOdbc(m_path, airfoils, 5);
        database.OpenFile(m_path.c_str(), CDatabase::FileMode::OpenExisting);
    }

    // The order of these members matters: m_path is made from m_folder, and database, declared
    // last, is destroyed before the folder that holds its file.
    TestFolder m_folder;
    std::string m_path;
    CDatabase database;
};

BenchLibrary& TheLibrary()
{
    // Built on the first call and then shared by the three list benchmarks until the program ends.
    // They fetch it before RunByTurns, so storing the rows is not part of their time.
    static BenchLibrary library;
    return library;
}

void BM_AirfoilListAll10870(benchmark::State& state)
{
    if (!HasRealAirfoils(state))
        return;
    CDatabase& database = TheLibrary().database;
    CBenchList list;
    // Both sides use the same open connection, so opening the file counts for neither. The bare
    // query sorts by name without regard to case, and by Id where names compare equal.
    bench::RunByTurns(
        state, [&] { benchmark::DoNotOptimize(CProfilo::FillListByName(list, "", database, false)); },
        {{"bare_odbc", [&] { BareQuery(database, "SELECT [Nome], [Note] FROM [Curvane] ORDER BY [Nome] COLLATE NOCASE, [Id]"); }}});
    state.counters["listed"] = double(list.items.size());
}
BENCHMARK(BM_AirfoilListAll10870)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_AirfoilSearch10870(benchmark::State& state)
{
    if (!HasRealAirfoils(state))
        return;
    CDatabase& database = TheLibrary().database;
    CBenchList list;
    // A pattern that starts with % gives an index on the name no range to look up, so the bare
    // query has to test every name. LIKE ignores the case of ASCII letters, so 'naca' also finds
    // "NACA 2412".
    bench::RunByTurns(
        state, [&] { benchmark::DoNotOptimize(CProfilo::FillListByName(list, "naca", database, true)); },
        {{"bare_odbc", [&] {
              BareQuery(database, "SELECT [Nome], [Note] FROM [Curvane] WHERE [Nome] LIKE '%naca%' ORDER BY [Id]");
          }}});
    state.counters["listed"] = double(list.items.size());
}
BENCHMARK(BM_AirfoilSearch10870)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_AirfoilFilter10870(benchmark::State& state)
{
    if (!HasRealAirfoils(state))
        return;
    CDatabase& database = TheLibrary().database;
    CAirfoilFilterSettings settings;
    // Each PM value is the tolerance around the value before it: 12 with 1 gives widths from 11 to
    // 13, and 2 with 1.5 gives cambers from 0.5 to 3.5. The bare query has these bounds written
    // out, so a change here needs the same change there.
    settings.m_MaxWidth = 12.0;
    settings.m_MaxWidthPM = 1.0;
    settings.m_MaxCamber = 2.0;
    settings.m_MaxCamberPM = 1.5;
    CBenchList list;
    bench::RunByTurns(
        state, [&] { benchmark::DoNotOptimize(CProfilo::BuildQuery(list, settings, database, false)); },
        {{"bare_odbc", [&] {
              BareQuery(database, "SELECT [Nome], [Note] FROM [Curvane] WHERE [MaxWidth] >= 11 AND [MaxWidth] <= 13 "
                                  "AND [MaxCamber] >= 0.5 AND [MaxCamber] <= 3.5 ORDER BY [Nome] COLLATE NOCASE, [Id]");
          }}});
    state.counters["listed"] = double(list.items.size());
}
BENCHMARK(BM_AirfoilFilter10870)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
