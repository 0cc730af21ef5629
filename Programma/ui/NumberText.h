#pragma once

#include "platform/CString.h"

#include <string_view>

// Numbers in the texts of number fields, read and written in the "C" form
// whatever the process locale.

// The most decimals a field writes.
constexpr int kMaxFieldDecimals = 20;

// The number that leads the text after blanks (a '+' is allowed): 0 when
// there is none, or when it is out of range or not finite.
double ReadLeadingDouble(std::string_view text);
long ReadLeadingLong(std::string_view text);
// Fixed-point with the decimals (kept to 0 .. kMaxFieldDecimals); a value
// that is not finite is written as 0.
CString FormatFixed(double value, int decimals);
CString FormatLong(long value);
