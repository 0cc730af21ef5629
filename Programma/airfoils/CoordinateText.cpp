/*
 * Splits coordinate text into lines, reads number pairs from them, and turns numbers, bytes and
 * paths into display text. The constructor moves the text into m_text and fills m_lines with views
 * into it, so m_text must stay unchanged while the lines are in use. The static methods touch no
 * object state. ParseCoordinateLine relies on ReadNumber for both of its numbers, and NameFromPath
 * chains ToUtf8 and FirstChars.
 */
#include "airfoils/CoordinateText.h"

#include "platform/TextCodec.h"

#include <charconv>
#include <filesystem>
#include <cmath>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A finite number at the start of text: an optional sign, digits with at
// most one point, an optional exponent. Its length, or 0.
size_t ReadNumber(std::string_view text, double& value)
{
    // The extent is scanned by hand first, so words that from_chars would also accept, such as
    // "inf" or "nan", do not count as numbers.
    size_t at = 0;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        ++at;
    bool digits = false;
    while (at < text.size() && IsDigit(text[at])) {
        ++at;
        digits = true;
    }
    if (at < text.size() && text[at] == '.') {
        ++at;
        while (at < text.size() && IsDigit(text[at])) {
            ++at;
            digits = true;
        }
    }
    // A lone sign or point is no number, while "5." and ".5" both are.
    if (!digits)
        return 0;
    // The exponent counts only when a digit follows: "1e" reads as 1 with length 1, and the caller
    // then meets the "e".
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        size_t e = at + 1;
        if (e < text.size() && (text[e] == '+' || text[e] == '-'))
            ++e;
        if (e < text.size() && IsDigit(text[e])) {
            while (e < text.size() && IsDigit(text[e]))
                ++e;
            at = e;
        }
    }
    // from_chars takes no leading '+'.
    const size_t from = text[0] == '+' ? 1 : 0;
    const auto [end, ec] = std::from_chars(text.data() + from, text.data() + at, value);
    // The conversion has to use up the whole scanned span; a value out of range, such as 1e999,
    // yields length 0.
    if (ec != std::errc() || end != text.data() + at || !std::isfinite(value))
        return 0;
    return at;
}

bool StartsWithNumber(std::string_view text)
{
    double ignored = 0.0;
    return ReadNumber(text, ignored) > 0;
}

bool IsValidUtf8(std::string_view s)
{
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte's top bits tell how many bytes must follow: for 0xC3, c >> 5 is 6, so one.
        // A stray continuation byte gives -1.
        const int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        if (extra < 0 || (extra > 0 && i + extra >= s.size()))
            return false;
        for (int k = 1; k <= extra; ++k) {
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 0x2)
                return false;
        }
        i += extra + 1;
    }
    return true;
}

} // namespace

CCoordinateText::CCoordinateText(std::string text) : m_text(std::move(text))
{
    const std::string_view all = m_text;
    size_t start = 0;
    for (size_t i = 0; i < all.size(); ++i) {
        if (all[i] != '\r' && all[i] != '\n')
            continue;
        m_lines.push_back(all.substr(start, i - start));
        // CR LF is one line end; without skipping the LF, an empty line would follow each such
        // line.
        if (all[i] == '\r' && i + 1 < all.size() && all[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    // Text that ends in a line end gets no empty last line, and empty text has no lines.
    if (start < all.size())
        m_lines.push_back(all.substr(start));
}

bool CCoordinateText::ParseCoordinateLine(std::string_view line, double& x, double& y)
{
    size_t at = 0;
    while (at < line.size() && IsBlank(line[at]))
        ++at;
    double first = 0.0, second = 0.0;
    const size_t firstLength = ReadNumber(line.substr(at), first);
    if (firstLength == 0)
        return false;
    at += firstLength;
    const size_t separatorFrom = at;
    while (at < line.size() && IsBlank(line[at]))
        ++at;
    // At most one comma or semicolon may stand between the numbers: "1 , 2" passes, "1,,2" does
    // not.
    if (at < line.size() && (line[at] == ',' || line[at] == ';')) {
        ++at;
        while (at < line.size() && IsBlank(line[at]))
            ++at;
    }
    // Without this test "1-2" would read as the pair 1 and -2.
    if (at == separatorFrom)
        return false;
    const size_t secondLength = ReadNumber(line.substr(at), second);
    if (secondLength == 0)
        return false;
    at += secondLength;
    const auto isSeparator = [&line](size_t i) { return IsBlank(line[i]) || line[i] == ',' || line[i] == ';'; };
    // A number runs up to a separator or the line end.
    if (at < line.size() && !isSeparator(at))
        return false;
    while (at < line.size() && isSeparator(at))
        ++at;
    // A third number rejects the line, so "1 2 3" fails while "1 2 abc" passes.
    if (StartsWithNumber(line.substr(at)))
        return false;
    // Written only after every test has passed, so a rejected line leaves the caller's values
    // alone.
    x = first;
    y = second;
    return true;
}

bool CCoordinateText::IsTitleLine(std::string_view line)
{
    // Signs, commas and letters count as title characters; an empty line is no title.
    for (const char c : line) {
        if (!IsDigit(c) && c != '.' && c != '\t' && c != ' ' && c != '\r' && c != '\n')
            return true;
    }
    return false;
}

std::string CCoordinateText::FormatFixed(double value, int width, int decimals)
{
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    // A value whose digits do not fit the buffer comes out as "0", still padded to width.
    std::string text = ec == std::errc() ? std::string(buffer, end) : std::string("0");
    // Longer text is not cut, as with printf.
    if (static_cast<int>(text.size()) < width)
        text.insert(0, width - text.size(), ' ');
    return text;
}

CString CCoordinateText::ToUtf8(std::string_view bytes)
{
    if (IsValidUtf8(bytes))
        return CString(bytes);
    return Cp1252ToUtf8(bytes);
}

CString CCoordinateText::FirstChars(const CString& text, int count)
{
    const std::string_view s = text.view();
    size_t at = 0;
    for (int chars = 0; at < s.size() && chars < count; ++chars) {
        ++at;
        // Continuation bytes (10xxxxxx) belong to the character before them, so each pass steps
        // over one whole character.
        while (at < s.size() && (static_cast<unsigned char>(s[at]) & 0xC0) == 0x80)
            ++at;
    }
    return CString(s.substr(0, at));
}

CString CCoordinateText::NameFromPath(const char* path, int maxChars)
{
    // The conversion comes before the cut because FirstChars counts UTF-8 characters. stem() drops
    // the last extension only: "a.b.dat" gives "a.b".
    return FirstChars(ToUtf8(std::filesystem::path(path).stem().string()), maxChars);
}
