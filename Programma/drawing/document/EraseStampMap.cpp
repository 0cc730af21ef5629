/*
 * Renumbers a stamp by the place of its magnitude in the kept list and carries the sign across.
 */
#include "drawing/document/EraseStampMap.h"

#include "drawing/entities/TLXCurve.h"

#include <algorithm>
#include <cstdlib>

CEraseStampMap::CEraseStampMap(std::vector<int16_t> kept) : m_kept(std::move(kept)) {}

int16_t CEraseStampMap::Apply(int16_t stamp) const
{
    const int magnitude = std::abs(stamp);
    if (magnitude == 0 || magnitude == CTLXCurve::kEraseStampReplaced)
        return stamp;
    // With 3, 7 and 9 kept, -7 is found at index 1 and becomes -2, while 8 becomes
    // kEraseStampReplaced.
    const auto found = std::lower_bound(m_kept.begin(), m_kept.end(), magnitude);
    const int renumbered = found != m_kept.end() && *found == magnitude
                               ? static_cast<int>(found - m_kept.begin()) + 1
                               : CTLXCurve::kEraseStampReplaced;
    return static_cast<int16_t>(stamp < 0 ? -renumbered : renumbered);
}
