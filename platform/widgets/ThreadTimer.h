#pragma once

#include <functional>
#include <memory>

class QTimer;

// A timer without a window: the callback runs from the event loop of the
// thread that started it, every interval until stopped.
class CThreadTimer {
public:
    CThreadTimer();
    ~CThreadTimer();
    CThreadTimer(const CThreadTimer&) = delete;
    CThreadTimer& operator=(const CThreadTimer&) = delete;

    // A running timer is stopped first.
    void Start(int milliseconds, std::function<void()> callback);
    void Stop();
    bool IsRunning() const;

private:
    std::unique_ptr<QTimer> m_timer;
};
