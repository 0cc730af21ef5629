/*
 * Reads numbers and hands back the caller's current value when the stored one fails its check.
 * That value is also the default given to the ini file, so a missing key and a rejected one end
 * alike. The fallback itself can be out of range and is still returned.
 */
#include "wing/model/StoredValues.h"

#include "core/IniFile.h"

#include <cmath>

namespace StoredValues {

int ReadFlag(CIniFile& ini, const char* section, const char* key, int current)
{
    return ReadIntInRange(ini, section, key, current, 0, 1);
}

int ReadIntInRange(CIniFile& ini, const char* section, const char* key, int current, int min,
                   int max)
{
    const int value = ini.GetInt(section, key, current);
    return value >= min && value <= max ? value : current;
}

double ReadPositive(CIniFile& ini, const char* section, const char* key, double current,
                    double max)
{
    const double value = ini.GetDouble(section, key, current);
    return std::isfinite(value) && value >= kMinPositive && value <= max ? value : current;
}

double ReadInRange(CIniFile& ini, const char* section, const char* key, double current,
                   double min, double max)
{
    const double value = ini.GetDouble(section, key, current);
    // The range alone would not stop infinity, as StoredFields::Finite passes infinite bounds.
    return std::isfinite(value) && value >= min && value <= max ? value : current;
}

double ReadAngle(CIniFile& ini, const char* section, const char* key, double current)
{
    return ReadInRange(ini, section, key, current, -kMaxAngle, kMaxAngle);
}

} // namespace StoredValues
