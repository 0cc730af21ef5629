#pragma once

class CIniFile;

// Checked reads of a wing record's stored keys: a missing key, or a value
// that is not finite or lies out of its range, keeps the current value.
namespace StoredValues {

// Lengths beyond a kilometre are damage, not a wing.
inline constexpr double kMaxLengthMM = 1e6;
// Angles this large either way are damage; a round bound, so that a value
// written to eight decimals reads back in range.
inline constexpr double kMaxAngle = 10.0;
// The smallest positive value eight decimals keep.
inline constexpr double kMinPositive = 1e-8;

// 0 or 1; any other stored number keeps the current value.
int ReadFlag(CIniFile& ini, const char* section, const char* key, int current);
int ReadIntInRange(CIniFile& ini, const char* section, const char* key, int current, int min,
                   int max);
// At least kMinPositive and at most max.
double ReadPositive(CIniFile& ini, const char* section, const char* key, double current,
                    double max);
double ReadInRange(CIniFile& ini, const char* section, const char* key, double current,
                   double min, double max);
double ReadAngle(CIniFile& ini, const char* section, const char* key, double current);

} // namespace StoredValues
