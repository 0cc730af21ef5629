/*
 * Loads, saves, names, deletes and lists airfoils through the table classes of the library
 * database. A save refreshes the measures, chooses between update and insert, and runs the choice
 * in SaveStep, where the name is made unique, the row written and then the coordinates under the
 * row's id. Listing turns a search text or filter settings into criteria with bound values and
 * hands them to FillList. Results are 1 or 0, or the number of airfoils listed.
 */
#include "airfoils/AirfoilFilterSettings.h"
#include "airfoils/AirfoilList.h"
#include "airfoils/Profilo.h"
#include "airfoils/TableCoordinate.h"
#include "airfoils/TableCurvane.h"
#include "airfoils/TableLibrerie.h"

#include "platform/db/DBSavepoint.h"

#include <charconv>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

// The library code of the filter combo's entry: the entry's item data, as
// the combo was filled from the same table. False when no entry stands there.
bool LibraryCodeOfChoice(int choice, IDatabase& database, int& code)
{
    if (choice == 1 || choice == 2) {
        code = choice == 1 ? CTableLibrerie::kUserAirfoilsCode : CTableLibrerie::kBaseLibraryCode;
        return true;
    }
    std::vector<int> codes;
    CTableLibrerie libraries(database);
    // A choice below kFixedEntries turns into a huge unsigned position, so the one comparison with
    // the size refuses it as well as a choice past the end.
    const size_t position = size_t(choice - CTableLibrerie::kFixedEntries);
    if (!libraries.ReadCodes(codes) || position >= codes.size())
        return false;
    code = codes[position];
    return true;
}

// The name with its "~n" raised by one, or else "~1" added: the Windows
// program's rule, a "~" among the last three characters.
std::string NextName(const std::string& name)
{
    // "Wing~9" becomes "Wing~10" and "Wing~99" becomes "Wing~100", but in "Wing~100" the "~"
    // stands fourth from the end, so the next name is "Wing~100~1". A "~" followed by nothing, by
    // other text or by 0 also gets "~1" added.
    const size_t tilde = name.rfind('~');
    if (tilde != std::string::npos && tilde + 3 >= name.size()) {
        const char* digits = name.data() + tilde + 1;
        const char* end = name.data() + name.size();
        unsigned number = 0;
        const auto [stop, error] = std::from_chars(digits, end, number);
        if (error == std::errc() && stop == end && number > 0)
            return name.substr(0, tilde) + "~" + std::to_string(number + 1);
    }
    return name + "~1";
}

// The stem cut so that stem and suffix fit what the library stores.
CString WithSuffix(const CString& stem, const std::string& suffix)
{
    return FirstCharacters(stem, std::size_t(CProfilo::kMaxNameChars) - suffix.size()) + suffix.c_str();
}

CString Suffixed(const std::string& next)
{
    // NextName leaves a "~" in whatever it returns, so one is found here. Splitting at the last
    // one lets the stem be cut while the number stays whole.
    const size_t tilde = next.rfind('~');
    return WithSuffix(CString(next.substr(0, tilde)), next.substr(tilde));
}

int FillList(IAirfoilList& list, const CCurvaneFilter& filter, IDatabase& database, bool sortById)
{
    list.DeleteAllItems();
    int listed = 0;
    CTableCurvane(database).ForEachName(filter, sortById, [&](const CString& name, const CString& note) {
        const int item = list.InsertItem(listed++, name);
        if (!note.IsEmpty())
            list.SetItemText(item, 1, note);
    });
    return listed;
}

void AddRange(CCurvaneFilter& filter, const CSqlText& criterion, double value, double tolerance)
{
    // A value of -1 or less leaves the criterion out. Value 12 with tolerance 1 selects 11 to 13;
    // the criterion needs two placeholders, lower bound first.
    if (value > -1.0)
        filter.Add(criterion, {value - tolerance, value + tolerance});
}

}  // namespace

int CProfilo::LoadByName(const CString& name, bool headerOnly, IDatabase& database)
{
    CTableCurvane row(database);
    return row.ExistsWhereEqual("[Nome]", name) ? LoadFromRow(row, headerOnly, database) : 0;
}

