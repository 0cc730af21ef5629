#pragma once

#include "platform/CString.h"

#include <cstdint>
#include <optional>

// Whether the curves clipboard file is there and valid, for menu states
// asked many times a second: each look reads only the file's status, and
// the file is opened again only when its status changed since the last look
// or it was written just now.
class CCurvesClipboardWatch
{
public:
    bool HasClipboard();

private:
    struct Stamp
    {
        CString path;
        int64_t written = 0;  // nanoseconds of the last write
        uintmax_t size = 0;
        bool operator==(const Stamp&) const = default;
    };
    static std::optional<Stamp> StampOf(const CString& path);

    std::optional<Stamp> m_last;
    bool m_valid = false;
};
