/*
 * Runs queued slot compressions on one thread, with m_mutex guarding the queue, m_running and
 * m_stopping.
 */
#include "drawing/files/UndoCompressor.h"

#include "drawing/files/UndoMemSlot.h"

#include <algorithm>

CUndoCompressor::~CUndoCompressor()
{
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        // Set under the lock so the worker cannot miss it between testing and waiting.
        m_stopping = true;
    }
    m_queued.notify_one();
    if (m_worker.joinable())
        m_worker.join();
}

void CUndoCompressor::Enqueue(CUndoMemSlot& slot)
{
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        m_queue.push_back(&slot);
        if (!m_worker.joinable())
            m_worker = std::thread([this] { Run(); });
    }
    m_queued.notify_one();
}

bool CUndoCompressor::Withdraw(CUndoMemSlot& slot)
{
    std::unique_lock<std::mutex> guard(m_mutex);
    const auto queued = std::find(m_queue.begin(), m_queue.end(), &slot);
    if (queued != m_queue.end()) {
        m_queue.erase(queued);
        return true;
    }
    // Waiting releases the mutex, which Run needs to clear m_running; for a slot neither queued
    // nor running this returns at once.
    m_finished.wait(guard, [&] { return m_running != &slot; });
    return false;
}

void CUndoCompressor::Run()
{
    std::unique_lock<std::mutex> guard(m_mutex);
    for (;;) {
        m_queued.wait(guard, [this] { return m_stopping || !m_queue.empty(); });
        if (m_stopping)
            return;
        CUndoMemSlot* slot = m_queue.front();
        m_queue.pop_front();
        // Set under the same lock as the pop, so Withdraw finds the slot either queued or running.
        m_running = slot;
        guard.unlock();
        slot->Compress();
        guard.lock();
        m_running = nullptr;
        m_finished.notify_all();
    }
}
