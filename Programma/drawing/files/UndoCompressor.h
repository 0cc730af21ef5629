#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

class CUndoMemSlot;

// The one worker thread that compresses the undo slots of a history, in the
// order they were handed in. It starts with the first slot. A slot
// withdraws before it is read, changed or destroyed: a waiting slot leaves
// the queue, one being compressed is waited for. The worker ends with the
// compressor, after the compression under way; what still waits is dropped.
class CUndoCompressor
{
public:
    CUndoCompressor() = default;
    ~CUndoCompressor();
    CUndoCompressor(const CUndoCompressor&) = delete;
    CUndoCompressor& operator=(const CUndoCompressor&) = delete;

    void Enqueue(CUndoMemSlot& slot);
    // Takes the slot out of the queue (true), or waits while it is being
    // compressed (false).
    bool Withdraw(CUndoMemSlot& slot);

private:
    void Run();

    std::mutex m_mutex;
    std::condition_variable m_queued;
    std::condition_variable m_finished;
    std::deque<CUndoMemSlot*> m_queue;
    CUndoMemSlot* m_running = nullptr;
    bool m_stopping = false;
    std::thread m_worker;
};