int CProfilo::LoadFromRow(const CTableCurvane& row, bool headerOnly, IDatabase& database)
{
    // The points are read into locals first, because a failed read must return before any member
    // has changed.
    CPointArray upper;
    CPointArray lower;
    if (!headerOnly && !CTableCoordinate(database).ReadForAirfoil(row.m_Id, upper, lower))
        return 0;
    m_id = row.m_Id;
    m_name = row.m_Nome;
    m_note = row.m_Note;
    m_maxThickness = row.m_MaxWidth;
    m_maxThicknessPos = row.m_MaxWidthSuCorda;
    m_maxCamber = row.m_MaxCamber;
    m_maxCamberPos = row.m_MaxCamberSuCorda;
    if (!headerOnly) {
        m_upper = std::move(upper);
        m_lower = std::move(lower);
    }
    return 1;
}

int CProfilo::SaveToDatabase(int libraryCode, int indexInLibrary, IDatabase& database)
{
    // The measures come first, since FillRow copies them into the row. An airfoil with an id
    // updates its own row. One without an id is inserted, unless the library is given and its
    // place is already held: then it takes over that row's id and name and overwrites the rest.
    ComputeThicknessCamber();
    if (m_id > 0)
        return UpdateInDatabase(libraryCode, indexInLibrary, database);
    CTableCurvane found(database);
    if (libraryCode < 0 || !found.FindInLibrary(libraryCode, indexInLibrary))
        return InsertIntoDatabase(libraryCode, indexInLibrary, database);
    // SaveStep puts back the id and name it saw on entry, which by then are those of the found
    // row. The airfoil's own must therefore be kept and restored here.
    const int id = m_id;
    const CString name = m_name;
    m_id = found.m_Id;
    m_name = found.m_Nome;
    if (UpdateInDatabase(libraryCode, indexInLibrary, database))
        return 1;
    m_id = id;
    m_name = name;
    return 0;
}

namespace {

// One save: the row and its coordinates kept together or not at all; on a
// failure the airfoil's id and name are put back.
int SaveStep(CProfilo& airfoil, IDatabase& database, const std::function<bool()>& write)
{
    // Both are copied before write runs, because write changes them: MakeUniqueName may rename the
    // airfoil, and an insert gives it the new row's id. If write throws, written is still false
    // and the old values return.
    const int id = airfoil.m_id;
    const CString name = airfoil.m_name;
    bool written = false;
    CMioRecordset::Guarded([&] {
        CDBSavepoint step(database);
        written = write();
        if (written)
            step.Commit();
    });
    if (!written) {
        airfoil.m_id = id;
        airfoil.m_name = name;
    }
    return written ? 1 : 0;
}

void FillRow(const CProfilo& airfoil, CTableCurvane& row, int libraryCode, int indexInLibrary)
{
    // The texts are cut for the row alone; the airfoil keeps its full note. The row's id is left
    // to the caller, as an insert has none yet.
    row.m_Nome = FirstCharacters(airfoil.m_name, std::size_t(CProfilo::kMaxNameChars));
    row.m_Note = FirstCharacters(airfoil.m_note, CTableCurvane::kMaxTextCharacters);
    row.m_MaxWidth = airfoil.m_maxThickness;
    row.m_MaxWidthSuCorda = airfoil.m_maxThicknessPos;
    row.m_MaxCamber = airfoil.m_maxCamber;
    row.m_MaxCamberSuCorda = airfoil.m_maxCamberPos;
    row.m_CodiceLibreria = libraryCode;
    row.m_IdInLibreria = indexInLibrary;
}

}  // namespace

int CProfilo::UpdateInDatabase(int libraryCode, int indexInLibrary, IDatabase& database)
{
    return SaveStep(*this, database, [&] {
        // The airfoil's own row is ignored in the search, or an unchanged name would count as
        // taken and get a "~1" at each update.
        MakeUniqueName(m_id, database);
        CTableCurvane row(database);
        FillRow(*this, row, libraryCode, indexInLibrary);
        row.m_Id = m_id;
        return row.Update() && CTableCoordinate(database).WriteForAirfoil(m_id, m_upper, m_lower, false);
    });
}

