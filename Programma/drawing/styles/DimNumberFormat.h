#pragma once

#include "platform/CString.h"

// Texts of dimension values: lengths in the five unit formats and angles in
// the four angle formats, with the zero suppressions of a dimension style.

enum DimUnitFormat { kDimScientific = 0, kDimDecimal = 1, kDimEngineering = 2, kDimArchitectural = 3, kDimFractional = 4 };
enum DimAngleFormat { kDimDegrees = 0, kDimDegMinSec = 1, kDimGrads = 2, kDimRadians = 3 };

// Precisions are clamped to 0 .. kMaxDimPrecision (decimals, or the power of
// two of a fraction's denominator).
constexpr int kMaxDimPrecision = 20;

// Engineering, architectural and fractional values are inches. An unknown
// format gives an empty text.
CString FormatDimNumber(double value, int format, int precision, char separator, bool suppressLeadingZeros,
                        bool suppressTrailingZeros, bool suppressZeroFeet, bool suppressZeroInches);

// The value in radians; the degree sign is UTF-8. An unknown format gives an
// empty text.
CString FormatDimAngle(double value, int format, int precision, char separator, bool suppressLeadingZeros,
                       bool suppressTrailingZeros);

// The nearest multiple of step (halves rounded down); the value itself when
// step is below kLengthTolMm.
double RoundToMultiple(double value, double step);

// Every '.' becomes the separator (nothing changes for '.').
void ReplaceDecimalPoint(char separator, CString& text);

// The degree and plus-minus signs as the program writes them (UTF-8).
extern const char* const kDegreeSign;
extern const char* const kPlusMinusSign;
