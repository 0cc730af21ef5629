#pragma once

#include "platform/UniqueFd.h"

#include <csignal>

// Requests to end the program that come as signals (SIGTERM when the desktop
// logs out, SIGHUP, SIGINT) make a descriptor readable instead of ending the
// process on the spot, so that the event loop can take the normal way out.
// A signal the program was started to ignore stays ignored. One object
// listens at a time; the handling before it comes back when it goes.
class CTerminationSignals {
public:
    CTerminationSignals() = default;
    ~CTerminationSignals();
    CTerminationSignals(const CTerminationSignals&) = delete;
    CTerminationSignals& operator=(const CTerminationSignals&) = delete;

    // False when the signals could not be taken over.
    bool Install();
    // Readable while a request waits; -1 when not installed.
    int Descriptor() const { return m_read.get(); }
    // Takes the waiting requests; true when there was one.
    bool Take();
    // Makes a request wait again, as a signal would (one taken too early).
    void Renew();

private:
    void Uninstall();

    CUniqueFd m_read;
    CUniqueFd m_write;
    struct sigaction m_previous[3] {};
};
