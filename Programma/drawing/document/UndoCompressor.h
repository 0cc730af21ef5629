#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

class CUndoMemSlot;

// The one worker thread that compresses the undo slots of a history, the
// newest handed in first. It starts with the first slot and ends with the
// compressor, after the compression under way; what still waits is dropped.
class CUndoCompressor
{
public:
    // What a slot leaving the worker does with a compression under way.
    enum Withdrawal { kWait, kAbandon };

    CUndoCompressor() = default;
    ~CUndoCompressor();
    CUndoCompressor(const CUndoCompressor&) = delete;
    CUndoCompressor& operator=(const CUndoCompressor&) = delete;

    void Enqueue(CUndoMemSlot& slot);
    // Takes the slot out of the queue (true). Otherwise (false) waits for
    // its compression under way, or leaves it to the worker, which then
    // drops the result and never touches the slot again.
    bool Withdraw(CUndoMemSlot& slot, Withdrawal withdrawal);

private:
    void Run();

    std::mutex m_mutex;
    std::condition_variable m_queued;
    std::condition_variable m_finished;
    std::vector<CUndoMemSlot*> m_queue;
    CUndoMemSlot* m_running = nullptr;  // null also once abandoned
    bool m_stopping = false;
    std::thread m_worker;
};
