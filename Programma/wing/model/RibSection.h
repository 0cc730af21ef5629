#pragma once

#include "wing/model/RibAffectingTypes.h"
#include "wing/model/RibStageSet.h"
#include "wing/model/StoredFields.h"

#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

#include "core/BoundingBox.h"
#include "core/Point2D.h"
#include "core/Point3D.h"
#include "core/Point3DArray.h"
#include "core/PointArray.h"

#include <functional>

class CAlleggSettings;
struct CSectionTemplateSettings;
class CCentina;
class CCentine;
class CElementSpan;
class CPannello;
class CTLXCurves;
class CIniFile;
class CProfilo;
class IRibSectionPanel;

// What the 3D sides read of the rib that holds the section.
struct CRib3DPlacement
{
    double thicknessMM = 0.0;
    // The rib's station from the half-wing root.
    double stationMM = 0.0;
};

// The cross-section of the wing at one rib station: the airfoil's sides at
// the rib's chord, the surface curves, the closed rib outline and one
// outline or piece list per cutting stage, in two sets (plain, and tilted
// for a rib out of the vertical). The element cutters fill the stages in
// order, each from the one before.
class CRibSection
{
public:
    // The cutting stages, in pipeline order.
    enum Stage {
        kStageAirfoil = 0,
        kStageSheetings = 1,
        kStageLeadingEdges = 2,
        kStageTrailingEdges = 3,
        kStageSpars = 4,
        kStageSlots = 5,
        kStageDecks = 6,
        kStageHoles = 7,
        kStageTabs = 8,
    };
    static constexpr int kFillColor = 40;
    static constexpr int kPhantomTransparency = 75;
    // The nodes every loaded airfoil is repanelled to first.
    static constexpr int kRepanelNodes = 270;

    CRibSection();
    virtual ~CRibSection();
    CRibSection(const CRibSection&) = delete;
    CRibSection& operator=(const CRibSection&) = delete;

    // Every member, the panel too.
    void CopyFrom(const CRibSection& other);
    // CopyFrom keeping this panel when the other is loaded; the position
    // and station become 0 in every case. 1.
    int AssignFrom(const CRibSection& other);
    void ResetGeometry();

    void SetPanel(const IRibSectionPanel* panel) { m_Panel = panel; }
    const IRibSectionPanel* GetPanel() const { return m_Panel; }

    // The rib's keys this section holds, HALF_RIB to m_WashoutAngolo, in the
    // rib's order; a missing or damaged key keeps the current value.
    void WriteKeys(CIniFile& ini, const char* section) const;
    void ReadKeys(CIniFile& ini, const char* section);
    // The light load's two: PHANTOM and m_WashoutAngolo.
    void ReadLightKeys(CIniFile& ini, const char* section);
    // Those keys' one table, for the records that store a section's keys
    // among their own (see StoredFields.h).
    template <class Section, class Visit>
    static void VisitStoredFields(Section& s, Visit&& v);

    // The set the cutters run on.
    CRibStageSet& StageSet() { return m_TiltedSet ? m_Tilted : m_Plain; }
    const CRibStageSet& StageSet() const { return m_TiltedSet ? m_Tilted : m_Plain; }
    CTLXCurve& GetOutlineByKind(int kind);
    CTLXCurves& GetCurveListByKind(int kind);

    // --- Airfoil points ----------------------------------------------------

    // The airfoil at the chord, the station at the fraction of the panel;
    // 1 at once for an unnamed airfoil. A working copy is repanelled, the
    // airfoil given stays as it is.
    int LoadAirfoil(const CProfilo& airfoil, double chord, double fraction);
    // The repanelling LoadAirfoil gives its working copy, for callers that
    // keep the points a section was made from.
    static bool RepanelAirfoil(CProfilo& airfoil);
    // The project's section point count along a spline through the scaled
    // source (split at splitX for the split interpolation type).
    int ResampleSide(CPointArray& destination, const CPointArray& source, double scale,
                     double splitX);
    int InterpolateSections(const CRibSection& root, const CRibSection& tip);
    // -1 when the sides differ in count or are empty.
    double GetMaxThicknessByPairs(int* index = nullptr) const;
    int ScaleThicknessTo(double target);
    int SetTrailingEdgeThickness(double target);
    double GetMaxThickness() const;

    // --- Outline and measures ----------------------------------------------

