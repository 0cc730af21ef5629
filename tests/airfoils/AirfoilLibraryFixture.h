/*
 * Gives tests an open, empty airfoil library and short ways to fill, count and list it. The
 * fixture creates the file and its tables before each test. Saved stores a small airfoil through
 * the program's own save, and Listed runs the program's own fill into a recording list and returns
 * the names. Tests can therefore check what was stored and shown without any window.
 */
#pragma once

#include "airfoils/AirfoilList.h"
#include "airfoils/AirfoilLibrarySchema.h"
#include "airfoils/Profilo.h"

#include "platform/Reporter.h"
#include "platform/db/DBRowReader.h"
#include "platform/db/Database.h"

#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

// The names and notes a fill put into the list, in order.
class CRecordedList : public IAirfoilList {
public:
    void DeleteAllItems() override { items.clear(); }
    int InsertItem(int index, const CString& text) override
    {
        // The note starts empty and is set later by SetItemText. Inserting before the end moves
        // later items, so the returned index holds until the next insertion in front of it.
        items.insert(items.begin() + index, {text.str(), ""});
        return index;
    }
    void SetItemText(int item, int column, const CString& text) override
    {
        // Column 0 is the name given on insertion, so the note in column 1 is the one text a fill
        // may set afterwards.
        EXPECT_EQ(column, 1);
        items[size_t(item)].second = text.str();
    }

    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& item : items)
            names.push_back(item.first);
        return names;
    }

    std::vector<std::pair<std::string, std::string>> items;
};

// A new library of the four tables in a temporary folder, with the messages
// shown while it is used.
class AirfoilLibraryTest : public ::testing::Test {
protected:
    AirfoilLibraryTest()
    {
        database.OpenFile(path.c_str(), CDatabase::FileMode::CreateIfMissing);
        CreateAirfoilTables(database);
    }

    int Count(const CSqlText& sql, const DBValues& values = {})
    {
        const auto rows = database.Query(sql, values);
        // The statement must return a row, as COUNT(*) does even for an empty table.
        EXPECT_TRUE(rows->MoveNext());
        return rows->GetInt(0);
    }

    // An airfoil of three points a side, saved as the user's own.
    CProfilo Saved(const char* name, const char* note = "")
    {
        CProfilo airfoil;
        airfoil.m_name = name;
        airfoil.m_note = note;
        // The points run from the leading edge to the trailing edge in percent of the chord, and
        // both sides share their end points.
        for (const auto& [x, y] : {std::pair{0.0, 0.0}, {50.0, 6.0}, {100.0, 0.0}})
            airfoil.m_upper.AddXY(x, y);
        for (const auto& [x, y] : {std::pair{0.0, 0.0}, {50.0, -4.0}, {100.0, 0.0}})
            airfoil.m_lower.AddXY(x, y);
        EXPECT_EQ(airfoil.SaveToDatabase(-1, 0, database), 1) << name;
        return airfoil;
    }

    std::vector<std::string> Listed(const CString& search, bool sortById = false)
    {
        CRecordedList list;
        const int count = CProfilo::FillListByName(list, search, database, sortById);
        // The fill's return value must agree with the rows it really inserted.
        EXPECT_EQ(size_t(count), list.items.size());
        return list.Names();
    }

    TestFolder folder;
    // Built from the folder, so it must be declared after it: members are initialised in this
    // order.
    std::string path = folder / "Airfoils.db";
    CDatabase database;
    CRecordingReporter reporter;
    CScopedReporter scopedReporter{reporter};
};