int CProfilo::InsertIntoDatabase(int libraryCode, int indexInLibrary, IDatabase& database)
{
    return SaveStep(*this, database, [&] {
        MakeUniqueName(-1, database);
        CTableCurvane row(database);
        FillRow(*this, row, libraryCode, indexInLibrary);
        if (!row.Insert())
            return false;
        // The coordinates are stored under the row's id, which is known only after the insert.
        m_id = row.m_Id;
        return CTableCoordinate(database).WriteForAirfoil(m_id, m_upper, m_lower, true);
    });
}

void CProfilo::MakeUniqueName(int ignoredId, IDatabase& database)
{
    m_name = FirstCharacters(m_name, std::size_t(CProfilo::kMaxNameChars));
    const CString base = m_name;
    CTableCurvane row(database);
    // The lookup also fills row with the airfoil it finds, so row.m_Id is the holder of the name.
    const auto taken = [&](const CString& name) { return row.ExistsWhereEqual("[Nome]", name) && row.m_Id != ignoredId; };
    std::set<std::string> tried;
    while (taken(m_name)) {
        tried.insert(m_name.str());
        const CString next = Suffixed(NextName(m_name.str()));
        // With a 46-letter stem, "~100" fills the 50 characters. It leads through "~1~1" and
        // "~~10" to "~~99", whose successor, cut to fit, is "~100" again. Without the set of tried
        // names the loop would go round for ever.
        if (tried.contains(next.str())) {
            // Cutting the name brought it back to one tried: count instead.
            for (unsigned n = 1;; ++n) {
                // Counting starts from the name as it was on entry, and a different number gives a
                // different ending, so no name comes twice.
                m_name = WithSuffix(base, "~" + std::to_string(n));
                if (!taken(m_name))
                    return;
            }
        }
        m_name = next;
    }
}

int CProfilo::DeleteByName(const CString& name, IDatabase& database)
{
    CTableCurvane row(database);
    return row.ExistsWhereEqual("[Nome]", name) && row.DeleteById(row.m_Id) ? 1 : 0;
}

int CProfilo::FillListByName(IAirfoilList& list, const CString& search, IDatabase& database, bool sortById)
{
    CCurvaneFilter filter;
    // An empty search adds no criterion and so lists the whole library. The text "a_1" becomes the
    // pattern "%a\_1%", where the "_" stands for itself.
    if (!search.IsEmpty())
        filter.Add("[Nome] LIKE ? ESCAPE '\\'", {"%" + CMioRecordset::EscapeLikeText(search) + "%"});
    return FillList(list, filter, database, sortById);
}

int CProfilo::BuildQuery(IAirfoilList& list, const CAirfoilFilterSettings& settings, IDatabase& database,
                         bool sortById)
{
    CCurvaneFilter filter;
    if (!settings.m_Testo.IsEmpty()) {
        const CString text = CMioRecordset::EscapeLikeText(settings.m_Testo);
        // Includes finds the text anywhere in the name; the other kinds of search find it at the
        // beginning, as "text%".
        const bool includes = settings.m_TipoNome == CAirfoilFilterSettings::Includes;
        filter.Add("[Nome] LIKE ? ESCAPE '\\'", {(includes ? "%" : "") + text + "%"});
    }
    AddRange(filter, "[MaxWidth] >= ? AND [MaxWidth] <= ?", settings.m_MaxWidth, settings.m_MaxWidthPM);
    AddRange(filter, "[MaxWidthSuCorda] >= ? AND [MaxWidthSuCorda] <= ?", settings.m_MaxWidthCorda,
             settings.m_MaxWidthCordaPM);
    AddRange(filter, "[MaxCamber] >= ? AND [MaxCamber] <= ?", settings.m_MaxCamber, settings.m_MaxCamberPM);
    AddRange(filter, "[MaxCamberSuCorda] >= ? AND [MaxCamberSuCorda] <= ?", settings.m_MaxCamberCorda,
             settings.m_MaxCamberCordaPM);
    if (settings.m_Libreria > 0) {
        int code = 0;
        // A library that cannot be resolved empties the list; going on without the criterion would
        // show airfoils of all libraries.
        if (!LibraryCodeOfChoice(settings.m_Libreria, database, code)) {
            list.DeleteAllItems();
            return 0;
        }
        filter.Add("[CodiceLibreria] = ?", {code});
    }
    return FillList(list, filter, database, sortById);
}
