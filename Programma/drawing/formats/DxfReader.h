#pragma once
// The group reader of ASCII DXF files: pairs of a group code line and a
// value line. Lines end with CR LF, LF or CR alone. Numbers are read
// independently of the locale, and every one is checked: a value that is no
// number, a group code out of range, a line longer than the value buffer or
// a file that ends inside a pair stops the reading with a message naming
// the line.

#include "platform/CString.h"
#include "platform/File.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Value lines longer than this (without the line end) are refused.
constexpr size_t kDxfMaxLineLength = 2047;
// Real values of larger magnitude are refused, so the geometry built from
// them stays finite.
constexpr double kDxfMaxReal = 1e12;

class DxfReader {
public:
    DxfReader() = default;
    DxfReader(const DxfReader&) = delete;
    DxfReader& operator=(const DxfReader&) = delete;

    // False with the error set when the file cannot be opened, is no regular
    // file, or is a binary DXF file.
    bool Open(const char* path);
    void Close();

    // The next pair; false at the end of the file or after an error.
    bool ReadGroup();
    // The pair just read is read again by the next ReadGroup.
    void Unread() { m_unread = true; }

    int Code() const { return m_code; }
    std::string_view Value() const { return m_value; }
    bool Is(int code, std::string_view value) const { return m_code == code && m_value == value; }
    bool IsEntityStart() const { return m_code == 0; }

    // Checked conversions of the value; false (and the error set) when the
    // value is no number of the kind, or out of range.
    bool Real(double& out)
    {
        // Inline, as most groups are reals of a short decimal the pair's
        // read already took apart.
        if (m_number.valid) {
            out = m_number.Value();
            return true;
        }
        return RealOfText(out);
    }
    bool Int(int32_t& out, int32_t low, int32_t high);
    // Integer groups of 16 bits, and 32 bits.
    bool Int16(int16_t& out);
    bool Int32(int32_t& out) { return Int(out, INT32_MIN, INT32_MAX); }
    // An integer that may be written as a real with an integral part (as
    // extended data of older files is): the integral part.
    bool IntOrReal(int32_t& out);

    bool Failed() const { return !m_error.IsEmpty(); }
    const CString& Error() const { return m_error; }
    // Stops the reading with this message.
    void Fail(const CString& message);
    // The file ended inside the section, or (null) without its end mark.
    void FailTruncated(const char* section);

    uint64_t Position() const { return m_consumed; }
    uint64_t Size() const { return m_size; }
    const CString& Path() const { return m_path; }

private:
    // [-]digits[.digits] of at most 15 significant digits (12 of them
    // whole), no exponent: its digits as one integer, and where the point is.
    struct ShortDecimal {
        uint64_t digits = 0;
        uint64_t wholeDigits = 0;
        int fraction = 0;  // digits after the point
        bool negative = false;
        bool point = false;
        bool fractionZero = true;  // no fraction digit but zeros
        bool valid = false;

        // A fraction of zeros only leaves the whole part, which needs no
        // division.
        double Value() const
        {
            const double value = fractionZero ? static_cast<double>(wholeDigits)
                                              : static_cast<double>(digits) / kPowersOfTen[fraction];
            return negative ? -value : value;
        }
    };
    static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8,
                                              1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    // Reads a short decimal from p on: the first byte that is no part of it.
    [[gnu::always_inline]] static const char* ScanShortDecimal(const char* p, ShortDecimal& number);
    // A value that is one short decimal, as a whole.
    static bool ParseShortDecimal(std::string_view text, double& out);

    bool FillWindow();
    [[gnu::always_inline]] bool ReadPairInWindow();
    // Any pair, line by line.
    bool ReadPairByLines();
    // The next line without its end: a view into the window, or into spill
    // for a line the window's end cuts; false at the end of the file.
    bool ReadLine(std::string_view& line, std::string& spill);
    bool ReadSpilledLine(std::string& spill);
    // Past the line end at the window position (CR, LF or CR LF).
    void SkipLineEnd(char end);
    bool FailLongLine();
    bool ParseCode(std::string_view text);
    // Real, for a value the pair's read did not take apart.
    bool RealOfText(double& out);
    // Real, for a value that is no short decimal.
    bool RealOfAnyForm(double& out);
    // An integer of the whole value, as Int reads it.
    bool WholeOfValue(long long& out) const;
    CString Where() const;

    CFile m_file;
    CString m_path;
    uint64_t m_size = 0;
    std::vector<char> m_window;
    size_t m_windowPos = 0;
    size_t m_windowCount = 0;
    uint64_t m_consumed = 0;
    uint64_t m_lineNumber = 0;
    bool m_atEnd = false;
    bool m_pendingLf = false;
    std::string m_codeLine;
    std::string m_valueLine;
    int m_code = 0;
    // Always followed by a line end or a string's terminating zero.
    std::string_view m_value = "";
    // The value as a short decimal, when the pair was read in the window and
    // the whole value is one: its digits were read while its end was sought.
    ShortDecimal m_number;
    bool m_unread = false;
    CString m_error;
};
