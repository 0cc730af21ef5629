#include "drawing/formats/DxfReader.h"

#include "platform/FileException.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

constexpr size_t kWindowSize = 65536;
constexpr int kLowestGroupCode = -5;
constexpr int kHighestGroupCode = 1071;
// Shown of a value that could not be read.
constexpr size_t kQuotedValueLength = 40;

// What begins a binary DXF file: a text line, CR LF, SUB and NUL.
constexpr char kBinarySentinel[] = "AutoCAD Binary DXF\r\n\x1a";
constexpr size_t kBinarySentinelSize = sizeof kBinarySentinel;  // with the NUL
constexpr char kUtf8Bom[] = "\xEF\xBB\xBF";

std::string_view TrimBlanks(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// A number of the whole text (blanks around it allowed, and a '+' sign).
template <typename T>
bool ParseWhole(std::string_view text, T& out)
{
    text = TrimBlanks(text);
    if (text.size() > 1 && text.front() == '+' && text[1] != '-')
        text.remove_prefix(1);
    if (text.empty())
        return false;
    const char* end = text.data() + text.size();
    std::from_chars_result result;
    if constexpr (std::is_floating_point_v<T>)
        result = std::from_chars(text.data(), end, out, std::chars_format::general);
    else
        result = std::from_chars(text.data(), end, out);
    return result.ec == std::errc() && result.ptr == end;
}

// Plain decimal digits: what group codes nearly always are.
bool ParseDigits(std::string_view text, int& out)
{
    constexpr size_t kMostDigits = 4;
    if (text.empty() || text.size() > kMostDigits)
        return false;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    out = value;
    return true;
}

constexpr uint64_t kOnes = 0x0101010101010101ull;
constexpr uint64_t kHighBits = 0x8080808080808080ull;

// The digits in a row from p on appended to digits, two at a time (a digit
// is followed at least by the byte that ends the run); ored: the digits or-ed
// together. The first byte after them.
[[gnu::always_inline]] inline const char* ScanDigits(const char* p, uint64_t& digits, unsigned& ored)
{
    for (;;) {
        const auto first = static_cast<unsigned>(p[0] - '0');
        if (first >= 10u)
            return p;
        const auto second = static_cast<unsigned>(p[1] - '0');
        if (second >= 10u) {
            digits = digits * 10 + first;
            ored |= first;
            return p + 1;
        }
        digits = digits * 100 + (first * 10 + second);
        ored |= first | second;
        p += 2;
    }
}

std::string Quoted(std::string_view value)
{
    std::string text(value.substr(0, kQuotedValueLength));
    if (value.size() > kQuotedValueLength)
        text += "...";
    return text;
}

}  // namespace

// The short decimal from p on, up to the first byte that is neither a digit
// nor its sign or point: that byte, which the caller checks. The text is
// followed by a byte that is none of these (a line end, the zero behind a
// string or the window's sentinel), which ends the digit runs. With at most
// 15 significant digits the integer of the digits and the power of ten below
// it are exact doubles, so their quotient is the correctly rounded value, as
// from_chars gives it. With at most 12 digits before the point the value lies
// within +-1e12, which the caller then need not wait for the quotient to learn.
inline const char* DxfReader::ScanShortDecimal(const char* p, ShortDecimal& n)
{
    constexpr ptrdiff_t kMostDigits = 15;
    constexpr ptrdiff_t kMostWholeDigits = 12;
    static_assert(kDxfMaxReal >= 1e12);
    n.negative = *p == '-';
    p += n.negative ? 1 : 0;
    uint64_t digits = 0;
    unsigned wholeDigits = 0;
    const char* wholeStart = p;
    p = ScanDigits(p, digits, wholeDigits);
    const ptrdiff_t whole = p - wholeStart;
    n.wholeDigits = digits;
    ptrdiff_t fraction = 0;
    unsigned fractionDigits = 0;  // nonzero when a fraction digit is
    n.point = *p == '.';
    if (n.point) {
        const char* fractionStart = ++p;
        p = ScanDigits(p, digits, fractionDigits);
        fraction = p - fractionStart;
    }
    n.digits = digits;
    n.fraction = static_cast<int>(fraction);
    n.fractionZero = fractionDigits == 0;
    n.valid = whole + fraction != 0 && whole + fraction <= kMostDigits && whole <= kMostWholeDigits;
    return p;
}

