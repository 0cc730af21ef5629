/*
 * Shares the parts of one job between the pool's threads and the caller. Run publishes the job
 * under m_lock and wakes the threads; they and the caller then take indices from m_next in Work
 * until none is left. m_lock guards the job's fields and is let go while a part runs, and
 * m_runLock holds back the next job until this one has ended.
 */
#include "core/WorkerPool.h"

#include <algorithm>

namespace {

constexpr int kMostSharedThreads = 7;

}  // namespace

CWorkerPool::CWorkerPool(int threads)
{
    m_threads.reserve(static_cast<size_t>(std::max(threads, 0)));
    for (int i = 0; i < threads; ++i)
        m_threads.emplace_back([this](std::stop_token stop) { Serve(stop); });
}

CWorkerPool::~CWorkerPool()
{
    // Every thread is asked to stop before clear joins the first, so they wind down side by side.
    for (std::jthread& thread : m_threads)
        thread.request_stop();
    m_wake.notify_all();
    m_threads.clear();
}

CWorkerPool& CWorkerPool::Shared()
{
    // Never destroyed: threads ended at exit, after the toolkit's own
    // program-wide objects, could no longer free what the toolkit keeps
    // for each thread that drew text. Idle threads end with the process.
    static CWorkerPool* const pool = new CWorkerPool(
        std::clamp(static_cast<int>(std::thread::hardware_concurrency()) - 1, 0, kMostSharedThreads));
    return *pool;
}

void CWorkerPool::Work(std::unique_lock<std::mutex>& lock)
{
    while (m_part && m_next < m_parts) {
        const int i = m_next++;
        const std::function<void(int)>& part = *m_part;
        ++m_running;
        lock.unlock();
        std::exception_ptr fault;
        try {
            part(i);
        } catch (...) {
            fault = std::current_exception();
        }
        lock.lock();
        if (fault && !m_fault)
            m_fault = fault;
        if (--m_running == 0 && m_next >= m_parts)
            m_done.notify_all();
    }
}

void CWorkerPool::Serve(std::stop_token stop)
{
    std::unique_lock lock(m_lock);
    while (m_wake.wait(lock, stop, [this] { return m_part && m_next < m_parts; }))
        Work(lock);
}

void CWorkerPool::Run(int parts, const std::function<void(int)>& part)
{
    if (parts <= 0)
        return;
    std::lock_guard run(m_runLock);
    std::unique_lock lock(m_lock);
    m_part = &part;
    m_parts = parts;
    m_next = 0;
    m_fault = nullptr;
    if (parts > 1)
        m_wake.notify_all();
    Work(lock);
    // The caller may run out of parts while other threads still run theirs; returning then would
    // leave them using a part function that may be gone.
    m_done.wait(lock, [this] { return m_running == 0 && m_next >= m_parts; });
    m_part = nullptr;
    const std::exception_ptr fault = std::exchange(m_fault, nullptr);
    lock.unlock();
    if (fault)
        std::rethrow_exception(fault);
}
