#pragma once

#include "platform/CString.h"

#include <atomic>
#include <ctime>
#include <functional>
#include <thread>

// The crash-recovery backup worker of one drawing: at most one runs at a
// time, and the drawing waits for it before it is destroyed or its contents
// are replaced.
class CDrawingBackup
{
public:
    CDrawingBackup();
    ~CDrawingBackup();
    CDrawingBackup(const CDrawingBackup&) = delete;
    CDrawingBackup& operator=(const CDrawingBackup&) = delete;

    bool IsRunning() const { return m_running.load(); }
    // When the last backup was attempted (or the drawing made).
    time_t GetLastTime() const { return m_lastTime.load(); }
    void SetLastTime(time_t time) { m_lastTime = time; }
    // Runs the job on a worker thread; false, nothing started, while one runs.
    // The attempt time is set when the job ends.
    bool Start(std::function<void()> job);
    void Wait();

    // The backup of a drawing file: the file name's extension replaced (or
    // added when it has none).
    static CString MakeBackupPath(const CString& fileName, const char* extension);

private:
    std::thread m_worker;
    std::atomic<bool> m_running{false};
    std::atomic<time_t> m_lastTime;
};
