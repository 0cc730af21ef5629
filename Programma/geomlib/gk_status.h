#pragma once
// Outcome of an offset or a Boolean operation, so that "nothing is left"
// and "the work could not be done" read differently.

#include <cstdint>

using GK_STATUS = int32_t;

constexpr GK_STATUS GK_STATUS_DONE = 0;         // results were made
constexpr GK_STATUS GK_STATUS_VANISHED = 1;     // nothing is left of the region
constexpr GK_STATUS GK_STATUS_FAILED = 2;       // the work gave up on this input
constexpr GK_STATUS GK_STATUS_CAP_REACHED = 3;  // a depth or work cap was reached
constexpr GK_STATUS GK_STATUS_NON_FINITE = 4;   // the input holds values that are not finite
constexpr GK_STATUS GK_STATUS_NO_MEMORY = 5;    // memory could not be had

// Short English text of a status ("unknown status" for other values).
const char* gk_status_text(GK_STATUS status);
// Whether the status stands for a finished operation (done or vanished).
bool gk_status_succeeded(GK_STATUS status);
// Stores the status where asked (a null out is left alone).
void gk_status_set(GK_STATUS* out, GK_STATUS status);
