#pragma once

#include "platform/SharedMemory.h"
#include "platform/widgets/ThreadTimer.h"

#include <memory>
#include <vector>

// Shared blocks handed to another program, kept for five seconds after the
// last hand-over so that the receiver can still open them; the next
// hand-over or the program's end lets them go at once.
class CKeptHandles {
public:
    static constexpr int kKeepMs = 5000;

    // Keeps the block and starts the five seconds again.
    void Keep(std::unique_ptr<CSharedMemory> block);
    // Lets every kept block go, oldest first, and stops the timer.
    void CloseAll();
    int Count() const { return int(m_blocks.size()); }
    bool IsTimerRunning() const { return m_timer.IsRunning(); }

private:
    std::vector<std::unique_ptr<CSharedMemory>> m_blocks;
    CThreadTimer m_timer;
};
