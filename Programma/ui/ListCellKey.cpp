/*
 * Turns the text of a list cell into a sort key that orders numbers and dates by value instead of
 * by letters. The constructor tries the text as hexadecimal, decimal and date once and keeps each
 * result, so the many comparisons of a sort don't parse again. Compare uses the first reading both
 * keys share and falls back to the bytes of the text.
 */
#include "ui/ListCellKey.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace {

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool ReadHex(const std::string& text, uint64_t& value)
{
    if (text.empty())
        return false;
    for (const char c : text) {
        if (!IsHexDigit(c))
            return false;
    }
    // The whole text must be used up, and a value beyond 64 bits fails, so a very long digit
    // string is left to the decimal reading.
    const char* last = text.data() + text.size();
    const auto result = std::from_chars(text.data(), last, value, 16);
    return result.ec == std::errc() && result.ptr == last;
}

// Finite decimal numbers only: words such as "inf" or "nan" stay texts.
bool ReadDecimal(const std::string& text, double& value)
{
    // One closing percent sign is left out of the number: "50%" reads as 50.
    size_t length = text.size();
    if (length > 0 && text[length - 1] == '%')
        --length;
    if (length == 0)
        return false;
    const char* first = text.data();
    const char* last = first + length;
    // For a lone "-" this reads the string's closing null, which is no digit, and the text is
    // refused.
    const char lead = first[*first == '-' ? 1 : 0];
    if (!IsDigit(lead) && lead != '.')
        return false;
    const auto result = std::from_chars(first, last, value, std::chars_format::general);
    return result.ec == std::errc() && result.ptr == last && std::isfinite(value);
}

// Reads 1 to maxDigits digits.
bool ReadField(const char*& at, const char* last, int maxDigits, int& value)
{
    const char* start = at;
    value = 0;
    while (at != last && IsDigit(*at) && at - start < maxDigits)
        value = value * 10 + (*at++ - '0');
    // A further digit after the field is an error, so "12345" read with four digits at most fails
    // instead of splitting.
    return at != start && (at == last || !IsDigit(*at));
}

bool Expect(const char*& at, const char* last, char c)
{
    if (at == last || *at != c)
        return false;
    ++at;
    return true;
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month)
{
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Days from 1970-01-01 (proleptic Gregorian calendar).
int64_t DaysFromCivil(int year, int month, int day)
{
    // Years are counted from March, which puts the leap day at the end: January and February
    // belong to the year before. 1970-01-01 becomes year 1969, era 4, day 135080 of the era, and
    // 584388 + 135080 - 719468 = 0.
    year -= month <= 2;
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const int64_t yearOfEra = year - era * 400;
    const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

bool ReadDay(const char*& at, const char* last, int& year, int& month, int& day)
{
    int first = 0;
    const char* start = at;
    if (!ReadField(at, last, 4, first) || at == last)
        return false;
    const char separator = *at++;
    // Four digits and a dash make five characters, which marks the year-first form such as
    // 2024-03-05.
    if (at - start == 5 && separator == '-') {
        year = first;
        return ReadField(at, last, 2, month) && Expect(at, last, '-') && ReadField(at, last, 2, day);
    }
    if (separator != '/' && separator != '.')
        return false;
    int second = 0;
    if (!ReadField(at, last, 2, second) || !Expect(at, last, separator) || !ReadField(at, last, 4, year))
        return false;
    day = first;
    month = second;
    // Day first is the rule, so 03/04/2024 is 3 April. Only when the second number can't be a
    // month are they swapped: 03/25/2024 is 25 March.
    if (month > 12 && day <= 12)
        std::swap(day, month);
    return true;
}

}  // namespace

bool ParseListDate(const char* first, const char* last, int64_t& seconds)
{
    const char* at = first;
    int year = 0, month = 0, day = 0;
    if (!ReadDay(at, last, year, month, day))
        return false;
    // The month is tested first because DaysInMonth uses it as an index.
    if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        return false;
    int hour = 0, minute = 0, second = 0;
    if (at != last) {
        if (!Expect(at, last, ' ') || !ReadField(at, last, 2, hour) || !Expect(at, last, ':') ||
            !ReadField(at, last, 2, minute))
            return false;
        if (at != last && (!Expect(at, last, ':') || !ReadField(at, last, 2, second)))
            return false;
        if (at != last || hour > 23 || minute > 59 || second > 59)
            return false;
    }
    // Reached only when everything fits, so a refused text leaves the caller's value alone.
    // 1970-01-02 00:01 gives 86400 + 60 = 86460.
    seconds = DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
    return true;
}

CListCellKey::CListCellKey(const CString& text) : m_text(text.c_str(), size_t(text.GetLength()))
{
    m_isHex = ReadHex(m_text, m_hex);
    m_isDecimal = ReadDecimal(m_text, m_decimal);
    m_isDate = ParseListDate(m_text.data(), m_text.data() + m_text.size(), m_seconds);
}

int CListCellKey::Compare(const CListCellKey& other) const
{
    // Plain digits count as hexadecimal too, and their order stays right: "10" and "9" compare as
    // 16 and 9.
    if (m_isHex && other.m_isHex)
        return m_hex < other.m_hex ? -1 : m_hex > other.m_hex ? 1 : 0;
    if (m_isDecimal && other.m_isDecimal)
        return m_decimal < other.m_decimal ? -1 : m_decimal > other.m_decimal ? 1 : 0;
    if (m_isDate && other.m_isDate)
        return m_seconds < other.m_seconds ? -1 : m_seconds > other.m_seconds ? 1 : 0;
    const int bytes = m_text.compare(other.m_text);
    return bytes < 0 ? -1 : bytes > 0 ? 1 : 0;
}
