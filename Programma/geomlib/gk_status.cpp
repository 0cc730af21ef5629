/*
 * Maps operation status codes to fixed text, tells finished from unfinished outcomes and stores a
 * status through an optional pointer.
 */
#include "geomlib/gk_status.h"

const char* gk_status_text(GK_STATUS status)
{
    switch (status) {
    case GK_STATUS_DONE:
        return "done";
    case GK_STATUS_VANISHED:
        return "the region vanished";
    case GK_STATUS_FAILED:
        return "the operation failed";
    case GK_STATUS_CAP_REACHED:
        return "a depth or work cap was reached";
    case GK_STATUS_NON_FINITE:
        return "the input is not finite";
    case GK_STATUS_NO_MEMORY:
        return "out of memory";
    // GK_STATUS is a plain int32_t, so a value outside the named constants can arrive here.
    default:
        return "unknown status";
    }
}

bool gk_status_succeeded(GK_STATUS status)
{
    return status == GK_STATUS_DONE || status == GK_STATUS_VANISHED;
}

void gk_status_set(GK_STATUS* out, GK_STATUS status)
{
    if (out)
        *out = status;
}
