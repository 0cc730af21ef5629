/*
 * Compresses undo slots on one background thread that starts with the first slot queued. Enqueue
 * appends a pointer and wakes Run, which takes from the back, builds the archive and hands it to
 * the slot; Withdraw pulls a slot out before or during that. One mutex guards the queue, m_running
 * and m_stopping, and Run releases it while an archive is built, so Enqueue is not held up by a
 * long compression.
 */
#include "drawing/document/UndoCompressor.h"

#include "drawing/document/UndoMemSlot.h"

#include <algorithm>

CUndoCompressor::~CUndoCompressor()
{
    {
        std::lock_guard<std::mutex> guard(m_mutex);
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

bool CUndoCompressor::Withdraw(CUndoMemSlot& slot, Withdrawal withdrawal)
{
    std::unique_lock<std::mutex> guard(m_mutex);
    const auto queued = std::find(m_queue.begin(), m_queue.end(), &slot);
    if (queued != m_queue.end()) {
        m_queue.erase(queued);
        return true;
    }
    // Clearing m_running ends the wait below at once and makes Run discard the archive.
    if (withdrawal == kAbandon && m_running == &slot)
        m_running = nullptr;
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
        // Newest first: the oldest slots are the next to be trimmed off the
        // history, and one dropped from the queue was compressed for nothing.
        CUndoMemSlot* slot = m_queue.back();
        m_queue.pop_back();
        m_running = slot;
        // Shared: the plain contents outlive a slot that goes meanwhile.
        const std::shared_ptr<const CMioMemFile> plain = slot->GetPlainForWorker();
        guard.unlock();
        std::vector<uint8_t> archive = CUndoMemSlot::MakeArchive(*plain);
        guard.lock();
        // An abandoned slot may be gone by now, so its pointer is compared before anything in it
        // is touched.
        if (m_running == slot)
            slot->TakeArchive(std::move(archive));
        m_running = nullptr;
        m_finished.notify_all();
    }
}
