/*
 * Fills two parallel lists once, display names from consecutive string resources and keys from a
 * fixed array, and answers lookups from them. The style number is the index into both, so their
 * order must stay the same.
 */
#include "drawing/styles/ArrowheadTable.h"

#include "platform/StringTable.h"

#include <cstdint>

namespace {

constexpr unsigned IDS_ARROW_CLOSED_FILLED = 63634;   // 63634 .. 63653 in style order

// Position is the style number: "DOT" stands at 3, as its display name does at resource 63634 + 3.
const char* const kKeys[CArrowheadTable::kStyleCount] = {
    "CLOSEDFILLED", "CLOSEDBLANK", "CLOSED",   "DOT",        "ARCHTICK",    "OBLIQUE",  "OPEN",
    "ORIGIN",       "ORIGIN2",     "OPEN90",   "OPEN30",     "DOTSMALL",    "DOTBLANK", "SMALL",
    "BOXBLANK",     "BOXFILLED",   "DATUMBLANK", "DATUMFILLED", "INTEGRAL", "NONE",
};

} // namespace

CArrowheadTable::CArrowheadTable()
{
    m_names.reserve(kStyleCount);
    m_keys.reserve(kStyleCount);
    for (int i = 0; i < kStyleCount; ++i)
        m_names.push_back(LoadResString(IDS_ARROW_CLOSED_FILLED + unsigned(i)));
    for (const char* key : kKeys)
        m_keys.emplace_back(key);
}

CString CArrowheadTable::GetAt(int index) const
{
    if (index < 0 || index >= GetSize())
        return CString();
    return m_names[index];
}

CString CArrowheadTable::KeyFromIndex(int index) const
{
    // Only the low 16 bits count, so 65539 becomes 3 and gives "DOT".
    const int style = static_cast<int16_t>(index);
    if (style <= 0 || style >= int(m_keys.size()))
        return m_keys[0];
    return m_keys[style];
}

int CArrowheadTable::IndexFromKey(const char* key) const
{
    const CString text(key);
    for (size_t i = 0; i < m_keys.size(); ++i) {
        if (m_keys[i].CompareNoCase(text) == 0)
            return int(i);
    }
    // The same answer as for "CLOSEDFILLED" itself, so a caller cannot tell an unknown key from
    // style 0.
    return 0;
}
