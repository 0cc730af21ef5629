/*
 * Runs a callback at a fixed interval through an owned QTimer, passing each call through
 * RunHandler.
 */
#include "platform/widgets/ThreadTimer.h"

#include "platform/widgets/HandlerGuard.h"

#include <QTimer>

CThreadTimer::CThreadTimer() : m_timer(std::make_unique<QTimer>()) {}

CThreadTimer::~CThreadTimer() = default;

void CThreadTimer::Start(int milliseconds, std::function<void()> callback)
{
    Stop();
    // Drops the callback of an earlier Start; otherwise every restart would add one more, and a
    // single tick would run them all.
    QObject::disconnect(m_timer.get(), &QTimer::timeout, nullptr, nullptr);
    QObject::connect(m_timer.get(), &QTimer::timeout, m_timer.get(),
                     [callback = std::move(callback)] { RunHandler("CThreadTimer::OnTimer", callback, false); });
    m_timer->start(milliseconds);
}

void CThreadTimer::Stop() { m_timer->stop(); }

bool CThreadTimer::IsRunning() const { return m_timer->isActive(); }