    int BuildSurfaceCurves();
    // 1 when Outline is a region: counter-clockwise, fill 40.
    int BuildOutline();
    int CutHalfRib(CTLXCurve& curve);
    int CutHalfRibList(CTLXCurves& list);
    int HalfRibReachesElements();
    double GetListExtremeX(bool rightmost);
    double AngleOffsetAtX(double x) const;
    double BaseHeightAtX(double x) const;
    double MeanLineHeightAtX(double x);
    double ThicknessAtX(double x);
    double MeanLineSlopeAtX(double x);
    void ApplyPlacement(CTLXCurve& curve, bool withXShift, bool withBase) const;
    void ApplyOffsets(CTLXCurve& curve, bool withXShift, bool withBase) const;
    void DrawPlacementMarks(CTLXCurves& list) const;
    void DrawReferenceLines(CTLXCurves& list) const;
    int BuildSurface3D(const CRib3DPlacement& rib, double xOffset, double yOffset, double zOffset,
                       bool tilt, bool washout, bool base, bool shear);

    // --- Cutting stages ----------------------------------------------------

    // Stage 0 of the plain set: Outline, cut to the half-rib length.
    int FillAirfoilStage();
    // A stage (1 sheetings .. 6 decks) of the plain set from the one
    // before, for tilted ribs too, less the kind's cut list when its affecting flag is set and
    // the list holds cuts, else a copy. Piece lists drop pieces under the
    // wing option's least area. 0 when nothing is left or a cut fails; when
    // memory runs out (in the step or the Boolean layer) the stage is left
    // empty, and 0.
    int CutStage(int stage);
    // The automatic holes of the settings laid out over stage 6 (nothing
    // without AUTO). 1; 0 when the layout failed, the settings then holding
    // no hole shapes.
    int ApplyAutomaticHoles(CAlleggSettings& settings);
    // --- A rib tilted out of the vertical ----------------------------------

    // The plane through the wing at the rib of the panel's list, and stage
    // 0 of the tilted set cut from the working ribs' sections around it;
    // then the rib is ready for the tilted stages. 0, the flag unchanged,
    // when the plane covers fewer than two ribs or makes no outline.
    int PrepareElementCuts(CPannello& panel, int panelIndex, int ribIndex);
    // The tilt plane, and the ribs just before and just after the span the
    // plane covers in the rib list and in the working (auxiliary) list.
    int FindTiltBrackets(CPannello& panel, int panelIndex, int ribIndex);
    // The working ribs' sections pierced by the plane, into the target:
    // mode 0 their airfoil sides, mode 1 their outlines less the sheetings.
    // The chains are turned by the ribs' washout against this one's and cut
    // at this section's half-rib length.
    int BuildTiltedOutline(CPannello& panel, int mode, CTLXCurve& target);
    // The hits in the section's own frame as a region; 0 with 2 hits or
    // fewer, for an upright plane, or when they cross themselves.
    int MakeTiltedRegion(const CPoint3DArray& hits, CTLXCurve& target) const;
    // Sample points per section the plane is cut through: even.
    static int TiltSampleCount();

    // Fills the list with one element kind's regions in the tilted plane;
    // 0 when the plane has no two ribs to cut between.
    using TiltedGather = std::function<int(CTLXCurves& target)>;
    // The tilted stages, each from the tilted stage before it, after the
    // plain one of its kind. Each clears the ready flag (m_TiltedSet) and
    // sets it again on success; a cleared kind flag or nothing gathered
    // copies the previous stage. The sheeting stage gathers only when the
    // end ribs' sheeted outlines have sharp corners, and otherwise cuts the
    // plane through those outlines. A list stage whose cut fails holds the
    // previous stage's pieces (none when even those cannot be copied), one
    // whose cuts cannot be gathered is left as it was; no exception leaves
    // a list stage.
    int CutSheetings(CPannello& panel, const TiltedGather& gather);
    int CutLeadingEdges(const TiltedGather& gather);
    int CutTrailingEdges(const TiltedGather& gather);
    int CutSpars(const TiltedGather& gather);
    int CutSlots(const TiltedGather& gather);
    int CutDecks(const TiltedGather& gather);

