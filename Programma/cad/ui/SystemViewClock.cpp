/*
 * Calendar seconds come from the system clock, milliseconds from the steady one, which a change of
 * the computer's time does not move.
 */
#include "cad/ui/SystemViewClock.h"

#include <chrono>

int64_t CSystemViewClock::Seconds() const
{
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

int64_t CSystemViewClock::Milliseconds() const
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

const IViewClock& SystemViewClock()
{
    static const CSystemViewClock clock;
    return clock;
}
