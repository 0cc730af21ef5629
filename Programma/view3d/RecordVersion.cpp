/*
 * Compares version texts as pairs of numbers, the major part first. A text that does not parse on
 * either side makes the result Unreadable, which IsAtLeastVersion treats as a no.
 */
#include "view3d/RecordVersion.h"

#include <cctype>
#include <string>
#include <utility>

namespace {

// (major, minor) with the minor read as written after the point, so
// "v3.01" gives (3, 1) and "v3.1" (3, 10): hundredths, as the texts are.
bool Parse(const std::string& text, std::pair<long, long>& out)
{
    if (text.size() < 4 || text[0] != 'v')
        return false;
    const size_t dot = text.find('.');
    // These limits allow nine digits before the point and eight after it, so neither number can
    // overflow a 32-bit long.
    if (dot == std::string::npos || dot < 2 || dot + 1 >= text.size() || dot > 10 || text.size() - dot > 9)
        return false;
    long major = 0, minor = 0;
    for (size_t i = 1; i < dot; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i])))
            return false;
        major = major * 10 + (text[i] - '0');
    }
    size_t digits = 0;
    for (size_t i = dot + 1; i < text.size(); ++i, ++digits) {
        if (!std::isdigit(static_cast<unsigned char>(text[i])))
            return false;
        minor = minor * 10 + (text[i] - '0');
    }
    // Padding to eight digits makes minors of different length comparable: "01" becomes 1000000
    // and "1" becomes 10000000, so v3.1 equals v3.10 and is newer than v3.01.
    for (; digits < 8; ++digits)
        minor *= 10;
    out = {major, minor};
    return true;
}

}  // namespace

RecordVersion CompareRecordVersion(const CString& stored, const char* known)
{
    std::pair<long, long> s, k;
    if (!Parse(stored.str(), s) || !Parse(known, k))
        return RecordVersion::Unreadable;
    return s < k ? RecordVersion::Older : s == k ? RecordVersion::Same : RecordVersion::Newer;
}

bool IsAtLeastVersion(const CString& stored, const char* version)
{
    const RecordVersion v = CompareRecordVersion(stored, version);
    return v == RecordVersion::Same || v == RecordVersion::Newer;
}
