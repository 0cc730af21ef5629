/*
 * Copies, resets and stores a rib section and hands out its cutting-stage results by kind. Copying
 * goes member by member, with AssignFrom adding its own rules for the panel link and the position.
 * The stored keys are written and read through one shared field table, so both directions agree on
 * names and ranges. The two lookups at the end choose between the plain and the tilted set by the
 * section's current flag.
 */
#include "wing/model/RibSection.h"

CRibSection::CRibSection()
    : m_UpperCurve(-1), m_LowerCurve(-1), m_MeanLine(-1), m_Outline(-1), m_SheetingCutOutline(-1),
      m_WashoutOutline(-1), m_WashoutSheetingOutline(-1), m_HingeCutPart(-1), m_Template4(-1),
      m_Template5(-1)
{
}

CRibSection::~CRibSection() = default;

// The copy operators are deleted, so this list is the only way a section is duplicated. A member
// added to the class must be added here too; otherwise the target silently keeps its old value.
void CRibSection::CopyFrom(const CRibSection& other)
{
    if (&other == this)
        return;
    m_HALF_RIB = other.m_HALF_RIB;
    m_ModoHalfRib = other.m_ModoHalfRib;
    m_HalfRibLenPerc = other.m_HalfRibLenPerc;
    m_HalfRibLenMM = other.m_HalfRibLenMM;
    m_APPLY_ANGLE_VERT = other.m_APPLY_ANGLE_VERT;
    m_AngleVertDialog = other.m_AngleVertDialog;
    m_AngleVertApplicato = other.m_AngleVertApplicato;
    m_AffectingTypes = other.m_AffectingTypes;
    m_PHANTOM = other.m_PHANTOM;
    m_PositionFraction = other.m_PositionFraction;
    m_StationMM = other.m_StationMM;
    m_ChordMM = other.m_ChordMM;
    m_RibLengthMM = other.m_RibLengthMM;
    m_UpperPoints = other.m_UpperPoints;
    m_LowerPoints = other.m_LowerPoints;
    m_TEThicknessMM = other.m_TEThicknessMM;
    m_RefPoint = other.m_RefPoint;
    m_LEPlanformY = other.m_LEPlanformY;
    m_BaseY = other.m_BaseY;
    m_WashoutAngolo = other.m_WashoutAngolo;
    m_PlaneAngle = other.m_PlaneAngle;
    m_Loaded = other.m_Loaded;
    m_HighestUpperPoint = other.m_HighestUpperPoint;
    m_LowestLowerPoint = other.m_LowestLowerPoint;
    m_MaxThicknessX = other.m_MaxThicknessX;
    // Selects the set that StageSet() returns, so it has to travel together with m_Plain and
    // m_Tilted below.
    m_TiltedSet = other.m_TiltedSet;
    for (int i = 0; i < 4; ++i)
        m_TiltRange[i] = other.m_TiltRange[i];
    m_TiltedShiftX = other.m_TiltedShiftX;
    m_TiltPlaneNormal = other.m_TiltPlaneNormal;
    m_TiltPlanePoint = other.m_TiltPlanePoint;
    m_TiltOffsetMM = other.m_TiltOffsetMM;
    for (int i = 0; i < 2; ++i) {
        m_Work3D[i] = other.m_Work3D[i];
        m_Sheeting3D[i].Copy(other.m_Sheeting3D[i]);
    }

    m_UpperCurve.CopyFrom(other.m_UpperCurve);
    m_LowerCurve.CopyFrom(other.m_LowerCurve);
    m_MeanLine.CopyFrom(other.m_MeanLine);
    m_Outline.CopyFrom(other.m_Outline);
    m_Plain.CopyFrom(other.m_Plain);
    m_Tilted.CopyFrom(other.m_Tilted);
    m_SheetingPieces.CopyAllFrom(other.m_SheetingPieces);
    m_SheetingCuts.CopyAllFrom(other.m_SheetingCuts);
    m_SheetingCutOutline.CopyFrom(other.m_SheetingCutOutline);
    m_LEPieces.CopyAllFrom(other.m_LEPieces);
    m_LECuts.CopyAllFrom(other.m_LECuts);
    m_LEStrips.CopyAllFrom(other.m_LEStrips);
    m_TEPieces.CopyAllFrom(other.m_TEPieces);
    m_TECuts.CopyAllFrom(other.m_TECuts);
    m_TEStrips.CopyAllFrom(other.m_TEStrips);
    m_SparPieces.CopyAllFrom(other.m_SparPieces);
    m_SparCuts.CopyAllFrom(other.m_SparCuts);
    m_SparParts.CopyAllFrom(other.m_SparParts);
    m_SparParts2.CopyAllFrom(other.m_SparParts2);
    m_SparExtra.CopyAllFrom(other.m_SparExtra);
    m_SlotPieces.CopyAllFrom(other.m_SlotPieces);
    m_SlotCuts.CopyAllFrom(other.m_SlotCuts);
    m_SlotParts.CopyAllFrom(other.m_SlotParts);
    m_SlotShapes.CopyAllFrom(other.m_SlotShapes);
    m_DeckCuts.CopyAllFrom(other.m_DeckCuts);
    m_ListWithHoles.CopyAllFrom(other.m_ListWithHoles);
    m_ListWithTabs.CopyAllFrom(other.m_ListWithTabs);
    m_ElementPoints1 = other.m_ElementPoints1;
    m_ElementPoints2 = other.m_ElementPoints2;
    m_ElementPoints3 = other.m_ElementPoints3;
    m_WashoutOutline.CopyFrom(other.m_WashoutOutline);
    m_WashoutSheetingOutline.CopyFrom(other.m_WashoutSheetingOutline);
    m_HingeCutPart.CopyFrom(other.m_HingeCutPart);
    m_TemplateBox = other.m_TemplateBox;
    m_Template4.CopyFrom(other.m_Template4);
    m_Template5.CopyFrom(other.m_Template5);
    m_TemplateList.CopyAllFrom(other.m_TemplateList);
    m_TemplateValue = other.m_TemplateValue;
    m_UpperSide3D.Copy(other.m_UpperSide3D);
    m_LowerSide3D.Copy(other.m_LowerSide3D);
    m_MidSide3D.Copy(other.m_MidSide3D);
    // Copies only the pointer; the panel is not owned. AssignFrom puts its own back afterwards.
    m_Panel = other.m_Panel;
}

