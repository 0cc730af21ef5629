/*
 * Moves the tiling settings between the program-wide object and the INI. Load and Save open the
 * program's own INI and delegate to LoadFrom and SaveTo, which work on whichever INI the caller
 * passes.
 */
#include "core/TilingSettings.h"

#include "core/IniFile.h"

#include <cmath>

CTilingSettings g_TilingSettings;

namespace {

const char* const kSection = "TilingSetting";

void ReadOverlap(CIniFile& ini, const char* key, double& value)
{
    const CString text = ini.GetString(kSection, key, "");
    const double read = IniTextToDouble(text);
    // Checking the text tells an empty entry from a written 0, which is a valid overlap; isfinite
    // rejects infinities and NaN.
    if (!text.IsEmpty() && std::isfinite(read) && read >= 0.0)
        value = read;
}

}  // namespace

void CTilingSettings::Load()
{
    CIniFile ini;
    LoadFrom(ini);
}

bool CTilingSettings::Save() const
{
    CIniFile ini;
    return SaveTo(ini);
}

void CTilingSettings::LoadFrom(CIniFile& ini)
{
    m_FoglioContinuo = ini.GetInt(kSection, "FoglioContinuo", m_FoglioContinuo);
    ReadOverlap(ini, "SovrappX", m_SovrappX);
    ReadOverlap(ini, "SovrappY", m_SovrappY);
}

bool CTilingSettings::SaveTo(CIniFile& ini) const
{
    // The chain stops at the first failed write, leaving later keys unwritten and earlier ones as
    // already written.
    return ini.WriteInt(kSection, "FoglioContinuo", m_FoglioContinuo) &&
           ini.WriteDouble(kSection, "SovrappX", m_SovrappX) && ini.WriteDouble(kSection, "SovrappY", m_SovrappY);
}
