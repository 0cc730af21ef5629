#pragma once

// The action log (g_ActionLog in Globals.h): what the user and the program
// did, oldest first, kept for the error report. It never holds more than
// kMaxActionLogLines lines.

constexpr int kMaxActionLogLines = 200;

// Appends one line, then drops the oldest lines beyond the limit.
void LogAction(const char* line);
// Appends "x, y" formatted with "%.7lf, %.7lf" under the same limit.
void LogActionPoint(double x, double y);
// Drops the oldest lines while the log holds more than the limit.
void TrimActionLog();
