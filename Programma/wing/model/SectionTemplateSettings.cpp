/*
 * Moves the template settings to and from the ini file through one list of keys, so both
 * directions share names and order. VisitStoredFields is a template because Read passes a
 * changeable record and Write a const one; the visitor decides which way each value moves. Ranges
 * are applied on reading only, and Write stores whatever the members hold.
 */
#include "wing/model/SectionTemplateSettings.h"

#include "wing/model/StoredFields.h"

namespace {

// Frames reach at most this many chords or heights beyond the section.
constexpr double kMaxFraction = 100.0;

// The stored keys in their order.
template <class Settings, class Visit>
void VisitStoredFields(Settings& s, Visit&& v)
{
    using namespace StoredFields;
    using StoredValues::kMaxLengthMM;
    using T = CSectionTemplateSettings;
    // The bounds name the first and last enumerators, so a new one beyond them needs its bound
    // moved here. A stored 3 leaves m_TTTipo unchanged.
    v(IntIn("TTTipo", T::kWhole, T::kNose), s.m_TTTipo);
    v(IntIn("TTTipoPosizionalmento", T::kFromRoot, T::kEvenlySpread), s.m_TTTipoPosizionalmento);
    v(Flag("TT_APPLY_ROOT"), s.m_TT_APPLY_ROOT);
    v(Flag("TT_APPLY_TIP"), s.m_TT_APPLY_TIP);
    // Positive rejects a stored zero, which the fractions below accept.
    v(Positive("TTDistanceMM", kMaxLengthMM), s.m_TTDistanceMM);
    v(RealIn("TTUpperLengthPerc", 0.0, kMaxFraction), s.m_TTUpperLengthPerc);
    v(RealIn("TTLowerLengthPerc", 0.0, kMaxFraction), s.m_TTLowerLengthPerc);
    v(RealIn("TTUpperHeightPerc", 0.0, kMaxFraction), s.m_TTUpperHeightPerc);
    v(RealIn("TTLowerHeightPerc", 0.0, kMaxFraction), s.m_TTLowerHeightPerc);
    v(RealIn("TTFrontLengthPerc", 0.0, kMaxFraction), s.m_TTFrontLengthPerc);
    v(RealIn("TTRearLengthPerc", 0.0, kMaxFraction), s.m_TTRearLengthPerc);
    v(Positive("TTThicknessMM", kMaxLengthMM), s.m_TTThicknessMM);
    v(Flag("TTRoundCorners"), s.m_TTRoundCorners);
    v(RealIn("TTRoundCornerRadiusMM", 0.0, kMaxLengthMM), s.m_TTRoundCornerRadiusMM);
}

} // namespace

void CSectionTemplateSettings::Read(CIniFile& ini)
{
    VisitStoredFields(*this, StoredFields::Reader(ini, kSection));
}

void CSectionTemplateSettings::Write(CIniFile& ini) const
{
    VisitStoredFields(*this, StoredFields::Writer(ini, kSection));
}
