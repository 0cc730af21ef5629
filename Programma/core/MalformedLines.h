#pragma once

#include "platform/CString.h"

#include <vector>

// The lines of a file that a reader passed over, told once for the whole
// file: its path, how many, and the first line numbers.
class CMalformedLines {
public:
    // Line numbers count from 1.
    void Add(int lineNumber);
    int GetCount() const { return m_count; }
    // One warning when any line was passed over; nothing otherwise.
    void Report(const char* path) const;

    static constexpr int kListed = 5;

private:
    int m_count = 0;
    std::vector<int> m_first;
};
