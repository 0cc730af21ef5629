#pragma once
// Offsets that try again at other unit scales when an attempt fails: the
// retry ladder of the drawing engine, run here so that the library's values
// are set and given back in one place. Every attempt runs at tolerance
// factor 10 and the next unit scale of the ladder; the first attempt that
// finishes (done or vanished) and that the caller's check accepts is kept.
// Each attempt offsets a copy of the input, which itself stays as it was;
// the caller's values are in force again when the call returns.

#include "geomlib/gk_status.h"
#include "geomlib/gk_types.h"

struct GK_CONTOUR;
struct GK_CONTOUR_SET;
struct GK_OFFSET_OPTIONS;

// Unit scales tried in turn when the caller names none.
constexpr double GK_OFFSET_LADDER[] = {1e-6, 1e-7, 1e-8, 1e-9, 1e-5, 1e-4};
constexpr int32_t GK_OFFSET_LADDER_STEPS = 6;

// The caller's own check of an attempt that finished: its results (a list
// of contours or of contour sets, possibly empty) and its status.
using GK_OFFSET_CHECK = bool (*)(const GK_LIST* results, GK_STATUS status, void* context);

struct GK_OFFSET_RETRY {
    const double* scales;   // null: GK_OFFSET_LADDER
    int32_t steps;          // number of scales
    GK_OFFSET_CHECK check;  // null accepts every finished attempt
    void* context;          // handed to the check
};

struct GK_OFFSET_REPORT {
    GK_STATUS status;         // the kept attempt's; the last attempt's when none was kept
    GK_STATUS first_failure;  // why the first attempt was not kept (done when it was)
    double unit_scale;        // the kept attempt's unit scale; 0 when none was kept
    int32_t attempts;
};

// The kept attempt's results (a new list of contours, or of sets; the
// caller frees it), null when no attempt was kept. Retry and report may be
// null.
GK_LIST* gk_contour_offset_robust(GK_CONTOUR* contour, double x, const GK_OFFSET_OPTIONS* options,
                                  const GK_OFFSET_RETRY* retry, GK_OFFSET_REPORT* report);
GK_LIST* gk_contour_set_offset_robust(GK_CONTOUR_SET* set, double x,
                                      const GK_OFFSET_OPTIONS* options,
                                      const GK_OFFSET_RETRY* retry, GK_OFFSET_REPORT* report);
