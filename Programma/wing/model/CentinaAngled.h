#pragma once

#include "wing/model/AlleggSettings.h"
#include "wing/model/ElementGeometry.h"
#include "wing/model/ElementSpan.h"
#include "wing/model/Material.h"
#include "wing/model/RibAffectingTypes.h"

#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

#include "core/Point2D.h"
#include "core/Point3D.h"
#include "core/Point3DArray.h"

#include "platform/CString.h"

#include <cstdint>

class CCentina;
class CCentineAngled;
class CFile;
class CIniFile;
class CPannello;

// One angled (geodetic) rib of a panel, crossing it obliquely between two
// ribs or placed freely: its settings, the placement derived from them, its
// outline in its own plane and its lightening holes.
class CCentinaAngled : public CElementSpan, public CElementGeometry
{
public:
    // Placement types; the free ones take their ends from the stored
    // fractions, the geodetic ones from the span's ribs.
    enum Tipo {
        kPositiveAngle = 0,
        kNegativeAngle = 1,
        kPositiveFrontDBox = 2,
        kNegativeFrontDBox = 3,
        kPositiveRearDBox = 4,
        kNegativeRearDBox = 5,
        kFreeTwoPoints = 6,
        kFreeFrontPointAngle = 7,
        kFreeRearPointAngle = 8,
    };
    static constexpr int kTipoCount = 9;
    // The placement combo's texts, by Tipo.
    static const char* GetTipoText(int tipo);

    CCentinaAngled() = default;
    CCentinaAngled(const CCentinaAngled&) = delete;
    CCentinaAngled& operator=(const CCentinaAngled&) = delete;

    int32_t GetId() const { return m_Id; }
    void SetId(int32_t id) { m_Id = id; }
    CCentineAngled* GetOwner() const { return m_pOwner; }
    void SetOwner(CCentineAngled* owner) { m_pOwner = owner; }

    // "%s_CentinaAngled_#%i" with the panel's section name and the index.
    static CString GetSectionName(const char* panelSection, int index);
    void Save(CIniFile& ini, int index, const char* panelSection);
    // What Save wrote; missing or damaged keys keep the current values. The
    // rib then needs building.
    void Load(CIniFile& ini, int index, const char* panelSection);
    // The stored settings of another rib; the copy needs building.
    void CopySettingsFrom(const CCentinaAngled& other);
    // Marks the rib and its list for building and drops the derived outlines.
    void ResetGeometry();

    // --- End placement (plan x along the span, y towards the leading edge) --

    // The leading- and trailing-edge points and chords at the two stations;
    // false when a point is missing.
    bool ComputeStationPoints(CPannello& panel);
    // The x fractions from the millimetres, clamped into the panel; false
    // for a panel shorter than the wing tolerance.
    bool UpdatePercentFromMM(CPannello& panel);
    bool UpdateMMFromPercent(CPannello& panel);
    int UpdateChordMMFromPercent(CPannello& panel);
    // False, the ends reset to the leading and trailing edges and the user
    // told (unless ribIndex is -1), when the front end does not lie 10 mm
    // nearer the leading edge than the rear end.
    bool ValidateYPoints(int panelIndex, int ribIndex);
    int EndsFromMM(CPannello& panel, int panelIndex, int ribIndex);
    int EndsFromPoints(CPannello& panel, int panelIndex, int ribIndex);
    // The span's first and last rib; null off the lists.
    CCentina* GetFromRib() const;
    CCentina* GetToRib() const;
    // The ends by the placement type, then the washout and dihedral values
    // that place the section; the owner's panel when panel is null.
    bool ComputeEnds(CPannello* panel, int panelIndex, int ribIndex);

    // --- Building (x along the rib from its front end, y height) ----------

    // The outline and pieces, once per change; a built rib of a changed
    // list only refreshes its hole base. 0 when the outline cannot be made
    // or memory runs out, the pieces and hole base then as they were.
    int Build();
    // The last panel rib before the front end and the first beyond the rear
    // end (or the last rib).
    bool FindRibRange();
    int BuildProfile();
    // The outline pierced through the crossed ribs' sections (their sheeted
    // outlines in sheeting mode), trimmed to the rib's ends.
    int InterpolateProfile(bool sheetingMode);
    int ProfileToOutline(const CPoint3DArray& points, CTLXCurve& outline) const;
    void TrimFront(double x) { TrimEnd(x, true); }
    void TrimRear(double x) { TrimEnd(x, false); }
    void SetupPlane();
    // Where the lines joining the first count section points of the ribs in
    // range pierce the rib's plane, appended.
    void PierceRibs(int count, CPoint3DArray& hits) const;
    // From the front end to the rear end in the plan; 0 along the span.
    double GetLengthMM() const;

    // --- Element sections ---------------------------------------------------

