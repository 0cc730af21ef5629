#pragma once

#include "drawing/interact/ViewInput.h"

// The clock a window's view reads: calendar seconds and a monotonic
// millisecond tick.
class CSystemViewClock : public IViewClock {
public:
    int64_t Seconds() const override;
    int64_t Milliseconds() const override;
};

// The one clock of the program's views.
const IViewClock& SystemViewClock();
