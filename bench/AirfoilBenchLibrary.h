#pragma once
// The real airfoil files read for the benchmarks, stored into new libraries,
// and a list that only keeps what a fill gives it.

#include "airfoils/AirfoilLibrarySchema.h"
#include "airfoils/AirfoilList.h"
#include "airfoils/Profilo.h"

#include "platform/db/DBRowReader.h"
#include "platform/db/DBTransaction.h"
#include "platform/db/Database.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace bench {

// A Selig file: the name, then x y from the trailing edge over the upper
// surface to the nose and back along the lower one, in chords.
inline bool ReadSelig(const std::filesystem::path& path, CProfilo& airfoil)
{
    std::ifstream file(path);
    std::string line;
    if (!std::getline(file, line))
        return false;
    airfoil.m_name = line.substr(0, line.find_last_not_of(" \r") + 1).c_str();
    std::vector<std::pair<double, double>> points;
    while (std::getline(file, line)) {
        double x = 0, y = 0;
        if (std::sscanf(line.c_str(), "%lf %lf", &x, &y) == 2 && x > -0.5 && x < 1.5 && y > -1 && y < 1)
            points.emplace_back(100 * x, 100 * y);
    }
    if (points.size() < 6)
        return false;
    const size_t nose = size_t(std::min_element(points.begin(), points.end()) - points.begin());
    for (size_t i = nose + 1; i-- > 0;)
        airfoil.m_upper.AddXY(points[i].first, points[i].second);
    for (size_t i = nose; i < points.size(); ++i)
        airfoil.m_lower.AddXY(points[i].first, points[i].second);
    return true;
}

inline const std::vector<CProfilo>& RealAirfoils()
{
    static const std::vector<CProfilo> airfoils = [] {
        std::vector<std::filesystem::path> paths;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(VELMORA_TEST_DATA_DIR "/airfoils", error))
            if (entry.path().extension() == ".dat")
                paths.push_back(entry.path());
        std::sort(paths.begin(), paths.end());
        std::vector<CProfilo> read;
        for (const auto& path : paths) {
            CProfilo airfoil;
            if (ReadSelig(path, airfoil))
                read.push_back(std::move(airfoil));
        }
        return read;
    }();
    return airfoils;
}


// Each airfoil saved as new, as the import of a file saves it; a save
// changes only the id and, when it is taken, the name.
inline void StoreThroughOdbc(const std::string& path, std::vector<CProfilo>& airfoils, int copies = 1)
{
    std::filesystem::remove(path);
    CDatabase database;
    database.OpenFile(path.c_str(), CDatabase::FileMode::CreateIfMissing);
    CreateAirfoilTables(database);
    CDBTransaction transaction(database);
    for (int copy = 0; copy < copies; ++copy)
        for (CProfilo& airfoil : airfoils) {
            const CString name = airfoil.m_name;
            airfoil.m_id = -1;
            if (!airfoil.SaveToDatabase(-1, 0, database))
                std::abort();
            airfoil.m_name = name;
        }
    transaction.Commit();
}

class CBenchList : public IAirfoilList {
public:
    void DeleteAllItems() override { items.clear(); }
    int InsertItem(int index, const CString& text) override
    {
        items.insert(items.begin() + index, {text, ""});
        return index;
    }
    void SetItemText(int item, int, const CString& text) override { items[size_t(item)].second = text; }

    std::vector<std::pair<CString, CString>> items;
};

inline void BareQuery(CDatabase& database, const CSqlText& sql, const DBValues& values = {})
{
    const auto rows = database.Query(sql, values);
    size_t count = 0;
    while (rows->MoveNext())
        count += rows->GetText(0).GetLength();
    benchmark::DoNotOptimize(count);
}

}  // namespace bench
