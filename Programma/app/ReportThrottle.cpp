/*
 * Measures from the last report let through, so refused calls do not lengthen the wait; exactly 60
 * seconds later passes.
 */
#include "app/ReportThrottle.h"

bool CReportThrottle::Pass(int64_t nowSeconds)
{
    if (m_reported && nowSeconds - m_last < kIntervalSeconds)
        return false;
    m_reported = true;
    m_last = nowSeconds;
    return true;
}
