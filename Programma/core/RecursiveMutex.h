#pragma once

#include <atomic>
#include <mutex>
#include <thread>

// A mutex its owner may lock again, where locking it again costs no lock
// operation: a thread that holds a drawing for a whole import then pays for
// one lock, not for one in every call it makes inside. Used as
// std::recursive_mutex is (lock_guard, unique_lock).
class CRecursiveMutex
{
public:
    CRecursiveMutex() = default;
    CRecursiveMutex(const CRecursiveMutex&) = delete;
    CRecursiveMutex& operator=(const CRecursiveMutex&) = delete;

    void lock()
    {
        if (Reenter())
            return;
        m_mutex.lock();
        Own();
    }

    bool try_lock()
    {
        if (Reenter())
            return true;
        if (!m_mutex.try_lock())
            return false;
        Own();
        return true;
    }

    void unlock()
    {
        if (--m_depth > 0)
            return;
        m_owner.store(std::thread::id(), std::memory_order_relaxed);
        m_mutex.unlock();
    }

private:
    // Only the owner ever finds its own id here, so no ordering is needed.
    bool Reenter()
    {
        if (m_owner.load(std::memory_order_relaxed) != std::this_thread::get_id())
            return false;
        ++m_depth;
        return true;
    }

    void Own()
    {
        m_owner.store(std::this_thread::get_id(), std::memory_order_relaxed);
        m_depth = 1;
    }

    std::mutex m_mutex;
    std::atomic<std::thread::id> m_owner{};
    unsigned m_depth = 0;  // changed only by the owner
};
