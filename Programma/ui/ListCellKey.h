#pragma once

#include "platform/CString.h"

#include <cstdint>
#include <string>

// What a list cell's text reads as for sorting, parsed once per sort. Two
// cells compare by the first reading both texts have: hexadecimal integers
// in full (plain decimal integers among them, since hexadecimal digits keep
// their order) as unsigned numbers; decimal numbers in full, a single "%"
// after them allowed, as doubles; dates, with an optional time, in time
// order; otherwise the texts byte by byte. Such an order may run in a
// circle ("B" < "10" < "10.5" < "B"), so only a sort that stays in bounds
// for any comparison may use it.
class CListCellKey {
public:
    explicit CListCellKey(const CString& text);

    // Negative, zero or positive as this cell sorts before, with or after the other.
    int Compare(const CListCellKey& other) const;

    bool IsHex() const { return m_isHex; }
    bool IsDecimal() const { return m_isDecimal; }
    bool IsDate() const { return m_isDate; }

private:
    std::string m_text;
    uint64_t m_hex = 0;
    double m_decimal = 0;
    int64_t m_seconds = 0;
    bool m_isHex = false;
    bool m_isDecimal = false;
    bool m_isDate = false;
};

// A date "yyyy-mm-dd", "dd/mm/yyyy" or "dd.mm.yyyy" ("mm/dd/yyyy" when the
// middle field cannot be a month), optionally followed by a blank and
// "hh:mm" or "hh:mm:ss", as seconds since 1 January 1970; false for any
// other text or an impossible date.
bool ParseListDate(const char* first, const char* last, int64_t& seconds);