    // What a gather appends for one element, from its pieces at each rib
    // (found by the panel's Id and the rib's), turned by the rib's washout
    // against this one's; 0 when the ribs walked do not bracket the plane.
    // Leading and trailing edges and spars, over the working ribs.
    int GatherElementSections(CPannello& panel, const CTLXCurves& pieces, CTLXCurves& target);
    // A sheeting's upper side (inner face, clearance line) and lower side,
    // up to one region each.
    int GatherSheetingSections(CPannello& panel, const CTLXCurves& upperInner,
                               const CTLXCurves& upperClearance, const CTLXCurves& lowerInner,
                               const CTLXCurves& lowerClearance, CTLXCurves& target);
    // A slot over the panel's ribs: its cut outline, or for the rounded
    // types its outer and then inner arc.
    int GatherSlotSections(CPannello& panel, const CTLXCurves& cuts, CTLXCurves& target);
    int GatherRoundedSlotSections(CPannello& panel, const CTLXCurves& outerArcs,
                                  const CTLXCurves& innerArcs, CTLXCurves& target);
    // A deck's left and right cuts at the rib itself, stretched in height
    // by 1 / cos of the tilt.
    int GatherDeckSections(CPannello& panel, int ribIndex, const CTLXCurves& leftCuts,
                           const CTLXCurves& rightCuts, CTLXCurves& target);
    // The element's span covers the rib.
    static bool ElementAppliesToPanel(const CElementSpan& span, int panelIndex, int ribIndex);

    // Stage 7: stage 6 less the settings' hole shapes.
    int ApplyRibHoles(CAlleggSettings& settings);

    // A solid wing's templates at this section, by the settings' kind (the
    // whole frame, the lower then the upper half, or the nose shape; other
    // kinds build none): each frame less the outline, named from the panel
    // letter and the station, moved by minus the planform's leading-edge
    // ordinate in x and keyed with the template index, appended to target.
    // 1.
    int BuildSectionTemplates(const CSectionTemplateSettings& settings, int panelIndex, int templateIndex,
                              CTLXCurves& target);
    // One template each; 1 when made, 0 when the frame is not a simple
    // closed outline.
    int BuildSolidTemplate(const CSectionTemplateSettings& settings, int panelIndex, CTLXCurves& target);
    int BuildSolidTemplateUpper(const CSectionTemplateSettings& settings, int panelIndex, CTLXCurves& target);
    int BuildSolidTemplateLower(const CSectionTemplateSettings& settings, int panelIndex, CTLXCurves& target);
    int BuildSolidNoseTemplate(const CSectionTemplateSettings& settings, int panelIndex, CTLXCurves& target);
    int AffectingFlag(int stage) const;
    // The kind's cut list of a stage, null for stages without one.
    CTLXCurves* StageCuts(int stage);

    // --- Stored keys -------------------------------------------------------
    int m_HALF_RIB = 0;
    int m_ModoHalfRib = 0;  // 0 from the thickest point, 1 a chord fraction, 2 mm
    double m_HalfRibLenPerc = 0.3;
    double m_HalfRibLenMM = 50.0;
    int m_APPLY_ANGLE_VERT = 0;
    double m_AngleVertDialog = 0.0;
    double m_AngleVertApplicato = 0.0;
    CRibAffectingTypes m_AffectingTypes;
    int m_PHANTOM = 0;

    // --- Placement ---------------------------------------------------------
    double m_PositionFraction = -1.0;
    double m_StationMM = -1.0;
    double m_ChordMM = -1.0;
    double m_RibLengthMM = 0.0;
    CPointArray m_UpperPoints;  // mm, leading edge first
    CPointArray m_LowerPoints;
    double m_TEThicknessMM = 0.0;
    CPoint2D m_RefPoint;        // the washout turns the section about it
    double m_LEPlanformY = 0.0;
    double m_BaseY = 0.0;
    double m_WashoutAngolo = 0.0;
    double m_PlaneAngle = 0.0;
    int m_Loaded = 0;
    CPoint2D m_HighestUpperPoint;
    CPoint2D m_LowestLowerPoint;
    double m_MaxThicknessX = 0.0;
    int m_TiltedSet = 0;
    // Last rib at or before and first at or after a tilted rib's plane, in
    // the rib list and in the auxiliary list.
    int m_TiltRange[4] = {-1, -1, -1, -1};
    double m_TiltedShiftX = 0.0;
    // The tilt plane: its normal, a point and the station offset the tilt
    // gives the first rib of the wing.
    CPoint3D m_TiltPlaneNormal;
    CPoint3D m_TiltPlanePoint;
    double m_TiltOffsetMM = 0.0;
    CPoint3D m_Work3D[2];
    CPoint3DArray m_Sheeting3D[2];