int CRibSection::AssignFrom(const CRibSection& other)
{
    // An unloaded source has no geometry worth taking: this section then keeps its own and loses
    // only its position and station.
    if (other.m_Loaded) {
        const IRibSectionPanel* panel = m_Panel;
        CopyFrom(other);
        m_Panel = panel;
    }
    // Cleared after the copy, which would otherwise bring in the other section's placement.
    m_PositionFraction = 0.0;
    m_StationMM = 0.0;
    return 1;
}

// Empties the airfoil points, the side curves, the outline and stage 0 of both sets. Later stages,
// piece lists and the stored keys keep their contents. With m_Loaded at 0, AssignFrom no longer
// copies from this section.
void CRibSection::ResetGeometry()
{
    m_Loaded = 0;
    m_UpperPoints.RemoveAll();
    m_LowerPoints.RemoveAll();
    m_UpperCurve.Clear(false, false);
    m_LowerCurve.Clear(false, false);
    m_Outline.Clear(false, false);
    m_Plain.m_AirfoilOutline.Clear(false, false);
    m_Tilted.m_AirfoilOutline.Clear(false, false);
}

void CRibSection::WriteKeys(CIniFile& ini, const char* section) const
{
    VisitStoredFields(*this, StoredFields::Writer(ini, section));
}

void CRibSection::ReadKeys(CIniFile& ini, const char* section)
{
    VisitStoredFields(*this, StoredFields::Reader(ini, section));
}

// Visits the same table as ReadKeys, but the last argument limits it to the fields marked Light();
// marking another field there extends this load.
void CRibSection::ReadLightKeys(CIniFile& ini, const char* section)
{
    VisitStoredFields(*this, StoredFields::Reader(ini, section, nullptr, true));
}

// The outline of a stage, for the kinds that leave a single curve. Sheetings and both edges come
// from the set in use at the time of the call, so a reference taken before m_TiltedSet changes
// still points into the former set. Spars and slots give the two template curves, which both sets
// share; their cut pieces come from GetCurveListByKind. Any other kind gives the uncut outline.
CTLXCurve& CRibSection::GetOutlineByKind(int kind)
{
    CRibStageSet& set = StageSet();
    switch (kind) {
    case kStageAirfoil: return set.m_AirfoilOutline;
    case kStageSheetings: return set.m_OutlineAfterSheetings;
    case kStageLeadingEdges: return set.m_OutlineAfterLE;
    case kStageTrailingEdges: return set.m_OutlineAfterTE;
    case kStageSpars: return m_Template4;
    case kStageSlots: return m_Template5;
    default: return m_Outline;
    }
}

// The piece list of a stage, for the kinds from spars on, where a cut may leave several pieces.
// Holes and tabs have one list for both sets.
CTLXCurves& CRibSection::GetCurveListByKind(int kind)
{
    CRibStageSet& set = StageSet();
    switch (kind) {
    case kStageSpars: return set.m_ListAfterSpars;
    case kStageSlots: return set.m_ListAfterSlots;
    case kStageDecks: return set.m_ListAfterDecks;
    case kStageHoles: return m_ListWithHoles;
    case kStageTabs: return m_ListWithTabs;
    // An outline kind or an unknown one ends here without an error, and gets the plain set's list
    // even when the tilted set is in use.
    default: return m_Plain.m_ListAfterSpars;
    }
}
