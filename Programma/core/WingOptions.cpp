#include "core/WingOptions.h"

#include "core/IniFile.h"

#include <algorithm>
#include <cmath>

namespace {
const char* const kSection = "OpzioniWing";

// A stored size that is negative or not finite reads as the default.
double ReadSize(CIniFile& ini, const char* key, double def)
{
    const double value = ini.GetDouble(kSection, key, def);
    return std::isfinite(value) && value >= 0.0 ? value : def;
}

int ReadCount(CIniFile& ini, const char* key, int def)
{
    const int value = ini.GetInt(kSection, key, def);
    return value >= 2 && value <= CWingOptions::kMaxPointCount ? value : def;
}

} // namespace

void CWingOptions::Load()
{
    CIniFile ini;
    m_TollMM = std::max(ReadSize(ini, "TollMM", 0.02), kMinTollMM);
    m_TollInch = ini.GetDouble(kSection, "TollInch", 0.001);
    const int resolution = ini.GetInt(kSection, "RisoluzionePreview3D", 2);
    m_RisoluzionePreview3D = resolution >= 1 && resolution <= 3 ? resolution : 2;
    m_TollMMTessellazione = ini.GetDouble(kSection, "TollMMTessellazione", 0.05);
    m_TollMMTessellazioneIsole = ini.GetDouble(kSection, "TollMMTessellazioneIsole", 0.1);
    m_AreaMinimaAlleggPerApplicareSparMMQ = ReadSize(ini, "AreaMinimaAlleggPerApplicareSparMMQ", 50.0);
    m_NumPuntiProfilo = ReadCount(ini, "NumPuntiProfilo", 250);
    m_PannelloMinimalLengthMM = ReadSize(ini, "PannelloMinimalLengthMM", 10.0);
    m_PannelloMinimalChordMM = ReadSize(ini, "PannelloMinimalChordMM", 10.0);
    m_AltezzaPropostaBTEasysnapMM = ReadSize(ini, "AltezzaPropostaBTEasysnapMM", 8.0);
    m_NumPuntiInterpAngled = ReadCount(ini, "NumPuntiInterpAngled", 200);
    m_AreaMinimaDopoClipMMQ = ReadSize(ini, "AreaMinimaDopoClipMMQ", 25.0);
    m_AreaMinimaAlleggAutoMMQ = ReadSize(ini, "AreaMinimaAlleggAutoMMQ", 25.0);
    m_AreaMinimaSingoloAlleggAutoMMQ = ReadSize(ini, "AreaMinimaSingoloAlleggAutoMMQ", 10.0);
}

int CWingOptions::GetPreviewResolution() const
{
    if (m_RisoluzionePreview3D == 1)
        return 25;
    if (m_RisoluzionePreview3D == 2)
        return 50;
    return 100;
}

bool CWingOptions::Save() const
{
    CIniFile ini;
    return ini.WriteDouble(kSection, "TollMM", m_TollMM) && ini.WriteDouble(kSection, "TollInch", m_TollInch) &&
           ini.WriteInt(kSection, "RisoluzionePreview3D", m_RisoluzionePreview3D) &&
           ini.WriteDouble(kSection, "TollMMTessellazione", m_TollMMTessellazione) &&
           ini.WriteDouble(kSection, "TollMMTessellazioneIsole", m_TollMMTessellazioneIsole) &&
           ini.WriteDouble(kSection, "AreaMinimaAlleggPerApplicareSparMMQ",
                           m_AreaMinimaAlleggPerApplicareSparMMQ) &&
           ini.WriteInt(kSection, "NumPuntiProfilo", m_NumPuntiProfilo) &&
           ini.WriteDouble(kSection, "PannelloMinimalLengthMM", m_PannelloMinimalLengthMM) &&
           ini.WriteDouble(kSection, "PannelloMinimalChordMM", m_PannelloMinimalChordMM) &&
           ini.WriteDouble(kSection, "AltezzaPropostaBTEasysnapMM", m_AltezzaPropostaBTEasysnapMM) &&
           ini.WriteInt(kSection, "NumPuntiInterpAngled", m_NumPuntiInterpAngled) &&
           ini.WriteDouble(kSection, "AreaMinimaDopoClipMMQ", m_AreaMinimaDopoClipMMQ) &&
           ini.WriteDouble(kSection, "AreaMinimaAlleggAutoMMQ", m_AreaMinimaAlleggAutoMMQ) &&
           ini.WriteDouble(kSection, "AreaMinimaSingoloAlleggAutoMMQ", m_AreaMinimaSingoloAlleggAutoMMQ);
}
