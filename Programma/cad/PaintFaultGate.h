#pragma once

#include <cstdint>

// A fault met while painting is reported at most once a minute: the view
// repaints many times a second and would otherwise report on every paint.
class CPaintFaultGate {
public:
    static constexpr int64_t kQuietSeconds = 60;

    // A fault at the time: true when it is to be reported.
    bool ShouldReport(int64_t nowSeconds)
    {
        if (m_reported && nowSeconds - m_lastReport < kQuietSeconds)
            return false;
        m_reported = true;
        m_lastReport = nowSeconds;
        return true;
    }

private:
    bool m_reported = false;
    int64_t m_lastReport = 0;
};