bool DxfReader::ParseShortDecimal(std::string_view text, double& out)
{
    ShortDecimal number;
    if (ScanShortDecimal(text.data(), number) != text.data() + text.size() || !number.valid)
        return false;
    out = number.Value();
    return true;
}

bool DxfReader::Open(const char* path)
{
    m_path = path ? path : "";
    std::error_code ec;
    if (!path || !std::filesystem::is_regular_file(path, ec)) {
        Fail(CString("Impossible to open file ") + m_path);
        return false;
    }
    CFileException error;
    if (!m_file.Open(path, CFile::modeRead | CFile::typeBinary, &error)) {
        Fail(CString("Impossible to open file ") + m_path);
        return false;
    }
    try {
        m_size = m_file.GetLength();
    } catch (const CFileException&) {
        m_size = 0;
    }
    m_window.resize(kWindowSize + 1);
    if (!FillWindow())
        return !Failed();
    if (m_windowCount >= kBinarySentinelSize &&
        std::memcmp(m_window.data(), kBinarySentinel, kBinarySentinelSize) == 0) {
        Fail(CString::Formatted("'%s' is a binary DXF file; only ASCII DXF files can be read. "
                                "Save it as an ASCII DXF file and open that.",
                                m_path.c_str()));
        return false;
    }
    if (m_windowCount >= 3 && std::memcmp(m_window.data(), kUtf8Bom, 3) == 0) {
        m_windowPos = 3;
        m_consumed = 3;
    }
    return true;
}

void DxfReader::Close()
{
    m_file.Abort();
}

bool DxfReader::FillWindow()
{
    if (m_atEnd)
        return false;
    unsigned count = 0;
    try {
        count = m_file.Read(m_window.data(), static_cast<unsigned>(kWindowSize));
    } catch (const CFileException& e) {
        Fail(CString::Formatted("The file '%s' could not be read: %s", m_path.c_str(), e.what()));
        return false;
    }
    m_windowPos = 0;
    m_windowCount = count;
    // No part of a number: scans of digits stop at the window's end.
    m_window[count] = 0;
    m_atEnd = count == 0;
    return count > 0;
}

namespace {

bool IsLineEnd(char c)
{
    return c == '\n' || c == '\r';
}

// The value of a decimal digit; 10 or more for any other byte.
unsigned Digit(char c)
{
    return static_cast<unsigned>(c - '0');
}

// The first CR or LF from p on, or end. Eight bytes at a time: the lowest
// byte below 14 of a word is found exactly by the borrow trick (a borrow
// only spoils the bytes above it), and the few such bytes that are no line
// end (tabs) are stepped over.
[[gnu::always_inline]] inline const char* FindLineEnd(const char* p, const char* end)
{
    constexpr uint64_t kBelowLineEnds = 14;
    if constexpr (std::endian::native == std::endian::little) {
        while (end - p >= 8) {
            uint64_t word = 0;
            std::memcpy(&word, p, sizeof word);
            const uint64_t low = (word - kOnes * kBelowLineEnds) & ~word & kHighBits;
            if (low == 0) {
                p += 8;
                continue;
            }
            const char* candidate = p + std::countr_zero(low) / 8;
            if (IsLineEnd(*candidate))
                return candidate;
            p = candidate + 1;
        }
    }
    for (; p != end; ++p)
        if (IsLineEnd(*p))
            return p;
    return end;
}

}  // namespace

// Most lines lie in the window and are read where they stand.
bool DxfReader::ReadLine(std::string_view& line, std::string& spill)
{
    if (m_pendingLf && m_windowPos < m_windowCount) {
        m_pendingLf = false;
        if (m_window[m_windowPos] == '\n') {
            ++m_windowPos;
            ++m_consumed;
        }
    }
    if (!m_pendingLf) {
        const char* begin = m_window.data() + m_windowPos;
        const char* end = m_window.data() + m_windowCount;
        const char* p = FindLineEnd(begin, end);
        if (p != end) {
            const size_t length = static_cast<size_t>(p - begin);
            if (length > kDxfMaxLineLength)
                return FailLongLine();
            line = std::string_view(begin, length);
            m_windowPos += length;
            m_consumed += length;
            SkipLineEnd(*p);
            return true;
        }
    }
    if (!ReadSpilledLine(spill))
        return false;
    line = spill;
    return true;
}

