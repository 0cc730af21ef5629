#pragma once

#include <atomic>
#include <cstdint>

// Runs a fill once until reset, also when several threads ask at once: one
// runs it, the others wait until it is done. A fill that throws leaves the
// flag as it was, so the next caller tries again. Asking when it is done
// costs one acquire load. Reset changes the owner: it runs on one thread with
// no reader beside it, as edits never run beside drawing.
class COnceFlag
{
public:
    bool IsDone() const { return m_state.load(std::memory_order_acquire) == kDone; }

    template <typename Fill>
    void Run(Fill&& fill) const
    {
        while (!IsDone()) {
            uint8_t expected = kNotRun;
            if (m_state.compare_exchange_strong(expected, kRunning, std::memory_order_acquire)) {
                Finish(fill);
                return;
            }
            if (expected == kRunning)
                m_state.wait(kRunning, std::memory_order_acquire);
        }
    }

    void Reset() { m_state.store(kNotRun, std::memory_order_relaxed); }

private:
    enum : uint8_t { kNotRun, kRunning, kDone };

    template <typename Fill>
    void Finish(Fill& fill) const
    {
        try {
            fill();
        } catch (...) {
            m_state.store(kNotRun, std::memory_order_release);
            m_state.notify_all();
            throw;
        }
        m_state.store(kDone, std::memory_order_release);
        m_state.notify_all();
    }

    mutable std::atomic<uint8_t> m_state{kNotRun};
};
