#pragma once

class CIniFile;

// Checked reads of a wing record's stored keys: a missing key, or a value
// that is not finite or lies out of its range, keeps the current value.
namespace StoredValues {

// Lengths beyond a kilometre are damage, not a wing.
inline constexpr double kMaxLengthMM = 1e6;
// Angles beyond a full turn either way are damage.
inline constexpr double kMaxAngle = 6.2831853071795862;

// 0 or 1; any other stored number keeps the current value.
int ReadFlag(CIniFile& ini, const char* section, const char* key, int current);
int ReadIntInRange(CIniFile& ini, const char* section, const char* key, int current, int min,
                   int max);
// Greater than 0 and at most max.
double ReadPositive(CIniFile& ini, const char* section, const char* key, double current,
                    double max);
double ReadInRange(CIniFile& ini, const char* section, const char* key, double current,
                   double min, double max);
double ReadAngle(CIniFile& ini, const char* section, const char* key, double current);

} // namespace StoredValues