bool DxfReader::ReadSpilledLine(std::string& line)
{
    line.clear();
    bool started = false;
    for (;;) {
        if (m_windowPos == m_windowCount && !FillWindow()) {
            if (started)
                ++m_lineNumber;
            return started;
        }
        if (m_pendingLf) {
            m_pendingLf = false;
            if (m_window[m_windowPos] == '\n') {
                ++m_windowPos;
                ++m_consumed;
                continue;
            }
        }
        const char* begin = m_window.data() + m_windowPos;
        const char* end = m_window.data() + m_windowCount;
        const char* p = FindLineEnd(begin, end);
        const size_t length = static_cast<size_t>(p - begin);
        if (line.size() + length > kDxfMaxLineLength)
            return FailLongLine();
        line.append(begin, length);
        started = true;
        m_windowPos += length;
        m_consumed += length;
        if (p == end)
            continue;
        SkipLineEnd(*p);
        return true;
    }
}

void DxfReader::SkipLineEnd(char end)
{
    ++m_windowPos;
    ++m_consumed;
    if (end == '\r') {
        if (m_windowPos < m_windowCount) {
            if (m_window[m_windowPos] == '\n') {
                ++m_windowPos;
                ++m_consumed;
            }
        } else {
            m_pendingLf = true;
        }
    }
    ++m_lineNumber;
}

bool DxfReader::FailLongLine()
{
    Fail(CString::Formatted("The DXF file '%s' cannot be read: line %llu is longer than "
                            "%zu characters.",
                            m_path.c_str(), static_cast<unsigned long long>(m_lineNumber + 1), kDxfMaxLineLength));
    return false;
}

bool DxfReader::ParseCode(std::string_view text)
{
    int code = 0;
    if (ParseDigits(text, code) && code <= kHighestGroupCode) {
        m_code = code;
        return true;
    }
    if (!ParseWhole(text, code) || code < kLowestGroupCode || code > kHighestGroupCode) {
        Fail(CString::Formatted("The DXF file '%s' cannot be read: %s holds '%s' where a group "
                                "code belongs.",
                                m_path.c_str(), Where().c_str(), Quoted(text).c_str()));
        return false;
    }
    m_code = code;
    return true;
}

// A pair whose code is plain digits and whose two lines lie whole in the
// window, each with its line end: read where it stands. Anything else is
// left (unread) to the general path.
inline bool DxfReader::ReadPairInWindow()
{
    constexpr ptrdiff_t kMostCodeDigits = 4;
    const char* begin = m_window.data() + m_windowPos;
    const char* end = m_window.data() + m_windowCount;
    // The code and its line end lie in the window: its digits need no bound.
    if (m_pendingLf || end - begin <= kMostCodeDigits + 1)
        return false;
    const char* p = begin;
    unsigned code = Digit(*p);
    if (code >= 10u)
        return false;
    // Unrolled: codes have one to four digits, mostly one or two.
    static_assert(kMostCodeDigits == 4);
    if (const unsigned second = Digit(*++p); second < 10u) {
        code = code * 10 + second;
        if (const unsigned third = Digit(*++p); third < 10u) {
            code = code * 10 + third;
            if (const unsigned fourth = Digit(*++p); fourth < 10u) {
                code = code * 10 + fourth;
                ++p;
            }
        }
    }
    if (!IsLineEnd(*p) || code > kHighestGroupCode)
        return false;
    const char* value = p + 1;
    if (*p == '\r' && value != end && *value == '\n')
        ++value;
    const char* valueEnd = ScanShortDecimal(value, m_number);
    if (!IsLineEnd(*valueEnd)) {
        m_number.valid = false;
        valueEnd = FindLineEnd(valueEnd, end);
    }
    if (valueEnd == end || static_cast<size_t>(valueEnd - value) > kDxfMaxLineLength)
        return false;
    const char* next = valueEnd + 1;
    if (*valueEnd == '\r') {
        if (next == end)
            return false;
        next += *next == '\n' ? 1 : 0;
    }
    m_code = static_cast<int>(code);
    m_value = std::string_view(value, static_cast<size_t>(valueEnd - value));
    const auto length = static_cast<size_t>(next - begin);
    m_windowPos += length;
    m_consumed += length;
    m_lineNumber += 2;
    return true;
}

