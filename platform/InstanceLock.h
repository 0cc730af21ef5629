#pragma once

#include "platform/UniqueFd.h"

#include <string>

// Keeps one running instance of a program per user: an exclusive flock on
// <private runtime folder>/<name>.lock. The lock goes with the object, or with
// the process however it ends, so a crashed instance never blocks the next.
class CInstanceLock {
public:
    enum class Result {
        acquired,
        heldByOther,   // another instance runs
        unavailable,   // no lock file could be made; the caller decides
    };

    CInstanceLock() = default;
    CInstanceLock(const CInstanceLock&) = delete;
    CInstanceLock& operator=(const CInstanceLock&) = delete;

    Result Acquire(const std::string& name);
    void Release() { m_fd.Reset(); }
    bool IsHeld() const { return m_fd.valid(); }
    // The lock file's descriptor (-1 when not held), for closing from a fault handler.
    int Descriptor() const { return m_fd.get(); }

private:
    CUniqueFd m_fd;
};
