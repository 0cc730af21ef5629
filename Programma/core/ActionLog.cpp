/*
 * Appends lines and points to the global action log, dropping the oldest entries once it exceeds
 * kMaxActionLogLines.
 */
#include "core/ActionLog.h"

#include "core/Globals.h"

void LogAction(const char* line)
{
    g_ActionLog.emplace_back(line);
    TrimActionLog();
}

void LogActionPoint(double x, double y)
{
    g_ActionLog.push_back(CString::Formatted("%.7lf, %.7lf", x, y));
    TrimActionLog();
}

void TrimActionLog()
{
    while (static_cast<int>(g_ActionLog.size()) > kMaxActionLogLines)
        g_ActionLog.pop_front();
}
