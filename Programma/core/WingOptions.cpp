/*
 * Holds the wing options and moves them to and from the program INI. LoadFrom and SaveTo both walk
 * the one field list in ForEachField, so a key has the same name and type in both directions.
 * Reading replaces a value only if it passes its check, then raises too small tolerances and makes
 * the point counts even. The preview resolution is applied when a getter is called; the stored
 * tolerances stay unscaled.
 */
#include "core/WingOptions.h"

#include "core/IniFile.h"

#include <cmath>
#include <type_traits>

namespace {

const char* const kSection = "OpzioniWing";

// Options is deduced as const when saving and as non-const when loading, so the visitor gets const
// or writable references. A new field needs a line here and a default in SetDefaults.
template <typename Options, typename Visit>
void ForEachField(Options& o, Visit&& visit)
{
    visit("PannelloMinimalLengthMM", o.m_PannelloMinimalLengthMM);
    visit("PannelloMinimalChordMM", o.m_PannelloMinimalChordMM);
    visit("RisoluzionePreview3D", o.m_RisoluzionePreview3D);
    visit("NumPuntiProfilo", o.m_NumPuntiProfilo);
    visit("NumPuntiInterpAngled", o.m_NumPuntiInterpAngled);
    visit("SparWebThicknessLessMM", o.m_SparWebThicknessLessMM);
    visit("SparWebWidthLessMM", o.m_SparWebWidthLessMM);
    visit("SparWebWidthMinMM", o.m_SparWebWidthMinMM);
    visit("HalfRibShorteningMM", o.m_HalfRibShorteningMM);
    visit("AreaMinimaDopoClipMMQ", o.m_AreaMinimaDopoClipMMQ);
    visit("AreaMinimaAlleggAutoMMQ", o.m_AreaMinimaAlleggAutoMMQ);
    visit("AreaMinimaSingoloAlleggAutoMMQ", o.m_AreaMinimaSingoloAlleggAutoMMQ);
    visit("AreaMinimaAlleggPerApplicareSparMMQ", o.m_AreaMinimaAlleggPerApplicareSparMMQ);
    visit("AltezzaPropostaBTEasysnapMM", o.m_AltezzaPropostaBTEasysnapMM);
    visit("TollMM", o.m_TollMM);
    visit("TollInch", o.m_TollInch);
    visit("TollMMTessellazione", o.m_TollMMTessellazione);
    visit("TollMMTessellazioneIsole", o.m_TollMMTessellazioneIsole);
}

// An odd count grows by one.
void MakeEven(int& count)
{
    // An accepted 19999 becomes 20000; as kMaxPointCount is itself even, rounding up cannot carry
    // an accepted count past it.
    if (count % 2 != 0)
        ++count;
}

double ScaledByResolution(int resolution, double tolerance)
{
    // With the default 0.05, resolution 1 gives 0.1 and 3 gives 0.025; other values leave 0.05.
    if (resolution == 1)
        return tolerance * 2.0;
    if (resolution == 3)
        return tolerance * 0.5;
    return tolerance;
}

}  // namespace

void CWingOptions::SetDefaults()
{
    m_PannelloMinimalLengthMM = 10.0;
    m_PannelloMinimalChordMM = 10.0;
    m_RisoluzionePreview3D = 2;
    m_NumPuntiProfilo = 250;
    m_NumPuntiInterpAngled = 200;
    m_SparWebThicknessLessMM = 1.0;
    m_SparWebWidthLessMM = 2.0;
    m_SparWebWidthMinMM = 2.0;
    m_HalfRibShorteningMM = 0.5;
    m_AreaMinimaDopoClipMMQ = 25.0;
    m_AreaMinimaAlleggAutoMMQ = 25.0;
    m_AreaMinimaSingoloAlleggAutoMMQ = 10.0;
    m_AreaMinimaAlleggPerApplicareSparMMQ = 50.0;
    m_AltezzaPropostaBTEasysnapMM = 8.0;
    m_TollMM = 0.02;
    m_TollInch = 0.001;
    m_TollMMTessellazione = 0.05;
    m_TollMMTessellazioneIsole = 0.1;
}

void CWingOptions::Load()
{
    CIniFile ini;
    LoadFrom(ini);
}

bool CWingOptions::Save() const
{
    CIniFile ini;
    return SaveTo(ini);
}

void CWingOptions::LoadFrom(CIniFile& ini)
{
    // Doubles are read from their text so that a missing key keeps the
    // exact current value.
    ForEachField(*this, [&](const char* key, auto& value) {
        if constexpr (std::is_same_v<decltype(value), int&>) {
            const int read = ini.GetInt(kSection, key, value);
            // The address tells the resolution apart from the point counts, as the range check is
            // meant for the counts alone.
            if (&value == &m_RisoluzionePreview3D || (read >= 2 && read <= kMaxPointCount))
                value = read;
        } else {
            const CString text = ini.GetString(kSection, key, "");
            const double read = IniTextToDouble(text);
            // Empty text stands for a missing key; infinities, NaN and negative numbers also leave
            // the current value alone.
            if (!text.IsEmpty() && std::isfinite(read) && read >= 0.0)
                value = read;
        }
    });
    // The negated comparison is also true for NaN, which a plain "less than" would let through.
    if (!(m_TollMM > kMinTollMM))
        m_TollMM = kMinTollMM;
    if (!(m_TollInch > kMinTollInch))
        m_TollInch = kMinTollInch;
    MakeEven(m_NumPuntiProfilo);
    MakeEven(m_NumPuntiInterpAngled);
}

bool CWingOptions::SaveTo(CIniFile& ini) const
{
    bool ok = true;
    ForEachField(*this, [&](const char* key, const auto& value) {
        // The write stands before "&& ok", so one failed key does not stop the later ones from
        // being written.
        if constexpr (std::is_same_v<decltype(value), const int&>)
            ok = ini.WriteInt(kSection, key, value) != 0 && ok;
        else
            ok = ini.WriteDouble(kSection, key, value) != 0 && ok;
    });
    return ok;
}

int CWingOptions::GetPreviewResolution() const
{
    if (m_RisoluzionePreview3D == 1)
        return 25;
    if (m_RisoluzionePreview3D == 2)
        return 50;
    return 100;
}

double CWingOptions::GetTessellationTolerance() const
{
    return ScaledByResolution(m_RisoluzionePreview3D, m_TollMMTessellazione);
}

double CWingOptions::GetIslandTessellationTolerance() const
{
    return ScaledByResolution(m_RisoluzionePreview3D, m_TollMMTessellazioneIsole);
}
