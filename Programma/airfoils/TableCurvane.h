#pragma once

#include "airfoils/MioRecordset.h"

#include "platform/db/DBValue.h"
#include "platform/db/SqlText.h"

#include <cstddef>
#include <functional>

// The criteria a list of airfoils is chosen by, joined by AND, with the
// values at their markers; none selects every airfoil.
struct CCurvaneFilter {
    void Add(const CSqlText& criterion, DBValues criterionValues);

    CSqlText where = "";
    DBValues values;
    bool empty = true;
};

// The airfoils table [Curvane], one row per airfoil. The members hold the
// row an operation found, and the row an update or insert writes.
class CTableCurvane : public CMioRecordset {
public:
    using CMioRecordset::CMioRecordset;

    // The first row (lowest id) whose column equals the text.
    bool ExistsWhereEqual(const CSqlText& column, const CString& text);
    // The row of index `index` in the imported library `code`.
    bool FindInLibrary(int code, int index);
    // Removes the row and its coordinates in one transaction; false when
    // there is no such row.
    bool DeleteById(int id);
    // Writes the members into the row m_Id.
    bool Update();
    // Adds the members as a new row; m_Id becomes its id.
    bool Insert();
    // The name and note of each row the filter selects, by id or else by name
    // (case aside, then id); false when they could not all be read.
    bool ForEachName(const CCurvaneFilter& filter, bool sortById,
                     const std::function<void(const CString& name, const CString& note)>& visit);

    int m_Id = 0;
    CString m_Nome;
    CString m_Note;
    double m_MaxWidth = 0.0;
    double m_MaxWidthSuCorda = 0.0;
    double m_MaxCamber = 0.0;
    double m_MaxCamberSuCorda = 0.0;
    int m_CodiceLibreria = 0;
    int m_IdInLibreria = 0;

    static constexpr size_t kMaxTextCharacters = 255;

private:
    bool FindFirst(const CSqlText& where, const DBValues& values);
    DBValues RowValues() const;
};

// The first `count` characters of a UTF-8 text, cut on a character boundary.
CString FirstCharacters(const CString& text, size_t count);
size_t CountCharacters(const CString& text);
