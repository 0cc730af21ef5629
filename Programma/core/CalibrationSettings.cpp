/*
 * Looks up a picture's pixel size, opening the INI file anew for each query under the path fixed
 * at construction.
 */
#include "core/CalibrationSettings.h"

#include "core/IniFile.h"
#include "core/SettingsFolder.h"

CCalibrationSettings::CCalibrationSettings()
    : m_Path(SettingsFolder() + kFileName)
{
}

double CCalibrationSettings::GetPixelDimension(double defaultSize, const char* picturePath) const
{
    CIniFile ini(m_Path, 0);
    return ini.GetDouble(picturePath, "PixelDimension", defaultSize);
}
