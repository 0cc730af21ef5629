/*
 * Saves, loads and copies an angled rib's settings and drops what was built from the old ones.
 * Save and Load run one field table, with a writer or a reader, so keys and ranges cannot drift
 * apart; the hole settings and the material follow under the same section name. Load and
 * CopySettingsFrom both end in ResetGeometry, which marks the rib and its list for building.
 */
#include "wing/model/CentinaAngled.h"

#include "wing/model/CentineAngled.h"
#include "wing/model/StoredFields.h"

namespace {

// Indexed by Tipo, so the order must follow the enum; a missing text would still compile and leave
// a null pointer at the end.
constexpr const char* kTipoTexts[CCentinaAngled::kTipoCount] = {
    "Geodetic with positive angle",
    "Geodetic with negative angle",
    "Geodetic with pos. angle, Front DBox type",
    "Geodetic with neg. angle, Front DBox type",
    "Geodetic with pos. angle, Rear DBox type",
    "Geodetic with neg. angle, Rear DBox type",
    "Free placement, 2 points",
    "Free placement, Front point and angle",
    "Free placement, Rear point and angle",
};

// The stored fractions of the ends, in their order.
template <class Rib, class Visit>
void VisitFractionFields(Rib& r, Visit&& v)
{
    using StoredFields::Fraction;
    v(Fraction("xPosFrontPerc"), r.m_xPosFrontPerc);
    v(Fraction("xPosRearPerc"), r.m_xPosRearPerc);
    v(Fraction("yPosCordaFrontPerc"), r.m_yPosCordaFrontPerc);
    v(Fraction("yPosCordaRearPerc"), r.m_yPosCordaRearPerc);
}

} // namespace

const char* CCentinaAngled::GetTipoText(int tipo)
{
    return tipo >= 0 && tipo < kTipoCount ? kTipoTexts[tipo] : "";
}

CString CCentinaAngled::GetSectionName(const char* panelSection, int index)
{
    return CString::Formatted("%s_CentinaAngled_#%i", panelSection ? panelSection : "", index);
}

template <class Rib, class Visit>
void CCentinaAngled::VisitStoredFields(Rib& r, Visit&& v)
{
    using namespace StoredFields;
    v(AnyInt("Id"), r.m_Id);
    CElementSpan::VisitStoredFields(r, v);
    v(IntIn("Tipo", 0, kTipoCount - 1), r.m_Tipo);
    VisitFractionFields(r, v);
    v(Angle("Angle"), r.m_Angle);
    v(RealIn("SpessoreMM", 0.0, StoredValues::kMaxLengthMM), r.m_SpessoreMM);
}

void CCentinaAngled::Save(CIniFile& ini, int index, const char* panelSection)
{
    const CString section = GetSectionName(panelSection, index);
    VisitStoredFields(*this, StoredFields::Writer(ini, section));
    m_RibAlleggs.Write(ini, section, "RibAlleggs");
    m_Material.Save(ini, 0, section);
}

void CCentinaAngled::Load(CIniFile& ini, int index, const char* panelSection)
{
    const CString section = GetSectionName(panelSection, index);
    VisitStoredFields(*this, StoredFields::Reader(ini, section));
    m_RibAlleggs.Read(ini, section, "RibAlleggs");
    m_Material.Load(ini, 0, section);
    ResetGeometry();
}

void CCentinaAngled::CopySettingsFrom(const CCentinaAngled& other)
{
    // A self-copy changes nothing, so what is already built is kept.
    if (&other == this)
        return;
    m_Id = other.m_Id;
    static_cast<CElementSpan&>(*this) = other;
    m_Tipo = other.m_Tipo;
    // The tape carries the four fractions: the first pass takes them from the other rib, the
    // second gives them to this one in the same order.
    StoredFields::Tape fractions;
    VisitFractionFields(other, fractions);
    VisitFractionFields(*this, fractions);
    m_Angle = other.m_Angle;
    m_SpessoreMM = other.m_SpessoreMM;
    m_RibAlleggs.Assign(other.m_RibAlleggs);
    m_AffectingTypes = other.m_AffectingTypes;
    m_Material = other.m_Material;
    ResetGeometry();
}

void CCentinaAngled::ResetGeometry()
{
    if (m_pOwner)
        m_pOwner->m_Dirty = 1;
    m_NeedsBuild = 1;
    // The cuts and crossings belong to the old placement. Unless the elements are projected again
    // before the next Build, it gives the uncut outline.
    m_CutPieces.RemoveAll();
    m_Crossings.RemoveAll();
    m_RibPieces.RemoveAll();
    m_HoleBase.RemoveAll();
    m_FinalPieces.RemoveAll();
    m_ProfileOutline.Clear(false, false);
}
