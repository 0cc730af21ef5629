/*
 * Writes dimension values as text in the chosen notation. The two public formatters clamp the
 * precision, pick a helper by format code and give an empty text for an unknown code. Helpers work
 * with '.' as decimal point, strip zeros while the number stands alone, and only then add units
 * and swap in the separator; that order matters because the stripping looks for '.' and for zeros
 * at the very end.
 */
#include "drawing/styles/DimNumberFormat.h"

#include "core/Tolerances.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

const char* const kDegreeSign = "\xC2\xB0";
const char* const kPlusMinusSign = "\xC2\xB1";

namespace {

constexpr double kRadToDeg = 57.29577951308232;
constexpr double kRadToGrad = 63.66197723675813;
constexpr char kInchMark = '"';
// Beyond this the whole part of a value has no meaning in a dimension text;
// clamping keeps the integer conversions defined.
constexpr double kMaxWholePart = 1e15;

// Besides limiting the digits, this keeps negative values away from the shift in FractionText.
int ClampPrecision(int precision)
{
    return std::clamp(precision, 0, kMaxDimPrecision);
}

// Drops the fraction towards zero; NaN and infinities count as 0.
int64_t WholePart(double value)
{
    if (!std::isfinite(value))
        return 0;
    return static_cast<int64_t>(std::clamp(value, -kMaxWholePart, kMaxWholePart));
}

CString Fixed(double value, int decimals)
{
    return CString::Formatted("%.*f", decimals, value);
}

CString Padded(double value, int width, int decimals)
{
    return CString::Formatted("%0*.*f", width, decimals, value);
}

// Exponent notation with at least three exponent digits, as the stored
// texts have always had them.
CString Scientific(double value, int decimals)
{
    CString text = CString::Formatted("%.*e", decimals, value);
    const int e = text.Find('e');
    if (e < 0 || e + 2 > text.GetLength())
        return text;
    // Skips the 'e' and the sign, so "1.5e+05" yields "05", is padded to "005" and becomes
    // "1.5e+005". Texts without an 'e', as for infinity, are returned unchanged above.
    CString digits = text.Mid(e + 2);
    while (digits.GetLength() < 3)
        digits = "0" + digits;
    return text.Left(e + 2) + digits;
}

void RemoveLeadingZeros(CString& text)
{
    // Turns "0.50" into ".50". A negative number keeps its zero, since the minus sign stands
    // first.
    text.TrimLeft("0");
}

void RemoveTrailingZerosAndPoint(CString& text)
{
    text.TrimRight("0");
    if (text.GetLength() > 0 && text[text.GetLength() - 1] == '.')
        text = text.Left(text.GetLength() - 1);
}

void ApplyDecimalSuppression(CString& text, int precision, bool lead, bool trail)
{
    if (lead)
        RemoveLeadingZeros(text);
    // Without decimals the zeros belong to the number: "100" would shrink to "1". With both
    // switches on, "0.00" is stripped to an empty text.
    if (trail && precision > 0)
        RemoveTrailingZerosAndPoint(text);
}

CString FormatScientific(double value, int precision, bool lead, bool trail)
{
    CString text = Scientific(value, precision);
    if (lead)
        RemoveLeadingZeros(text);
    const int e = text.Find('e');
    if (trail && e >= 0) {
        // The exponent is set aside so that its own zeros survive: 1500 at precision 2 goes from
        // "1.50e+003" to "1.5E+003".
        CString mantissa = text.Left(e);
        if (mantissa.GetLength() > 1)
            RemoveTrailingZerosAndPoint(mantissa);
        text = mantissa + text.Mid(e);
    }
    // Last, because the search above looks for the small letter.
    text.Replace('e', 'E');
    return text;
}

CString FeetText(int64_t feet, bool suppressZeroFeet)
{
    if (suppressZeroFeet && feet == 0)
        return CString();
    return CString::Formatted("%lld'", static_cast<long long>(feet));
}

// Feet and decimal inches: 30.5 at precision 2 is 2 feet and 6.5 inches, written 2'-6.50". The
// dash appears only when both parts do.
CString FormatEngineering(double value, int precision, bool lead, bool trail, bool zeroFeet, bool zeroInches)
{
    const int64_t feet = WholePart(value) / 12;
    const double inches = value - 12.0 * static_cast<double>(feet);
    const CString feetText = FeetText(feet, zeroFeet);
    CString inchText;
    // Inches smaller than one unit of the last decimal count as zero, below 0.01 at precision 2,
    // so 24.005 is written as 2' alone.
    if (!(zeroInches && std::fabs(inches) < std::pow(10.0, -precision))) {
        inchText = Fixed(inches, precision);
        ApplyDecimalSuppression(inchText, precision, lead, trail);
    }
    CString result = feetText;
    if (!inchText.IsEmpty()) {
        if (!feetText.IsEmpty())
            result += '-';
        result += inchText;
        result += kInchMark;
    }
    return result;
}

// "n/d" of the fraction in sixteenths (or whatever 2^precision gives),
// reduced; empty when it rounds to no numerator.
CString FractionText(double fraction, int precision)
{
    int64_t denominator = int64_t(1) << precision;
    // The added 0.49999 rounds to the nearest part, with an exact half going down. At precision 4,
    // 0.625 gives 10 sixteenths, which the loop reduces to 5/8.
    int64_t numerator = WholePart(fraction * static_cast<double>(denominator) + 0.49999);
    // Also protects the loop below, which would never end on a numerator of 0.
    if (numerator <= 0)
        return CString();
    while (numerator % 2 == 0) {
        numerator /= 2;
        denominator /= 2;
    }
    return CString::Formatted("%lld/%lld", static_cast<long long>(numerator), static_cast<long long>(denominator));
}

// Feet, whole inches and a reduced fraction: 30.625 at precision 4 splits into 2, 6 and 0.625 and
// is written 2'-6 5/8".
CString FormatArchitectural(double value, int precision, bool zeroFeet, bool zeroInches)
{
    const int64_t whole = WholePart(value);
    const int64_t feet = whole / 12;
    const int64_t rest = whole % 12;
    const CString feetText = FeetText(feet, zeroFeet);
    CString inchText;
    if (!(zeroInches && rest == 0))
        inchText = CString::Formatted("%lld ", static_cast<long long>(rest));
    const CString fraction =
        FractionText(value - 12.0 * static_cast<double>(feet) - static_cast<double>(rest), precision);
    CString result = feetText;
    // A fraction alone is enough to need the dash and the inch mark, even when zero whole inches
    // are left out.
    const bool hasInches = !inchText.IsEmpty() || !fraction.IsEmpty();
    if (!feetText.IsEmpty() && hasInches)
        result += '-';
    result += inchText;
    result += fraction;
    if (hasInches)
        result += kInchMark;
    return result;
}

CString FormatFractional(double value, int precision, bool lead)
{
    const int64_t whole = WholePart(value);
    CString result;
    // With lead set, 0.25 is written "1/4" instead of "0 1/4"; 3.25 gives "3 1/4".
    if (!(lead && whole == 0))
        result = CString::Formatted("%lld ", static_cast<long long>(whole));
    result += FractionText(value - static_cast<double>(whole), precision);
    return result;
}

// Moves a positive value up and a negative one down, so that a result left a hair short of a limit
// by the conversion from radians is not rounded or cut to the step before it.
double Nudged(double value)
{
    return value > 0.0 ? value + kRoundingNudge : value - kRoundingNudge;
}

CString FormatDecimalAngle(double value, int precision, char separator, bool lead, bool trail, const char* unit)
{
    CString text = Fixed(value, precision);
    // Before the unit is added, as trailing zeros are found only at the end of the text: "45.50"
    // becomes "45.5" and then gets its sign.
    ApplyDecimalSuppression(text, precision, lead, trail);
    text += unit;
    ReplaceDecimalPoint(separator, text);
    return text;
}

// Clamped to what a 32-bit int holds, since converting a larger double is undefined. NaN passes
// through the clamp, so callers must exclude it first.
int TruncatedInt(double value)
{
    return static_cast<int>(std::clamp(value, -2e9, 2e9));
}

CString FormatDegMinSec(double radians, int precision, char separator, bool lead, bool trail)
{
    const double t = Nudged(radians * kRadToDeg);
    if (!std::isfinite(t))
        return CString();
    const int degrees = TruncatedInt(t);
    const double minutes = (t - degrees) * 60.0;
    const int wholeMinutes = TruncatedInt(minutes);
    const double seconds = (minutes - wholeMinutes) * 60.0;

    CString secondText;
    if (precision > 2) {
        // Precision 3 is treated as 4. The width counts two whole digits plus, from 5 on, the
        // point and the decimals: p 4 gives "05", p 5 gives width 4 and "05.0".
        const int p = precision == 3 ? 4 : precision;
        const int decimals = std::max(p - 4, 0);
        const int width = p - 2 + (p > 4 ? 1 : 0);
        secondText = lead ? Fixed(seconds, decimals) : Padded(seconds, width, decimals);
        if (trail) {
            // Whole seconds are left alone here, as "30" would lose its zero and read "3".
            if (p > 4)
                RemoveTrailingZerosAndPoint(secondText);
            if (secondText == "0")
                secondText.Empty();
        }
        // An empty text must stay empty, because the minutes below use it to see whether seconds
        // follow.
        if (!secondText.IsEmpty()) {
            secondText += kInchMark;
            ReplaceDecimalPoint(separator, secondText);
        }
    }
    CString result;
    if (!(lead && degrees == 0))
        result = CString::Formatted("%i%s", degrees, kDegreeSign);
    if (precision > 0) {
        // Without trail, minutes always show with two digits. With it, zero minutes vanish unless
        // seconds follow, where 0' has to stay so that the parts remain readable.
        if (!trail)
            result.AppendFormat("%2.2i'", wholeMinutes);
        else if (wholeMinutes != 0 || !secondText.IsEmpty())
            result.AppendFormat("%i'", wholeMinutes);
    }
    return result + secondText;
}

} // namespace

