#pragma once

#include "core/PointArray.h"
#include "platform/CString.h"

#include <functional>

class CFoilDesign;
class CIniFile;
class CProfilo;
class CTableCurvane;
class IAirfoilList;
class IDatabase;
struct CAirfoilFilterSettings;

// Stores an imported airfoil in the airfoil database (its name may be made
// unique on the way); true when stored. Empty: the import adds nothing.
using AirfoilStore = std::function<bool(CProfilo&)>;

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

    // The design state (chord units, one sequence from the trailing edge over
    // the upper surface and back). CopyToDesign thins surfaces of 125 points
    // or more first; false when either surface is empty or the points do not
    // fit the target.
    void PrepareDesign(CFoilDesign& design);
    bool CopyToDesign(CFoilDesign& design, bool toBuffer);
    void CopyFromDesign(const CFoilDesign& design, bool fromBuffer);

    // Replaces the surfaces by nodes spaced by curvature; false, with a
    // message and the airfoil unchanged, when the airfoil cannot be
    // repanelled. The measures are not recomputed.
    bool Repanel(int nodeCount, float curvatureWeight, float trailingRatio, float refinementRatio,
                 float upperFrom, float upperTo, float lowerFrom, float lowerTo);
    // With spline, repanels to 2 * count nodes; without, thins both surfaces.
    bool Resample(int count, bool withSpline);

    // Thickness, camber and their positions, nose radius and trailing-edge
    // gap, all fractions of the chord; false (all 0) without 3 points a side.
    bool MeasureGeometry(double& thickness, double& thicknessPos, double& camber, double& camberPos,
                         double& leRadius, double& teGap);
    // Changes the airfoil to the six values where they differ from the
    // measured ones; false, with the airfoil unchanged, when refused.
    bool ModifyGeometry(double thickness, double thicknessPos, double camber, double camberPos, double leRadius,
                        double teGap);

    // ".pro" files. The readers take the name from the file name; a header of
    // the other version is refused silently (the caller tries the other), a
    // damaged file with a message, and either leaves the airfoil as it was
    // but for its id (-1) and format version.
    bool ReadProFileV1(const char* path, bool headerOnly, bool normalize);
    bool ReadProFileV2(const char* path, bool headerOnly, bool normalize);
    bool WriteProFile(const char* path);

    // Shows a message for each failed check; true when none failed. Missing
    // name or fewer than 3 points a side are severe; the end checks run only
    // when asked and when nothing severe failed.
    bool ValidateCoordinates(bool& severe, bool checkEnds);

    // Coordinate texts: ".dat" (title, then trailing edge over the upper
    // surface and back), ".koo" (a ".dat" whose title holds the name before
    // its last comma) and ".cor" (coordinates, then an optional name line).
    bool WriteDatFile(const char* path, bool resample);
    bool ImportDatFile(const char* path, bool checkEndsAndReport, bool normalize, const AirfoilStore& store = {});
    bool ImportKooFile(const char* path, bool report, bool normalize, const AirfoilStore& store = {});
    bool ImportCorFile(const char* path, bool normalize, const AirfoilStore& store = {});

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
    static constexpr int kMaxNameChars = 50;
    static constexpr double kChord = 100.0;

private:
    bool ReadProFile(const char* path, const char* header, bool withMeasures, bool headerOnly, bool normalize);
    // After validation: the store and its messages, as the importers share them.
    bool FinishImport(bool severe, bool valid, bool report, const AirfoilStore& store);
};