    // A section piece's sample points, appended: a circle n/10, a curve
    // with arcs or more than 8 spans n/2 evenly spaced, any other its own
    // vertices (n the wing option's angled-rib sample count).
    static void SampleCurve(CTLXCurve& curve, CPointArray& points);
    // n/2 points of the first, then n/10 of the second.
    static void SampleCurvePair(CTLXCurve& first, CTLXCurve& second, CPointArray& points);
    // One element's section pieces at the crossed ribs (found by the panel
    // Id and each rib's Id, turned by the rib's washout against this one's)
    // pierced by the rib's plane: the region is added to the cut pieces
    // and, with asCrossing, to the crossings. 0 when the rib crosses no
    // two ribs; ribs without a piece are skipped.
    int ProjectElementSections(const CTLXCurves& sections, bool asCrossing);

    // The finished pieces in the geometry cache.
    int SerializeCache(CFile& file, bool storing);

    // --- Crossings, spar notches and holes ----------------------------------

    // Half slots at the later angled ribs of the list, then, with
    // SplitAtRibs, cuts through at the panel's ribs it crosses; small
    // pieces of the hole base go. 1.
    int ApplyRibCrossings(int ribIndex);
    // Where the rib crosses the plan line a0-a1: the point and its distance
    // from the front end; false unless the two cross once.
    bool CrossPlanLine(const CPoint2D& a0, const CPoint2D& a1, CPoint2D& hit, double& distance) const;
    // A slot of width w at plan distance s from the front end, through the
    // rib (mode kSlotThrough) or from its middle downwards or upwards; cut
    // out of the hole base and recorded among the crossings.
    enum SlotMode { kSlotThrough = -1, kSlotDown = 0, kSlotUp = 1 };
    void CutSlotAt(double crossingX, double distance, int mode, double width);
    // Notches the spars the rib passes through; true when there is nothing
    // to notch.
    bool ComputeCrossings();
    // The crossings' spans, then the automatic holes in the hole base. 1.
    int ApplyLighteningHoles();
    void CollectBlockedSpans();
    // The hole base less the holes of the rib's shapes; a Boolean fault
    // leaves the hole base and answers 0.
    int CutLighteningHoles();

    CPoint3D m_PlaneNormal;
    CPoint3D m_PlaneOrigin;
    int m_Tipo = kPositiveAngle;
    double m_xPosFrontPerc = 0.0;
    double m_xPosRearPerc = 0.1;
    double m_yPosCordaFrontPerc = 0.0;
    double m_yPosCordaRearPerc = 1.0;
    double m_Angle = 0.2;  // of the plane normal; the rib runs along Angle - pi/2
    double m_SpessoreMM = 2.0;
    CAlleggSettings m_RibAlleggs;
    CRibAffectingTypes m_AffectingTypes;
    CMaterial m_Material;
    double m_xPosFrontMM = 0.0;
    double m_xPosRearMM = 0.0;
    double m_yPosCordaFrontMM = 0.0;
    double m_yPosCordaRearMM = 0.0;
    // Leading- and trailing-edge points at the front and rear stations.
    CPoint2D m_FrontLEPoint;
    CPoint2D m_FrontTEPoint;
    CPoint2D m_RearLEPoint;
    CPoint2D m_RearTEPoint;
    double m_FrontChordMM = 0.0;
    double m_RearChordMM = 0.0;
    CPoint2D m_FrontPoint;
    CPoint2D m_RearPoint;
    int m_FirstRibIndex = -1;
    int m_LastRibIndex = -1;
    // Washout and dihedral placement: the washout axis along the rib from
    // its front end, the washout there and how it moves the front end, the
    // front end's height, the angle in the dihedral plane (plus pi/2) and
    // the true length over the plan length.
    CPoint2D m_RefPoint;
    double m_WashoutAngle = 0.0;
    double m_WashoutOffsetY = 0.0;
    double m_WashoutOffsetZ = 0.0;
    double m_RefY = 0.0;
    double m_BaseZ = 0.0;
    double m_DihedralAngle = 0.0;
    double m_Stretch = 1.0;
    CTLXCurves m_CutPieces;
    CTLXCurves m_Crossings;
    CTLXCurve m_ProfileOutline{-1};
    CTLXCurves m_RibPieces;
    CTLXCurves m_HoleBase;
    CTLXCurves m_FinalPieces;
    int m_NeedsBuild = 1;
    int m_EndsValid = 0;

private:
    // The rib's stored keys' one table (see StoredFields.h).
    template <class Rib, class Visit>
    static void VisitStoredFields(Rib& r, Visit&& v);
    CPannello* OwnerPanel() const;
    // The end at the other edge along the rib's line from the given end.
    bool FreeEnd(CPannello& panel, const CPoint2D& from, double direction, bool towardsLeadingEdge,
                 CPoint2D& hit) const;
    void ComputePlacement(CPannello& panel);
    void TrimEnd(double x, bool front);
    // The slot region CutSlotAt cuts; false where the rib has none.
    bool MakeSlot(double crossingX, double distance, int mode, double width, CTLXCurve& slot);
    // Build's steps; BuildPieces throws when memory runs out, leaving
    // every list as it was.
    int BuildPieces();
    int RefreshHoleBase();
    static void Fill(CTLXCurves& pieces);
    // Pieces whose extents hold less than the least area after a clip.
    static void DropSmallPieces(CTLXCurves& pieces);

    CCentineAngled* m_pOwner = nullptr;
    int32_t m_Id = -1;
};
