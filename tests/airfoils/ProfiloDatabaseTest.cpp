/*
 * Saves, loads, lists, filters and deletes airfoils in a library database and checks what rows,
 * ids, names and messages are left behind. An airfoil is one row in Curvane plus one row in
 * Coordinate for each point, tied by the airfoil's id, so a save has to succeed or fail as a
 * whole. Names are made unique on saving and serve as the key for loading and deleting. Most tests
 * run on the fixture's database; the last uses a recording one to look at the statements
 * themselves. Results are counts, with 0 for both nothing found and failure, so the reporter's
 * messages tell the two apart.
 */
#include "airfoils/AirfoilFilterSettings.h"
#include "airfoils/Profilo.h"
#include "airfoils/TableCurvane.h"

#include "platform/db/DBException.h"
#include "platform/db/DBTransaction.h"
#include "platform/db/RecordingDatabase.h"

#include "AirfoilFixtures.h"
#include "AirfoilLibraryFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

// Through memory: GCC 12 vectorises a loop of float roundings into none.
double Single(double value)
{
    volatile float single = static_cast<float>(value);
    return single;
}

std::vector<XY> Rounded(std::vector<XY> points)
{
    for (XY& point : points)
        point = {Single(point.first), Single(point.second)};
    return points;
}

TEST_F(AirfoilLibraryTest, NamesTakenEndInTildeNumbers)
{
    EXPECT_EQ(Saved("Foil A").m_name, "Foil A");
    EXPECT_EQ(Saved("Foil A").m_name, "Foil A~1");
    EXPECT_EQ(Saved("Foil A").m_name, "Foil A~2");
    // The ~1 is taken as a number already given and is replaced, not extended; ~1 and ~2 are in
    // use, so the count reaches ~3. The three-digit ending below is part of the name and gets a
    // suffix after it.
    EXPECT_EQ(Saved("Foil A~1").m_name, "Foil A~3");
    Saved("E 387~123");
    EXPECT_EQ(Saved("E 387~123").m_name, "E 387~123~1");

    CProfilo own = Saved("Own");
    own.m_note = "saved again";
    // The name is in use, but by this airfoil's own row, so the second save updates that row and
    // must not rename it.
    EXPECT_EQ(own.SaveToDatabase(-1, 0, database), 1);
    EXPECT_EQ(own.m_name, "Own");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM [Curvane] WHERE [Nome] = ?", {"Own"}), 1);
    EXPECT_TRUE(reporter.messages.empty());
}

// The library keeps 50 characters of a name: two names alike in those
// are the same stored name, and the suffix must fit inside the 50.
TEST_F(AirfoilLibraryTest, NamesAreCutToWhatTheLibraryKeepsBeforeTheyAreTested)
{
    const std::string stem(50, 'N');
    EXPECT_EQ(Saved((stem + " first").c_str()).m_name, stem);
    // The name is first cut to the 50 letters that are already taken. To make room for the two
    // characters of the suffix, two more letters go: 48 + 2 = 50.
    EXPECT_EQ(Saved((stem + " second").c_str()).m_name, std::string(48, 'N') + "~1");
    EXPECT_EQ(Saved((stem + " third").c_str()).m_name, std::string(48, 'N') + "~2");

    std::string wide;
    for (int i = 0; i < 60; ++i)
        wide += "ü";
    const CProfilo first = Saved(wide.c_str());
    // Fifty characters of two bytes each. The second name keeps 48 of them, or 96 bytes, which is
    // where its suffix starts.
    EXPECT_EQ(first.m_name.str().size(), 100u);
    const CProfilo second = Saved(wide.c_str());
    EXPECT_EQ(CountCharacters(second.m_name), 50u);
    EXPECT_EQ(second.m_name.str().substr(96), "~1");
    // Three names from the stem and two from the wide letters, all still distinct once stored.
    EXPECT_EQ(Count("SELECT COUNT(DISTINCT [Nome]) FROM [Curvane]"), 5);
}

