#pragma once

#include <cstdint>

// Lets a report through at most once a minute, so that a fault repeating in
// a paint or timer handler cannot open dialogs without end.
class CReportThrottle {
public:
    static constexpr int64_t kIntervalSeconds = 60;

    // True (and the time noted) when the last report is at least a minute
    // before the given time, or there was none.
    bool Pass(int64_t nowSeconds);

private:
    int64_t m_last = 0;
    bool m_reported = false;
};
