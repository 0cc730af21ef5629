#pragma once

#include "platform/CString.h"

// Dates kept in one fixed form whatever the user's regional settings (block
// attributes): read and written with the United States English rules.

// A date as a count of days since 30 December 1899, with whether it is one.
struct CDateValue {
    double days = 0;
    bool valid = false;
};

// The date part of a text: "12/31/2005" (month first; '/', '-' or '.'
// between the numbers), "2005-12-31", "December 31, 2005" or "31 December
// 2005" (month names in full or by their first three letters, any case).
// Two-digit years 0-29 are 2000-2029, 30-99 are 1930-1999. Not a date (an
// impossible day, letters, an empty text): valid is false.
CDateValue ParseDateInvariant(const char* text);
// "12/31/2005": month, day and four-digit year without leading zeros; empty
// for a value that is not valid.
CString FormatDateInvariant(const CDateValue& date);
