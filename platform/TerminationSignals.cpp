/*
 * Turns a signal into a byte in a non-blocking pipe: the handler writes it, the read end becomes
 * readable for the event loop, and Take drains it. Install sets up the pipe before the handlers
 * and Uninstall restores the old handlers before closing it, so that the handler finds an open
 * descriptor.
 */
#include "platform/TerminationSignals.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <iterator>
#include <unistd.h>

namespace {

const int kSignals[] = {SIGTERM, SIGHUP, SIGINT};

// The write end for the handler; a handler may only write.
volatile sig_atomic_t g_writeFd = -1;

void OnTermination(int)
{
    // write may change errno, which the interrupted code may be about to read.
    const int savedErrno = errno;
    const char request = 1;
    [[maybe_unused]] const ssize_t n = ::write(g_writeFd, &request, 1);
    errno = savedErrno;
}

}  // namespace

CTerminationSignals::~CTerminationSignals() { Uninstall(); }

bool CTerminationSignals::Install()
{
    Uninstall();
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    m_read.Reset(ends[0]);
    m_write.Reset(ends[1]);
    g_writeFd = m_write.get();
    struct sigaction action {};
    action.sa_handler = OnTermination;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    // m_previous is indexed like kSignals, so the two must keep the same length.
    for (size_t i = 0; i < std::size(kSignals); ++i) {
        ::sigaction(kSignals[i], nullptr, &m_previous[i]);
        if (m_previous[i].sa_handler != SIG_IGN)
            ::sigaction(kSignals[i], &action, nullptr);
    }
    return true;
}

bool CTerminationSignals::Take()
{
    char requests[64];
    bool taken = false;
    // Empties the pipe, so several signals count as one request.
    while (m_read.valid() && ::read(m_read.get(), requests, sizeof requests) > 0)
        taken = true;
    return taken;
}

void CTerminationSignals::Renew()
{
    if (!m_write.valid())
        return;
    const char request = 1;
    [[maybe_unused]] const ssize_t n = ::write(m_write.get(), &request, 1);
}

void CTerminationSignals::Uninstall()
{
    if (!m_write.valid())
        return;
    for (size_t i = 0; i < std::size(kSignals); ++i)
        ::sigaction(kSignals[i], &m_previous[i], nullptr);
    g_writeFd = -1;
    m_write.Reset();
    m_read.Reset();
}
