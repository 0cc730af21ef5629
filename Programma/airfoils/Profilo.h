#pragma once

#include "core/PointArray.h"
#include "platform/CString.h"

class CIniFile;
class CTableCurvane;
class IAirfoilList;
class IDatabase;
struct CAirfoilFilterSettings;

// One airfoil: its database identity, name and note, measured thickness and
// camber, and its two surfaces in percent of the chord, each from the leading
// edge to the trailing edge in increasing x.
class CProfilo {
public:
    explicit CProfilo(void* owner = nullptr) : m_owner(owner) {}
    CProfilo(const CProfilo&) = default;
    CProfilo& operator=(const CProfilo&) = default;
    virtual ~CProfilo() = default;

    // One INI section; loading leaves the id as it is.
    void LoadFromProfile(CIniFile& ini, const char* section);
    void SaveToProfile(CIniFile& ini, const char* section) const;

    // Fills the four measures from the surfaces (percent of the lower
    // surface's chord extent).
    void ComputeThicknessCamber();
    bool IsNormalized() const;
    // Shears and scales the airfoil onto the 0 to 100 chord; does not rotate.
    void Normalize();

    // Last upper y minus last lower y; -1 with fewer than 3 points a side.
    double GetTEThickness() const;
    // The same as a fraction of the chord extent (unscaled when it is none).
    double GetRelativeTEThickness() const;
    // Mean distance from the crossings of chord bisectors near the nose; -1
    // with fewer than 3 points a side or when no bisectors cross.
    double EstimateLERadius() const;

    // The airfoil library, through its open connection (ProfiloDatabase.cpp).
    // A save is one transaction: on a failure nothing is stored and the id
    // and name stay as they were.
    int LoadByName(const CString& name, bool headerOnly, IDatabase& database);
    // Fails, the airfoil untouched, when the row's coordinates cannot be read.
    int LoadFromRow(const CTableCurvane& row, bool headerOnly, IDatabase& database);
    int SaveToDatabase(int libraryCode, int indexInLibrary, IDatabase& database);
    int UpdateInDatabase(int libraryCode, int indexInLibrary, IDatabase& database);
    int InsertIntoDatabase(int libraryCode, int indexInLibrary, IDatabase& database);
    // Cuts the name to what the library stores and, while another airfoil
    // holds it, ends it in "~n".
    void MakeUniqueName(int ignoredId, IDatabase& database);
    // Removes the airfoil of that name with its coordinates.
    static int DeleteByName(const CString& name, IDatabase& database);
    // Fill the list with the airfoils whose name holds the text, or that the
    // filter selects, by id or else by name: the number listed.
    static int FillListByName(IAirfoilList& list, const CString& search, IDatabase& database, bool sortById);
    static int BuildQuery(IAirfoilList& list, const CAirfoilFilterSettings& filter, IDatabase& database,
                          bool sortById);

    int m_id = -1;              // row id in the airfoils table; -1 when not stored
    CString m_name;
    CString m_note;
    double m_maxThickness = 0.0;
    double m_maxThicknessPos = 0.0;
    double m_maxCamber = 0.0;
    double m_maxCamberPos = 0.0;
    CPointArray m_upper;
    CPointArray m_lower;
    void* m_owner = nullptr;    // not owned; when set, ".pro" writing never overwrites
    CString m_version;          // header of the last ".pro" file read or written

    static constexpr double kDefaultMeasurePos = 30.0;
    static constexpr double kChord = 100.0;
};
