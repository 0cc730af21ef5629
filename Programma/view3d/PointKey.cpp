/*
 * Prints coordinates as text keys whose number of decimals follows the model's size. SetPrecision
 * has to run before the first key, since keys made at different precisions do not compare.
 */
#include "view3d/PointKey.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace {

// Room for the largest double in fixed notation with the most decimals.
constexpr size_t kValueChars = 320 + CPointKey::kMaxDecimals;

} // namespace

int CPointKey::DecimalsFor(const CBox3D& box)
{
    const double extent = std::max({box.SizeX(), box.SizeY(), box.SizeZ()});
    // Written as a negation so that a NaN extent takes this way out too.
    if (!(extent > 0.0) || !std::isfinite(extent))
        return kZeroExtentDecimals;
    // An extent of 250 gives 12 - 2.398 = 9.602, hence 9 decimals; 0.0001 gives 16, held to 15.
    const double decimals = std::trunc(12.0 - std::log10(extent));
    return static_cast<int>(std::clamp(decimals, 0.0, double(kMaxDecimals)));
}

void CPointKey::SetPrecision(const CBox3D& box)
{
    m_decimals = DecimalsFor(box);
}

void CPointKey::AppendValue(std::string& key, double value) const
{
    char text[kValueChars];
    const char* end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, m_decimals).ptr;
    const char* digits = text;
    // A negative zero at this precision ("-0.000") is the key of zero.
    if (*digits == '-' && std::all_of(digits + 1, end, [](char c) { return c == '0' || c == '.'; }))
        ++digits;
    key.append(digits, end);
}

void CPointKey::AppendPoint(std::string& key, const CPoint3D& p) const
{
    AppendValue(key, p.x);
    key += ',';
    AppendValue(key, p.y);
    key += ',';
    AppendValue(key, p.z);
}