TEST_F(AirfoilLibraryTest, QuotesAndWildcardsInNamesAreText)
{
    // Several names come in pairs that differ just where a wildcard or an escape would match: an
    // underscore read as a pattern would also find NACA10012, and a percent sign would find every
    // name.
    const char* const names[] = {"O'Hare", "O'Brien", "x'; DROP TABLE [Curvane]; --", "NACA_0012", "NACA10012",
                                 "100% thick", "1000 thick", "back\\slash", "backslash"};
    for (const char* name : names)
        Saved(name, "n");
    // The search finds text anywhere in the name and ignores case, so naca finds both NACA names.
    // The full list is sorted without regard to case too, which puts backslash before NACA10012.
    const struct {
        const char* search;
        std::vector<std::string> listed;
    } cases[] = {
        {"O'Hare", {"O'Hare"}},
        {"'", {"O'Brien", "O'Hare", "x'; DROP TABLE [Curvane]; --"}},
        {"DROP TABLE [Curvane]", {"x'; DROP TABLE [Curvane]; --"}},
        {"_", {"NACA_0012"}},
        {"%", {"100% thick"}},
        {"\\", {"back\\slash"}},
        {"naca", {"NACA10012", "NACA_0012"}},
        {"", {"100% thick", "1000 thick", "back\\slash", "backslash", "NACA10012", "NACA_0012", "O'Brien",
              "O'Hare", "x'; DROP TABLE [Curvane]; --"}},
    };
    for (const auto& [search, listed] : cases)
        EXPECT_EQ(Listed(search), listed) << search;

    CProfilo loaded;
    // The whole hostile-looking name works as a key, and the table is still there for the delete
    // and the count after it: nine names less one.
    ASSERT_EQ(loaded.LoadByName("x'; DROP TABLE [Curvane]; --", false, database), 1);
    EXPECT_EQ(loaded.m_upper.GetSize(), 3);
    EXPECT_EQ(CProfilo::DeleteByName("O'Hare", database), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM [Curvane]"), 8);
    EXPECT_TRUE(reporter.messages.empty());
}

TEST_F(AirfoilLibraryTest, SurfacesSavedOutOfOrderReloadInIncreasingXFloatRounded)
{
    // The points are out of order in x on both surfaces, and some values have no exact
    // single-precision form.
    CProfilo airfoil = MakeAirfoil({{100, 0}, {0.1, 0.7}, {33.3, 8.123456789}, {0, 0}},
                                   {{66.7, -2.2}, {0, 0}, {100, 0}});
    airfoil.m_name = "Shuffled";
    airfoil.m_note = std::string(300, 'n');
    ASSERT_EQ(airfoil.SaveToDatabase(-1, 0, database), 1);
    EXPECT_GT(airfoil.m_id, 0);

    CProfilo loaded;
    ASSERT_EQ(loaded.LoadByName("Shuffled", false, database), 1);
    EXPECT_EQ(loaded.m_id, airfoil.m_id);
    // The note had 300 characters; the library keeps the first 255.
    EXPECT_EQ(loaded.m_note.str(), std::string(255, 'n'));
    EXPECT_EQ(Points(loaded.m_upper), Rounded({{0, 0}, {0.1, 0.7}, {33.3, 8.123456789}, {100, 0}}));
    EXPECT_EQ(Points(loaded.m_lower), Rounded({{0, 0}, {66.7, -2.2}, {100, 0}}));
    // The measures do not go through single precision as the points do, so they are compared far
    // more tightly than Rounded would allow.
    EXPECT_NEAR(loaded.m_maxThickness, airfoil.m_maxThickness, 1e-12);
    EXPECT_NEAR(loaded.m_maxCamberPos, airfoil.m_maxCamberPos, 1e-12);

    CProfilo header;
    // A point that is not in the library shows that loading only the header leaves the surfaces
    // alone.
    header.m_upper.AddXY(1, 1);
    ASSERT_EQ(header.LoadByName("Shuffled", true, database), 1);
    EXPECT_EQ(header.m_name, "Shuffled");
    EXPECT_EQ(Points(header.m_upper), (std::vector<XY>{{1, 1}}));
    EXPECT_EQ(CProfilo().LoadByName("Missing", false, database), 0);
}

TEST_F(AirfoilLibraryTest, NewIdsComeFromTheLastInsertAndAreNeverReused)
{
    const CProfilo a = Saved("A");
    const CProfilo b = Saved("B");
    EXPECT_EQ(b.m_id, a.m_id + 1);
    ASSERT_EQ(CProfilo::DeleteByName("B", database), 1);
    // This insert into another table moves the database's last insert id. The id of C must come
    // from its own insert, and it must not be that of B, although B was the newest row and is
    // gone.
    database.ExecuteSQL("INSERT INTO [Variabili] ([Nome], [Valore]) VALUES (?, ?)", {"other", "row"});
    const CProfilo c = Saved("C");
    EXPECT_EQ(c.m_id, b.m_id + 1);
    CProfilo loaded;
    ASSERT_EQ(loaded.LoadByName("C", false, database), 1);
    EXPECT_EQ(loaded.m_id, c.m_id);
}

TEST_F(AirfoilLibraryTest, DeletingTakesTheCoordinatesWithIt)
{
    const CProfilo kept = Saved("Kept");
    const CProfilo gone = Saved("Gone");
    EXPECT_EQ(CProfilo::DeleteByName("Gone", database), 1);
    // Deleting a name that is no longer there returns 0 and is not an error.
    EXPECT_EQ(CProfilo::DeleteByName("Gone", database), 0);
    // Points left behind would belong to no airfoil. The six rows of the other airfoil show that
    // the delete is limited to one id.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM [Coordinate] WHERE [Fk_Id_Profilo] = ?", {gone.m_id}), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM [Coordinate] WHERE [Fk_Id_Profilo] = ?", {kept.m_id}), 6);
    EXPECT_TRUE(reporter.messages.empty());
}

// A save writes the row and then the points; a point refused after the row
// went in must take the row back out, and the airfoil must keep its id.
TEST_F(AirfoilLibraryTest, FailedSaveRollsBackAndKeepsTheIdAndName)
{
    Saved("Taken");
    // 1e300 is a valid double but far above the largest single, about 3.4e38, so the second point
    // is refused. The name is in use as well: the save would have to rename the airfoil, and the
    // failure must leave it with the name it came with.
    CProfilo fresh = MakeAirfoil({{0, 0}, {50, 1e300}, {100, 0}}, {{0, 0}, {100, 0}});
    fresh.m_name = "Taken";
    EXPECT_EQ(fresh.SaveToDatabase(-1, 0, database), 0);
    EXPECT_EQ(fresh.m_id, -1);
    EXPECT_EQ(fresh.m_name, "Taken");
    // The one row and six points are those of the airfoil saved first; nothing of the failed save
    // remains.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM [Curvane]"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM [Coordinate]"), 6);
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(reporter.messages[0].text, "Point 2 of the airfoil is not a number single precision can hold");

    // A driver refusal in the middle of the rows, on an update.
    CProfilo stored;
    ASSERT_EQ(stored.LoadByName("Taken", false, database), 1);
    // Points up to x = 70 are accepted, so the failure comes after the row has been updated and
    // some points have gone in.
    database.ExecuteSQL("CREATE TRIGGER [Refuse] BEFORE INSERT ON [Coordinate] WHEN NEW.[X] > 70 "
                        "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END");
    stored.m_name = "Renamed";
    stored.m_upper.InsertXY(2, 75, 3);
    reporter.messages.clear();
    EXPECT_EQ(stored.SaveToDatabase(-1, 0, database), 0);
    EXPECT_EQ(stored.m_name, "Renamed");
    ASSERT_EQ(reporter.messages.size(), 2u);
    // The driver's own text comes first, followed by a second message; a point refused before it
    // reaches the driver gives just one.
    EXPECT_NE(reporter.messages[0].text.Find("refused by the test"), -1) << reporter.messages[0].text;
    CProfilo reloaded;
    // Finding the old name again, with its three upper points, proves that the rename and the
    // replacement of the points were both undone.
    ASSERT_EQ(reloaded.LoadByName("Taken", false, database), 1);
    EXPECT_EQ(reloaded.m_id, stored.m_id);
    EXPECT_EQ(reloaded.m_upper.GetSize(), 3);

    // Inside the caller's transaction only the failed save is undone.
    database.ExecuteSQL("DROP TRIGGER [Refuse]");
    {
        CDBTransaction transaction(database);
        Saved("Before");
        // The airfoil fails again for the same point. Its save has to undo its own work only:
        // rolling back the caller's whole transaction would lose Before, and After would no longer
        // be part of it.
        EXPECT_EQ(fresh.SaveToDatabase(-1, 0, database), 0);
        Saved("After");
        transaction.Commit();
    }
    EXPECT_EQ(Listed("", true), (std::vector<std::string>{"Taken", "Before", "After"}));
}

TEST_F(AirfoilLibraryTest, PointsOrMeasuresThatAreNoNumbersAreRefused)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    CProfilo point = MakeAirfoil({{0, 0}, {nan, 1}, {100, 0}}, {{0, 0}, {100, 0}});
    point.m_name = "NaN point";
    EXPECT_EQ(point.InsertIntoDatabase(-1, 0, database), 0);
    CProfilo measure = MakeAirfoil({{0, 0}, {100, 0}}, {{0, 0}, {100, 0}});
    measure.m_name = "NaN measure";
    measure.m_maxCamber = nan;
    // The measure is set by hand and the insert is called directly, so the NaN is what the insert
    // itself has to catch.
    EXPECT_EQ(measure.InsertIntoDatabase(-1, 0, database), 0);
    CProfilo empty;
    empty.m_name = "No points";
    // An airfoil without points is refused without a message: the two messages counted below
    // belong to the two NaN cases.
    EXPECT_EQ(empty.SaveToDatabase(-1, 0, database), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM [Curvane]"), 0);
    ASSERT_EQ(reporter.messages.size(), 2u);
    EXPECT_EQ(reporter.messages[1].text, "The measures of the airfoil 'NaN measure' are not numbers");
}

TEST_F(AirfoilLibraryTest, LoadFailsWhenTheCoordinatesCannotBeRead)
{
    const CProfilo stored = Saved("Damaged");
    const char* const damages[] = {"nan", "inf", "1e39", "", "x"};
    for (const char* damage : damages) {
        // The real points lie well below x = 200, so this removes only the row planted by the pass
        // before. The row of the last pass stays and is used after the loop.
        database.ExecuteSQL("DELETE FROM [Coordinate] WHERE [X] > 200");
        database.ExecuteSQL("INSERT INTO [Coordinate] VALUES (?, ?, ?, ?)", {stored.m_id, 0, 300.0, damage});
        reporter.messages.clear();
        // An airfoil that already holds data shows that a failed load changes nothing: name, id
        // and points are set only once all rows have been read.
        CProfilo loaded = MakeAirfoil({{1, 2}}, {});
        loaded.m_name = "before";
        EXPECT_EQ(loaded.LoadByName("Damaged", false, database), 0) << damage;
        EXPECT_EQ(loaded.m_name, "before");
        EXPECT_EQ(loaded.m_id, -1);
        EXPECT_EQ(Points(loaded.m_upper), (std::vector<XY>{{1, 2}}));
        EXPECT_EQ(reporter.messages.size(), 1u) << damage;
    }
    database.ExecuteSQL("UPDATE [Coordinate] SET [Y] = NULL WHERE [X] > 200");
    EXPECT_EQ(CProfilo().LoadByName("Damaged", false, database), 0);
    // The header does not depend on the coordinates, so it still loads while a full load of the
    // same airfoil fails.
    EXPECT_EQ(CProfilo().LoadByName("Damaged", true, database), 1);
}

TEST_F(AirfoilLibraryTest, SavingIntoAnImportedLibraryUpdatesItsRow)
{
    CProfilo first = MakeAirfoil({{0, 0}, {100, 0}}, {{0, 0}, {100, 0}});
    first.m_name = "Imported";
    // The pair 3 and 7 is the library's code and the airfoil's number within it. Together they
    // identify the row when the airfoil itself has no id yet.
    ASSERT_EQ(first.SaveToDatabase(3, 7, database), 1);
    CProfilo again = MakeAirfoil({{0, 0}, {50, 2}, {100, 0}}, {{0, 0}, {100, 0}});
    again.m_name = "Other name";
    ASSERT_EQ(again.SaveToDatabase(3, 7, database), 1);
    EXPECT_EQ(again.m_id, first.m_id);
    // The stored name wins over the one the airfoil was given, and the object is changed to match.
    EXPECT_EQ(again.m_name, "Imported");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM [Curvane]"), 1);
    // The four old points are replaced by five, not added to.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM [Coordinate]"), 5);
}

TEST_F(AirfoilLibraryTest, FilterSelectsByNameRangesAndLibrary)
{
    const struct {
        const char* name;
        double thickness, thicknessPos, camber, camberPos;
        int library;
    } rows[] = {
        {"NACA 2412", 12.0, 30.0, 2.0, 40.0, 0},  {"NACA 0012", 12.0, 30.0, 0.0, 0.0, 0},
        {"Clark Y", 11.7, 28.0, 3.4, 42.0, -1},   {"E 387", 9.1, 31.0, 3.8, 45.0, 7},
        {"Mine_NACA", 12.05, 30.0, 2.0, 40.0, -1}, {"S 1223", 13.6, 20.0, 8.0, 49.0, 3},
    };
    // Imported libraries 1, 3 and 7: the combo lists them after its three fixed entries.
    for (const int code : {1, 3, 7})
        database.ExecuteSQL("INSERT INTO [Librerie] ([Codice], [Nome]) VALUES (?, ?)", {code, "imported"});
    // Rows are inserted directly so that measures and library codes can be set freely, without
    // points to compute them from.
    for (const auto& row : rows)
        database.ExecuteSQL("INSERT INTO [Curvane] ([Nome], [Note], [MaxWidth], [MaxWidthSuCorda], [MaxCamber], "
                            "[MaxCamberSuCorda], [CodiceLibreria], [IdInLibreria]) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                            {row.name, "", row.thickness, row.thicknessPos, row.camber, row.camberPos, row.library, 0});
    // Starts each case from default settings and changes only what the case is about; the returned
    // count must agree with the rows listed.
    const auto filtered = [&](auto change) {
        CAirfoilFilterSettings settings;
        change(settings);
        CRecordedList list;
        const int count = CProfilo::BuildQuery(list, settings, database, true);
        EXPECT_EQ(size_t(count), list.items.size());
        return list.Names();
    };
    using S = CAirfoilFilterSettings;
    EXPECT_EQ(filtered([](S&) {}),
              (std::vector<std::string>{"NACA 2412", "NACA 0012", "Clark Y", "E 387", "Mine_NACA", "S 1223"}));
    // By default the text must start the name, so Mine_NACA is left out until Includes is chosen
    // below.
    EXPECT_EQ(filtered([](S& s) { s.m_Testo = "NACA"; }), (std::vector<std::string>{"NACA 2412", "NACA 0012"}));
    EXPECT_EQ(filtered([](S& s) {
                  s.m_Testo = "NACA";
                  s.m_TipoNome = S::Includes;
              }),
              (std::vector<std::string>{"NACA 2412", "NACA 0012", "Mine_NACA"}));
    EXPECT_EQ(filtered([](S& s) { s.m_Testo = "_"; }), std::vector<std::string>{});
    // Without a tolerance of its own the default applies, wide enough for 12.05 but not for 11.7.
    EXPECT_EQ(filtered([](S& s) { s.m_MaxWidth = 12.0; }), (std::vector<std::string>{"NACA 2412", "NACA 0012", "Mine_NACA"}));
    // A tolerance of zero demands exactly 12.0, which leaves two airfoils; the camber then picks
    // the one with 2.0. Conditions are combined, not alternatives.
    EXPECT_EQ(filtered([](S& s) {
                  s.m_MaxWidth = 12.0;
                  s.m_MaxWidthPM = 0.0;
                  s.m_MaxCamber = 2.0;
              }),
              (std::vector<std::string>{"NACA 2412"}));
    // The range is 28 to 30 with both ends included: Clark Y lies on the lower end and the NACA
    // sections on the upper.
    EXPECT_EQ(filtered([](S& s) {
                  s.m_MaxWidthCorda = 29.0;
                  s.m_MaxWidthCordaPM = 1.0;
              }),
              (std::vector<std::string>{"NACA 2412", "NACA 0012", "Clark Y", "Mine_NACA"}));
    EXPECT_EQ(filtered([](S& s) {
                  s.m_MaxCamberCorda = 44.0;
                  s.m_MaxCamberCordaPM = 2.0;
              }),
              (std::vector<std::string>{"Clark Y", "E 387"}));
    // Entry 1 stands for code -1 and entry 2 for code 0, so an entry's position is not its code.
    EXPECT_EQ(filtered([](S& s) { s.m_Libreria = 1; }), (std::vector<std::string>{"Clark Y", "Mine_NACA"}));
    EXPECT_EQ(filtered([](S& s) { s.m_Libreria = 2; }), (std::vector<std::string>{"NACA 2412", "NACA 0012"}));
    // The entry's library, not "index - 2": N.3 at 4 and N.7 at 5.
    EXPECT_EQ(filtered([](S& s) { s.m_Libreria = 3; }), std::vector<std::string>{});
    EXPECT_EQ(filtered([](S& s) { s.m_Libreria = 4; }), (std::vector<std::string>{"S 1223"}));
    EXPECT_EQ(filtered([](S& s) { s.m_Libreria = 5; }), (std::vector<std::string>{"E 387"}));
    // Past the last entry nothing is listed, instead of falling back to all libraries.
    EXPECT_EQ(filtered([](S& s) { s.m_Libreria = 6; }), std::vector<std::string>{});
}

TEST_F(AirfoilLibraryTest, ListsByNameOrByAgeWithNotes)
{
    Saved("beta", "second");
    Saved("Alpha");
    Saved("gamma", "third");
    CRecordedList list;
    // An entry from an earlier fill must be gone afterwards: filling replaces the list.
    list.items = {{"stale", ""}};
    EXPECT_EQ(CProfilo::FillListByName(list, "", database, false), 3);
    EXPECT_EQ(list.items, (std::vector<std::pair<std::string, std::string>>{
                              {"Alpha", ""}, {"beta", "second"}, {"gamma", "third"}}));
    // By age the order is that of saving, which differs from the order by name above.
    EXPECT_EQ(Listed("", true), (std::vector<std::string>{"beta", "Alpha", "gamma"}));
}

TEST_F(AirfoilLibraryTest, MissingTablesListNothingAndSayNothing)
{
    // Without its table the library counts as empty: list, load and delete all return nothing, and
    // no error reaches the user.
    database.ExecuteSQL("DROP TABLE [Curvane]");
    EXPECT_EQ(Listed("a"), std::vector<std::string>{});
    EXPECT_EQ(CProfilo().LoadByName("a", false, database), 0);
    EXPECT_EQ(CProfilo::DeleteByName("a", database), 0);
    EXPECT_TRUE(reporter.messages.empty());
}

// Every value reaches the statements at their markers: no name or note
// becomes part of a statement's text.
TEST(AirfoilStatements, CarryNamesOnlyAsValues)
{
    // Replies are handed out in the order they were queued, one for each statement but BEGIN and
    // COMMIT, so they must follow the order in which a save works.
    CRecordingDatabase database;
    database.ReplyRows({});            // MakeUniqueName: no airfoil of that name
    database.ReplyRowsChanged(1);      // the insert
    database.ReplyRows({{42}});        // the last insert id
    CProfilo airfoil = MakeAirfoil({{0, 0}, {100, 0}}, {{0, 0}, {100, 0}});
    airfoil.m_name = "x'; DROP TABLE [Curvane]; --";
    airfoil.m_note = "O'Brien";
    database.ReplyRowsChanged(4);      // the coordinates
    ASSERT_EQ(airfoil.SaveToDatabase(-1, 0, database), 1);
    // The points refer to the airfoil's row, so the id has to be fetched between the two inserts;
    // 42 appears again in the coordinate values below.
    EXPECT_EQ(airfoil.m_id, 42);
    std::vector<std::string> statements;
    for (const auto& call : database.calls) {
        EXPECT_EQ(call.sql.find("DROP"), std::string::npos) << call.sql;
        EXPECT_EQ(call.sql.find("O'Brien"), std::string::npos) << call.sql;
        statements.push_back(call.sql.substr(0, 20));
    }
    EXPECT_EQ(statements, (std::vector<std::string>{"BEGIN", "SELECT [Id], [Nome],", "INSERT INTO [Curvane",
                                                    "SELECT last_insert_r", "INSERT INTO [Coordin", "COMMIT"}));
    // Call 4 is the insert of the coordinates, counting BEGIN as 0. All four points go in with one
    // statement, each as airfoil id, surface (0 upper, 1 lower), x and y.
    EXPECT_EQ(database.calls[4].values, (DBValues{42, 0, 0.0, 0.0, 42, 0, 100.0, 0.0, 42, 1, 0.0, 0.0, 42, 1, 100.0, 0.0}));
}

}  // namespace