bool DxfReader::ReadGroup()
{
    if (Failed())
        return false;
    if (m_unread) {
        m_unread = false;
        return true;
    }
    return ReadPairInWindow() || ReadPairByLines();
}

bool DxfReader::ReadPairByLines()
{
    m_number.valid = false;
    std::string_view codeLine;
    if (!ReadLine(codeLine, m_codeLine))
        return false;
    if (!ParseCode(codeLine))
        return false;
    if (!ReadLine(m_value, m_valueLine)) {
        if (!Failed())
            Fail(CString::Formatted("The DXF file '%s' is truncated: it ends after the group "
                                    "code on line %llu.",
                                    m_path.c_str(), static_cast<unsigned long long>(m_lineNumber)));
        return false;
    }
    return true;
}

CString DxfReader::Where() const
{
    return CString::Formatted("line %llu", static_cast<unsigned long long>(m_lineNumber));
}

bool DxfReader::RealOfText(double& out)
{
    return ParseShortDecimal(m_value, out) || RealOfAnyForm(out);
}

bool DxfReader::RealOfAnyForm(double& out)
{
    double value = 0.0;
    if (!ParseWhole(m_value, value) || !std::isfinite(value) || std::fabs(value) > kDxfMaxReal) {
        Fail(CString::Formatted("The DXF file '%s' cannot be read: %s holds '%s', which is no "
                                "number within +-1e12.",
                                m_path.c_str(), Where().c_str(), Quoted(m_value).c_str()));
        return false;
    }
    out = value;
    return true;
}

bool DxfReader::WholeOfValue(long long& out) const
{
    if (m_number.valid && !m_number.point) {
        out = m_number.negative ? -static_cast<long long>(m_number.wholeDigits)
                                : static_cast<long long>(m_number.wholeDigits);
        return true;
    }
    return ParseWhole(m_value, out);
}

bool DxfReader::Int(int32_t& out, int32_t low, int32_t high)
{
    long long value = 0;
    if (!WholeOfValue(value) || value < low || value > high) {
        Fail(CString::Formatted("The DXF file '%s' cannot be read: %s holds '%s', which is no "
                                "whole number from %d to %d.",
                                m_path.c_str(), Where().c_str(), Quoted(m_value).c_str(), low, high));
        return false;
    }
    out = static_cast<int32_t>(value);
    return true;
}

bool DxfReader::Int16(int16_t& out)
{
    int32_t value = 0;
    if (!Int(value, INT16_MIN, INT16_MAX))
        return false;
    out = static_cast<int16_t>(value);
    return true;
}

bool DxfReader::IntOrReal(int32_t& out)
{
    long long whole = 0;
    if (WholeOfValue(whole) && whole >= INT32_MIN && whole <= INT32_MAX) {
        out = static_cast<int32_t>(whole);
        return true;
    }
    double value = 0.0;
    if (!Real(value))
        return false;
    value = std::trunc(value);
    if (value < INT32_MIN || value > INT32_MAX) {
        Fail(CString::Formatted("The DXF file '%s' cannot be read: %s holds '%s', which is no "
                                "32-bit whole number.",
                                m_path.c_str(), Where().c_str(), Quoted(m_value).c_str()));
        return false;
    }
    out = static_cast<int32_t>(value);
    return true;
}

void DxfReader::Fail(const CString& message)
{
    if (m_error.IsEmpty())
        m_error = message;
}

void DxfReader::FailTruncated(const char* section)
{
    if (!section)
        Fail(CString::Formatted("The DXF file '%s' is truncated: it ends without its end mark (EOF).",
                                m_path.c_str()));
    else
        Fail(CString::Formatted("The DXF file '%s' is truncated: it ends inside the %s section.",
                                m_path.c_str(), section));
}