    // --- Curves and stages -------------------------------------------------
    CTLXCurve m_UpperCurve;
    CTLXCurve m_LowerCurve;
    CTLXCurve m_MeanLine;
    CTLXCurve m_Outline;
    CRibStageSet m_Plain;
    CRibStageSet m_Tilted;
    CTLXCurves m_SheetingPieces;
    CTLXCurves m_SheetingCuts;
    CTLXCurve m_SheetingCutOutline;  // Outline less the sheetings, full length
    CTLXCurves m_LEPieces, m_LECuts, m_LEStrips;
    CTLXCurves m_TEPieces, m_TECuts, m_TEStrips;
    CTLXCurves m_SparPieces, m_SparCuts, m_SparParts, m_SparParts2;
    CTLXCurves m_SparExtra;
    CTLXCurves m_SlotPieces, m_SlotCuts, m_SlotParts, m_SlotShapes;
    CTLXCurves m_DeckCuts;
    CTLXCurves m_ListWithHoles;
    CTLXCurves m_ListWithTabs;
    CPointArray m_ElementPoints1, m_ElementPoints2, m_ElementPoints3;
    CTLXCurve m_WashoutOutline;
    CTLXCurve m_WashoutSheetingOutline;
    CTLXCurve m_HingeCutPart;
    CBoundingBox m_TemplateBox;
    CTLXCurve m_Template4;
    CTLXCurve m_Template5;
    CTLXCurves m_TemplateList;
    double m_TemplateValue = 0.0;
    CPoint3DArray m_UpperSide3D, m_LowerSide3D, m_MidSide3D;

private:
    double AbsoluteStation() const;
    bool HasMatchingSides() const;
    // CutStage's step; throws when memory runs out.
    int BuildStage(int stage, const CTLXCurves& cuts);
    int CutOutlineStage(const CTLXCurve& previous, const CTLXCurves& cuts, bool cut,
                        CTLXCurve& stage);
    void ClearStage(int stage);
    // Blocked spans, hole spans and hole shapes of the automatic layout.
    void LayOutAutomaticHoles(CAlleggSettings& settings);
    void ClearListStage(int stage);
    int TrimChainAtHalfRib(CTLXCurve& chain, bool atStart) const;
    int TiltedChains(CRibSection& section, int mode, CTLXCurve& first, CTLXCurve& second) const;
    bool HasTiltBrackets() const;
    // The opening both kinds of tilted stage share: the ready flag cleared,
    // the brackets checked, the cuts gathered. 0 on failure; else 1, with
    // subtract set when the stage's flag is on and something was gathered.
    int OpenTiltedStage(int stage, const TiltedGather& gather, CTLXCurves& gathered, bool& subtract);
    int CutTiltedOutlineStage(int stage, const TiltedGather& gather, const CTLXCurve& previous,
                              CTLXCurve& result);
    int CutTiltedListStage(int stage, const TiltedGather& gather, const CTLXCurves& previous,
                           CTLXCurves& result);
    // One element's cut: sample fills each rib's first point list (or
    // leaves it empty), the plane pierces ribs lo..hi of the list, passing
    // over pairs that lack a point, and the region is appended to target.
    void PierceSampledRibs(CCentine& ribs, int lo, int hi, int count,
                           const std::function<void(CCentina&, CPointArray&)>& sample,
                           CTLXCurves& target) const;
    // The ends lo..hi of the rib span the tilt brackets at bracket and
    // bracket + 1 give (0: the panel's ribs, 2: the working ribs); false
    // when it holds no two ribs of the list.
    bool TiltSpan(const CCentine& ribs, int bracket, int& lo, int& hi) const;
    // One curve per rib of that span: its piece turned and sampled.
    int GatherTurnedSections(CPannello& panel, CCentine& ribs, int bracket, const CTLXCurves& pieces,
                             CTLXCurves& target);

    const IRibSectionPanel* m_Panel = nullptr;  // not owned
};

template <class Section, class Visit>
void CRibSection::VisitStoredFields(Section& s, Visit&& v)
{
    using namespace StoredFields;
    v(Flag("HALF_RIB"), s.m_HALF_RIB);
    v(Flag("APPLY_ANGLE_VERT"), s.m_APPLY_ANGLE_VERT);
    v(IntIn("ModoHalfRib", 0, 2), s.m_ModoHalfRib);
    v(Positive("HalfRibLenPerc", 1.0), s.m_HalfRibLenPerc);
    v(Positive("HalfRibLenMM", StoredValues::kMaxLengthMM), s.m_HalfRibLenMM);
    v(Angle("AngleVertDialog"), s.m_AngleVertDialog);
    v(Angle("AngleVertApplicato"), s.m_AngleVertApplicato);
    v(Flag("PHANTOM").Light(), s.m_PHANTOM);
    v(Angle("m_WashoutAngolo").Light(), s.m_WashoutAngolo);
}
