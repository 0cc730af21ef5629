#include "core/WingOptions.h"

#include "core/IniFile.h"

#include <algorithm>
#include <cmath>

namespace {
const char* const kSection = "OpzioniWing";
}

void CWingOptions::Load()
{
    CIniFile ini;
    m_TollMM = std::max(ini.GetDouble(kSection, "TollMM", 0.02), kMinTollMM);
    m_TollInch = ini.GetDouble(kSection, "TollInch", 0.001);
    const int resolution = ini.GetInt(kSection, "RisoluzionePreview3D", 2);
    m_RisoluzionePreview3D = resolution >= 1 && resolution <= 3 ? resolution : 2;
    m_TollMMTessellazione = ini.GetDouble(kSection, "TollMMTessellazione", 0.05);
    m_TollMMTessellazioneIsole = ini.GetDouble(kSection, "TollMMTessellazioneIsole", 0.1);
    const double webArea = ini.GetDouble(kSection, "AreaMinimaAlleggPerApplicareSparMMQ", 50.0);
    m_AreaMinimaAlleggPerApplicareSparMMQ = std::isfinite(webArea) && webArea >= 0.0 ? webArea : 50.0;
}

bool CWingOptions::Save() const
{
    CIniFile ini;
    return ini.WriteDouble(kSection, "TollMM", m_TollMM) && ini.WriteDouble(kSection, "TollInch", m_TollInch) &&
           ini.WriteInt(kSection, "RisoluzionePreview3D", m_RisoluzionePreview3D) &&
           ini.WriteDouble(kSection, "TollMMTessellazione", m_TollMMTessellazione) &&
           ini.WriteDouble(kSection, "TollMMTessellazioneIsole", m_TollMMTessellazioneIsole) &&
           ini.WriteDouble(kSection, "AreaMinimaAlleggPerApplicareSparMMQ",
                           m_AreaMinimaAlleggPerApplicareSparMMQ);
}
