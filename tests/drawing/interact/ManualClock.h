#pragma once

#include "drawing/interact/ViewInput.h"

// A clock the tests move by hand.
struct ManualClock : IViewClock
{
    int64_t seconds = 1000;
    int64_t milliseconds = 100000;
    int64_t Seconds() const override { return seconds; }
    int64_t Milliseconds() const override { return milliseconds; }
};
