/*
 * Implements a byte string over std::string that takes int indexes and tolerates null pointers and
 * out-of-range arguments. Arguments are checked or clamped before they are cast to size_t, since a
 * negative int would turn into a huge offset. The formatting methods share one helper that builds
 * the complete text under a temporary "C" locale. Case handling touches ASCII letters only, so the
 * bytes of multi-byte UTF-8 characters pass through unchanged.
 */
#include "platform/CString.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <locale.h>

namespace {

// Makes the calling thread format numbers in the "C" locale for its lifetime,
// whatever locale a GUI toolkit set for the process.
class CLocaleGuard {
public:
    // uselocale changes the calling thread only and returns what was set before, so guards can
    // nest and other threads are unaffected.
    CLocaleGuard() : m_previous(uselocale(CLocale())) {}
    ~CLocaleGuard() { uselocale(m_previous); }
    // A copy would restore the previous locale a second time, possibly after someone else had
    // changed it.
    CLocaleGuard(const CLocaleGuard&) = delete;
    CLocaleGuard& operator=(const CLocaleGuard&) = delete;

private:
    static locale_t CLocale()
    {
        // Made once, on first use, and kept for the life of the process; initialising a local
        // static is thread-safe.
        static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
        return c;
    }
    locale_t m_previous;
};

// Formats into a small stack buffer first and allocates for the exact length only if that was too
// short. A null format or a formatting error gives an empty string. The caller keeps the duty to
// call va_end on args.
std::string VFormat(const char* fmt, va_list args)
{
    if (!fmt)
        return {};
    CLocaleGuard guard;
    char small[256];
    va_list copy;
    // vsnprintf uses up the list it is given, so the first pass runs on a copy and args stays
    // fresh for the second.
    va_copy(copy, args);
    const int needed = std::vsnprintf(small, sizeof small, fmt, copy);
    va_end(copy);
    if (needed < 0)
        return {};
    // The needed length leaves out the terminator: 255 characters still fit the buffer, 256 take
    // the second pass.
    if (static_cast<size_t>(needed) < sizeof small)
        return std::string(small, static_cast<size_t>(needed));
    std::string out(static_cast<size_t>(needed), '\0');
    // The extra byte is the string's own terminator slot, where vsnprintf writes its zero.
    std::vsnprintf(out.data(), out.size() + 1, fmt, args);
    return out;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Avoids tolower, whose result depends on the process locale.
char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

// Letters fold to lower case, which decides where the characters between the two alphabets sort:
// '_' (0x5F) comes before "A", compared as 'a' (0x61). When one string is the start of the other,
// the shorter sorts first, so "Rib" precedes "RIBS". Unsigned bytes place non-ASCII text after
// ASCII.
int CompareNoCaseAscii(std::string_view a, std::string_view b)
{
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const auto ca = static_cast<unsigned char>(FoldAscii(a[i]));
        const auto cb = static_cast<unsigned char>(FoldAscii(b[i]));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

CString::CString(const char* text) : m_str(text ? text : "") {}

// At least `length` bytes must be readable at `text`. Zero bytes among them are kept, though
// readers of c_str() stop at the first one.
CString::CString(const char* text, int length)
{
    if (text && length > 0)
        m_str.assign(text, static_cast<size_t>(length));
}

CString::CString(char ch, int count)
{
    if (count > 0)
        m_str.assign(static_cast<size_t>(count), ch);
}

CString& CString::operator=(const char* text)
{
    m_str = text ? text : "";
    return *this;
}

char CString::GetAt(int index) const
{
    if (index < 0 || index >= GetLength())
        return '\0';
    return m_str[static_cast<size_t>(index)];
}

void CString::SetAt(int index, char ch)
{
    if (index >= 0 && index < GetLength())
        m_str[static_cast<size_t>(index)] = ch;
}

void CString::Format(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    // The result is complete before it is assigned, so an argument may point into this very
    // string, as in s.Format("%s!", s.c_str()).
    m_str = VFormat(fmt, args);
    va_end(args);
}

CString CString::Formatted(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    CString out(VFormat(fmt, args));
    va_end(args);
    return out;
}

void CString::AppendFormat(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    // On a null format or an error the helper returns an empty string and the text stays as it
    // was.
    m_str += VFormat(fmt, args);
    va_end(args);
}

CString CString::Left(int count) const
{
    count = std::clamp(count, 0, GetLength());
    return CString(m_str.substr(0, static_cast<size_t>(count)));
}

CString CString::Mid(int first) const
{
    // The clamp allows the length itself, for which substr gives an empty string; anything beyond
    // would throw std::out_of_range.
    first = std::clamp(first, 0, GetLength());
    return CString(m_str.substr(static_cast<size_t>(first)));
}

CString CString::Mid(int first, int count) const
{
    // A negative start moves to 0 without shortening the count: Mid(-2, 3) of "spruce" is "spr".
    first = std::max(first, 0);
    if (first >= GetLength() || count <= 0)
        return CString();
    // Subtracting avoids first + count, which could overflow an int when a caller passes a very
    // large count.
    count = std::min(count, GetLength() - first);
    return CString(m_str.substr(static_cast<size_t>(first), static_cast<size_t>(count)));
}

CString CString::Right(int count) const
{
    count = std::clamp(count, 0, GetLength());
    return CString(m_str.substr(m_str.size() - static_cast<size_t>(count)));
}

int CString::Find(char ch) const { return Find(ch, 0); }

int CString::Find(char ch, int start) const
{
    if (start < 0 || start >= GetLength())
        return -1;
    const size_t at = m_str.find(ch, static_cast<size_t>(start));
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::Find(const char* sub, int start) const
{
    // Unlike the search for a character, a start equal to the length is allowed, so an empty `sub`
    // is found there: Find("", 6) in "spruce" gives 6.
    if (!sub || start < 0 || start > GetLength())
        return -1;
    const size_t at = m_str.find(sub, static_cast<size_t>(start));
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::ReverseFind(char ch) const
{
    const size_t at = m_str.rfind(ch);
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

void CString::MakeUpper() { std::transform(m_str.begin(), m_str.end(), m_str.begin(), UpperAscii); }

void CString::MakeLower() { std::transform(m_str.begin(), m_str.end(), m_str.begin(), FoldAscii); }

int CString::Compare(const char* other) const
{
    const int r = m_str.compare(other ? other : "");
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int CString::CompareNoCase(const char* other) const { return CompareNoCaseAscii(m_str, other ? other : ""); }

void CString::TrimLeft()
{
    const auto it = std::find_if_not(m_str.begin(), m_str.end(), IsBlank);
    m_str.erase(m_str.begin(), it);
}

void CString::TrimRight()
{
    const auto it = std::find_if_not(m_str.rbegin(), m_str.rend(), IsBlank);
    // base() of the reverse iterator points just past the last character kept. For a string of
    // blanks that is begin(), and everything goes.
    m_str.erase(it.base(), m_str.end());
}

void CString::Trim()
{
    // The right end goes first, so that the erase at the front has fewer bytes to move.
    TrimRight();
    TrimLeft();
}

// `chars` is a set of characters, not a prefix, and their order does not matter. A null leaves the
// string alone.
void CString::TrimLeft(const char* chars)
{
    if (!chars)
        return;
    const size_t at = m_str.find_first_not_of(chars);
    m_str.erase(0, at == std::string::npos ? m_str.size() : at);
}

void CString::TrimRight(const char* chars)
{
    if (!chars)
        return;
    const size_t at = m_str.find_last_not_of(chars);
    // Trimming "m" from "3x8 mm" finds the space at 3 and erases from 4, leaving "3x8 ".
    m_str.erase(at == std::string::npos ? 0 : at + 1);
}

void CString::Trim(const char* chars)
{
    TrimRight(chars);
    TrimLeft(chars);
}

// Matches are taken from the left without overlap, and inserted text is not searched again: "aa"
// to "b" turns "aaa" into "ba" and returns 1. The string changes only at the end, so both
// arguments may point into it.
int CString::Replace(const char* old, const char* neu)
{
    if (!old || !*old)
        return 0;
    const std::string_view from(old);
    const std::string_view to(neu ? neu : "");
    std::string out;
    int count = 0;
    size_t pos = 0;
    for (size_t at; (at = m_str.find(from, pos)) != std::string::npos; pos = at + from.size()) {
        out.append(m_str, pos, at - pos);
        out.append(to);
        ++count;
    }
    if (count == 0)
        return 0;
    // Adds the rest after the last match, which the loop has not copied.
    out.append(m_str, pos, std::string::npos);
    m_str = std::move(out);
    return count;
}

// Works in place, as the length cannot change. Equal `old` and `neu` still count each match.
int CString::Replace(char old, char neu)
{
    int count = 0;
    for (char& c : m_str) {
        if (c == old) {
            c = neu;
            ++count;
        }
    }
    return count;
}

CString& CString::operator+=(const CString& other)
{
    m_str += other.m_str;
    return *this;
}

CString& CString::operator+=(const char* text)
{
    if (text)
        m_str += text;
    return *this;
}

CString& CString::operator+=(char ch)
{
    m_str += ch;
    return *this;
}

CString operator+(const CString& a, const CString& b)
{
    CString out(a);
    out += b;
    return out;
}

CString operator+(const CString& a, const char* b)
{
    CString out(a);
    out += b;
    return out;
}

// A null `a` counts as empty through the constructor, just as += ignores a null on the right.
CString operator+(const char* a, const CString& b)
{
    CString out(a);
    out += b;
    return out;
}

CString operator+(const CString& a, char b)
{
    CString out(a);
    out += b;
    return out;
}

CString operator+(char a, const CString& b)
{
    // The 1 selects the constructor that repeats a character, here once.
    CString out(a, 1);
    out += b;
    return out;
}