double RoundToMultiple(double value, double step)
{
    // Keeps a zero, negative or tiny step out of the division and means no rounding.
    if (step < kLengthTolMm)
        return value;
    // An exact half goes down: with step 5, 7.5 gives trunc(1.999999) = 1 and so 5, while 7.6
    // gives 10.
    return step * std::trunc(value / step + 0.499999);
}

void ReplaceDecimalPoint(char separator, CString& text)
{
    if (separator != '.')
        text.Replace('.', separator);
}

CString FormatDimNumber(double value, int format, int precision, char separator, bool lead, bool trail,
                        bool zeroFeet, bool zeroInches)
{
    const int p = ClampPrecision(precision);
    CString text;
    switch (format) {
    case kDimScientific:
        text = FormatScientific(value, p, lead, trail);
        break;
    case kDimDecimal:
        text = Fixed(value, p);
        ApplyDecimalSuppression(text, p, lead, trail);
        break;
    case kDimEngineering:
        text = FormatEngineering(value, p, lead, trail, zeroFeet, zeroInches);
        break;
    case kDimArchitectural:
        // Returns past the separator step below, as whole numbers and fractions contain no decimal
        // point; the fractional format does the same.
        return FormatArchitectural(value, p, zeroFeet, zeroInches);
    case kDimFractional:
        return FormatFractional(value, p, lead);
    default:
        return text;
    }
    ReplaceDecimalPoint(separator, text);
    return text;
}

// Takes radians in every format. Values converted to another unit are nudged first, while radians
// are printed as they come.
CString FormatDimAngle(double value, int format, int precision, char separator, bool lead, bool trail)
{
    const int p = ClampPrecision(precision);
    switch (format) {
    case kDimDegrees:
        return FormatDecimalAngle(Nudged(value * kRadToDeg), p, separator, lead, trail, kDegreeSign);
    case kDimDegMinSec:
        return FormatDegMinSec(value, p, separator, lead, trail);
    case kDimGrads:
        return FormatDecimalAngle(Nudged(value * kRadToGrad), p, separator, lead, trail, "g");
    case kDimRadians:
        return FormatDecimalAngle(value, p, separator, lead, trail, "r");
    default:
        return CString();
    }
}
