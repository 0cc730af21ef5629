#include "wing/model/SectionTemplateSettings.h"

#include "wing/model/StoredValues.h"

#include "core/IniFile.h"

namespace {

// Frames reach at most this many chords or heights beyond the section.
constexpr double kMaxFraction = 100.0;

} // namespace

void CSectionTemplateSettings::Read(CIniFile& ini)
{
    using namespace StoredValues;
    m_TTTipo = ReadIntInRange(ini, kSection, "TTTipo", m_TTTipo, kWhole, kNose);
    m_TTTipoPosizionalmento =
        ReadIntInRange(ini, kSection, "TTTipoPosizionalmento", m_TTTipoPosizionalmento, kFromRoot, kEvenlySpread);
    m_TT_APPLY_ROOT = ReadFlag(ini, kSection, "TT_APPLY_ROOT", m_TT_APPLY_ROOT);
    m_TT_APPLY_TIP = ReadFlag(ini, kSection, "TT_APPLY_TIP", m_TT_APPLY_TIP);
    m_TTDistanceMM = ReadPositive(ini, kSection, "TTDistanceMM", m_TTDistanceMM, kMaxLengthMM);
    m_TTUpperLengthPerc = ReadInRange(ini, kSection, "TTUpperLengthPerc", m_TTUpperLengthPerc, 0.0, kMaxFraction);
    m_TTLowerLengthPerc = ReadInRange(ini, kSection, "TTLowerLengthPerc", m_TTLowerLengthPerc, 0.0, kMaxFraction);
    m_TTUpperHeightPerc = ReadInRange(ini, kSection, "TTUpperHeightPerc", m_TTUpperHeightPerc, 0.0, kMaxFraction);
    m_TTLowerHeightPerc = ReadInRange(ini, kSection, "TTLowerHeightPerc", m_TTLowerHeightPerc, 0.0, kMaxFraction);
    m_TTFrontLengthPerc = ReadInRange(ini, kSection, "TTFrontLengthPerc", m_TTFrontLengthPerc, 0.0, kMaxFraction);
    m_TTRearLengthPerc = ReadInRange(ini, kSection, "TTRearLengthPerc", m_TTRearLengthPerc, 0.0, kMaxFraction);
    m_TTThicknessMM = ReadPositive(ini, kSection, "TTThicknessMM", m_TTThicknessMM, kMaxLengthMM);
    m_TTRoundCorners = ReadFlag(ini, kSection, "TTRoundCorners", m_TTRoundCorners);
    m_TTRoundCornerRadiusMM =
        ReadInRange(ini, kSection, "TTRoundCornerRadiusMM", m_TTRoundCornerRadiusMM, 0.0, kMaxLengthMM);
}

void CSectionTemplateSettings::Write(CIniFile& ini) const
{
    ini.WriteInt(kSection, "TTTipo", m_TTTipo);
    ini.WriteInt(kSection, "TTTipoPosizionalmento", m_TTTipoPosizionalmento);
    ini.WriteInt(kSection, "TT_APPLY_ROOT", m_TT_APPLY_ROOT);
    ini.WriteInt(kSection, "TT_APPLY_TIP", m_TT_APPLY_TIP);
    ini.WriteDouble(kSection, "TTDistanceMM", m_TTDistanceMM);
    ini.WriteDouble(kSection, "TTUpperLengthPerc", m_TTUpperLengthPerc);
    ini.WriteDouble(kSection, "TTLowerLengthPerc", m_TTLowerLengthPerc);
    ini.WriteDouble(kSection, "TTUpperHeightPerc", m_TTUpperHeightPerc);
    ini.WriteDouble(kSection, "TTLowerHeightPerc", m_TTLowerHeightPerc);
    ini.WriteDouble(kSection, "TTFrontLengthPerc", m_TTFrontLengthPerc);
    ini.WriteDouble(kSection, "TTRearLengthPerc", m_TTRearLengthPerc);
    ini.WriteDouble(kSection, "TTThicknessMM", m_TTThicknessMM);
    ini.WriteInt(kSection, "TTRoundCorners", m_TTRoundCorners);
    ini.WriteDouble(kSection, "TTRoundCornerRadiusMM", m_TTRoundCornerRadiusMM);
}
