#pragma once
// Runs an operation of the curve library with each of its allocations
// failing in turn, from the first until the armed failure no longer fires.
// Each run either reports a failure or gives a result the caller judges;
// once its result is freed, no record the run made is left alive.

#include "geomlib/gk_contour_test_util.h"

#include "support/AllocationFailure.h"

#include <gtest/gtest.h>

// What one run gave: its result list, sets or contours (none when nothing
// was made), and whether it reported a failure.
template <typename Results = gk_test::SetList>
struct SweepRun {
    Results results;
    bool failed = false;
};

// The number of runs that reported a failure.
template <typename Run, typename Judge>
int sweep_allocations(const Run& run, const Judge& judge)
{
    int failed = 0;
    bool fired = true;
    for (long n = 1; fired; ++n) {
        SCOPED_TRACE(testing::Message() << "allocation " << n);
        const gk_test::LiveCounts before;
        decltype(run()) outcome;
        {
            AllocationFailure failure(n);
            outcome = run();
            fired = AllocationFailure::Fired();
        }
        if (outcome.failed)
            ++failed;
        else
            judge(outcome.results.get());
        outcome.results.reset();
        const gk_test::LiveCounts after;
        EXPECT_EQ(after.curves, before.curves);
        EXPECT_EQ(after.edges, before.edges);
        EXPECT_EQ(after.lists, before.lists);
        EXPECT_EQ(after.nodes, before.nodes);
    }
    return failed;
}
