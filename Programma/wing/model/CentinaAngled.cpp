#include "wing/model/CentinaAngled.h"

#include "wing/model/CentineAngled.h"
#include "wing/model/StoredValues.h"

#include "core/IniFile.h"

namespace {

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

struct FractionKey
{
    const char* name;
    double CCentinaAngled::*field;
};

// The stored fractions of the ends, in their order.
constexpr FractionKey kFractionKeys[] = {
    {"xPosFrontPerc", &CCentinaAngled::m_xPosFrontPerc},
    {"xPosRearPerc", &CCentinaAngled::m_xPosRearPerc},
    {"yPosCordaFrontPerc", &CCentinaAngled::m_yPosCordaFrontPerc},
    {"yPosCordaRearPerc", &CCentinaAngled::m_yPosCordaRearPerc},
};

} // namespace

const char* CCentinaAngled::GetTipoText(int tipo)
{
    return tipo >= 0 && tipo < kTipoCount ? kTipoTexts[tipo] : "";
}

CString CCentinaAngled::GetSectionName(const char* panelSection, int index)
{
    return CString::Formatted("%s_CentinaAngled_#%i", panelSection ? panelSection : "", index);
}

void CCentinaAngled::Save(CIniFile& ini, int index, const char* panelSection)
{
    const CString section = GetSectionName(panelSection, index);
    ini.WriteInt(section, "Id", m_Id);
    CElementSpan::Save(ini, section);
    ini.WriteInt(section, "Tipo", m_Tipo);
    for (const FractionKey& key : kFractionKeys)
        ini.WriteDouble(section, key.name, this->*key.field);
    ini.WriteDouble(section, "Angle", m_Angle);
    ini.WriteDouble(section, "SpessoreMM", m_SpessoreMM);
    m_RibAlleggs.Write(ini, section, "RibAlleggs");
    m_Material.Save(ini, 0, section);
}

void CCentinaAngled::Load(CIniFile& ini, int index, const char* panelSection)
{
    using namespace StoredValues;
    const CString section = GetSectionName(panelSection, index);
    m_Id = ini.GetInt(section, "Id", m_Id);
    CElementSpan::Load(ini, section);
    m_Tipo = ReadIntInRange(ini, section, "Tipo", m_Tipo, 0, kTipoCount - 1);
    for (const FractionKey& key : kFractionKeys)
        this->*key.field = ReadInRange(ini, section, key.name, this->*key.field, 0.0, 1.0);
    m_Angle = ReadAngle(ini, section, "Angle", m_Angle);
    m_SpessoreMM = ReadInRange(ini, section, "SpessoreMM", m_SpessoreMM, 0.0, kMaxLengthMM);
    m_RibAlleggs.Read(ini, section, "RibAlleggs");
    m_Material.Load(ini, 0, section);
    ResetGeometry();
}

void CCentinaAngled::CopySettingsFrom(const CCentinaAngled& other)
{
    if (&other == this)
        return;
    m_Id = other.m_Id;
    static_cast<CElementSpan&>(*this) = other;
    m_Tipo = other.m_Tipo;
    for (const FractionKey& key : kFractionKeys)
        this->*key.field = other.*key.field;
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
    m_CutPieces.RemoveAll();
    m_Crossings.RemoveAll();
    m_RibPieces.RemoveAll();
    m_HoleBase.RemoveAll();
    m_FinalPieces.RemoveAll();
    m_ProfileOutline.Clear(false, false);
}
