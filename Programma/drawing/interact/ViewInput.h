#pragma once

#include <cstdint>

// What the picking and snapping code needs of the world outside: the time
// and the modifier keys. The views fill these from their own clock and key
// state; tests set them. Nothing in the drawing engine reads a clock or a
// key itself.
class IViewClock {
public:
    virtual ~IViewClock() = default;
    // Calendar time in whole seconds: snap candidates lapse by it.
    virtual int64_t Seconds() const = 0;
    // A millisecond tick count: the hover time before an acquisition.
    virtual int64_t Milliseconds() const = 0;
};

class IKeyState {
public:
    virtual ~IKeyState() = default;
    virtual bool IsShiftDown() const = 0;
    virtual bool IsControlDown() const = 0;
};
