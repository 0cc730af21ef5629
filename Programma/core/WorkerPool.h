#pragma once

#include <condition_variable>
#include <exception>
#include <functional>
#include <utility>
#include <mutex>
#include <thread>
#include <vector>

// A fixed set of threads made once, which share out the parts of one job at
// a time with the caller: Run returns when every part is done. Parts must
// not touch the same state unguarded.
class CWorkerPool
{
public:
    // Threads besides the caller's; 0 runs every part on the caller.
    explicit CWorkerPool(int threads);
    ~CWorkerPool();
    CWorkerPool(const CWorkerPool&) = delete;
    CWorkerPool& operator=(const CWorkerPool&) = delete;

    // The threads a job may use, the caller's included.
    int Width() const { return static_cast<int>(m_threads.size()) + 1; }

    // Calls part(i) once for each i in 0 .. parts - 1, spread over the
    // threads; the first exception a part throws is thrown here once all
    // are done. Jobs from several callers run one after the other; a part
    // must not run a job on the same pool.
    void Run(int parts, const std::function<void(int)>& part);

    // The program's pool: one thread for each core beyond the caller's,
    // at most 7.
    static CWorkerPool& Shared();

private:
    void Serve(std::stop_token stop);
    // Takes and runs parts of the job until none is left.
    void Work(std::unique_lock<std::mutex>& lock);

    std::mutex m_runLock;
    std::mutex m_lock;
    std::condition_variable_any m_wake;
    std::condition_variable m_done;
    const std::function<void(int)>* m_part = nullptr;
    int m_parts = 0;
    int m_next = 0;
    int m_running = 0;
    std::exception_ptr m_fault;
    std::vector<std::jthread> m_threads;
};
