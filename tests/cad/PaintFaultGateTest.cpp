/*
 * Checks that a reported fault silences the gate for 60 seconds.
 */
#include "cad/PaintFaultGate.h"

#include <gtest/gtest.h>

TEST(PaintFaultGateTest, AFaultIsReportedAtMostOnceAMinute)
{
    CPaintFaultGate gate;
    EXPECT_TRUE(gate.ShouldReport(1000));
    // The last second tried is 1056, four short of the minute.
    for (int64_t second = 1000; second < 1060; second += 7)
        EXPECT_FALSE(gate.ShouldReport(second)) << second;
    EXPECT_TRUE(gate.ShouldReport(1060));
    EXPECT_FALSE(gate.ShouldReport(1061));
}
