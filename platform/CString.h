#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// An 8-bit byte string. Text inside the program is UTF-8; stored formats
// convert at their own reader and writer. Indexes and lengths are int, as
// callers count in int.
class CString {
public:
    CString() = default;
    CString(const char* text);
    CString(const char* text, int length);
    CString(std::string text) : m_str(std::move(text)) {}
    CString(std::string_view text) : m_str(text) {}
    CString(char ch, int count);
    CString(const CString&) = default;
    CString(CString&&) noexcept = default;
    CString& operator=(const CString&) = default;
    CString& operator=(CString&&) noexcept = default;
    CString& operator=(const char* text);

    int GetLength() const { return static_cast<int>(m_str.size()); }
    bool IsEmpty() const { return m_str.empty(); }
    void Empty() { m_str.clear(); }
    operator const char*() const { return m_str.c_str(); }
    const char* c_str() const { return m_str.c_str(); }
    const std::string& str() const { return m_str; }
    std::string_view view() const { return m_str; }

    // Out-of-range reads give '\0'; out-of-range writes are ignored.
    char GetAt(int index) const;
    char operator[](int index) const { return GetAt(index); }
    void SetAt(int index, char ch);

    // printf-style; numbers always in the "C" locale, whatever the process locale.
    void Format(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
    static CString Formatted(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
    void AppendFormat(const char* fmt, ...) __attribute__((format(printf, 2, 3)));

    // Counts are clamped to the string, as the callers expect.
    CString Left(int count) const;
    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString Right(int count) const;

    // -1 when not found.
    int Find(char ch) const;
    int Find(char ch, int start) const;
    int Find(const char* sub, int start = 0) const;
    int ReverseFind(char ch) const;

    void MakeUpper();
    void MakeLower();
    // <0, 0, >0 comparing unsigned bytes.
    int Compare(const char* other) const;
    // ASCII letters folded to lower case, then unsigned bytes.
    int CompareNoCase(const char* other) const;

    // Blanks, tabs, CR and LF.
    void TrimLeft();
    void TrimRight();
    void Trim();
    void TrimLeft(const char* chars);
    void TrimRight(const char* chars);
    void Trim(const char* chars);

    // Returns the number of replacements; an empty `old` replaces nothing.
    int Replace(const char* old, const char* neu);
    int Replace(char old, char neu);

    CString& operator+=(const CString& other);
    CString& operator+=(const char* text);
    CString& operator+=(char ch);

    friend CString operator+(const CString& a, const CString& b);
    friend CString operator+(const CString& a, const char* b);
    friend CString operator+(const char* a, const CString& b);
    friend CString operator+(const CString& a, char b);
    friend CString operator+(char a, const CString& b);

    friend bool operator==(const CString& a, const CString& b) { return a.m_str == b.m_str; }
    friend bool operator==(const CString& a, const char* b) { return a.m_str == (b ? b : ""); }
    friend bool operator!=(const CString& a, const CString& b) { return !(a == b); }
    friend bool operator!=(const CString& a, const char* b) { return !(a == b); }
    // Byte order (std::string compares as unsigned char).
    friend bool operator<(const CString& a, const CString& b) { return a.m_str < b.m_str; }

private:
    std::string m_str;
};

// Case-insensitive (ASCII) comparison of byte strings, unsigned bytes; used for
// ordered sets of names.
int CompareNoCaseAscii(std::string_view a, std::string_view b);

struct CStringLessNoCase {
    using is_transparent = void;
    template <typename A, typename B>
    bool operator()(const A& a, const B& b) const
    {
        return CompareNoCaseAscii(View(a), View(b)) < 0;
    }

private:
    static std::string_view View(const CString& s) { return s.view(); }
    static std::string_view View(const std::string& s) { return s; }
    static std::string_view View(std::string_view s) { return s; }
    static std::string_view View(const char* s) { return s ? s : ""; }
};

template <>
struct std::hash<CString> {
    size_t operator()(const CString& s) const noexcept { return std::hash<std::string>{}(s.str()); }
};
