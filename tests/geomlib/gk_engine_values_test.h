#pragma once
// A test fixture under the engine's tolerance values (factor 10, unit
// scale 1e-6) that fails a test leaving edges alive.

#include "geomlib/gk_contour.h"
#include "geomlib/gk_tolerance.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace gk_test {

class EngineValuesTest : public ::testing::Test {
protected:
    EngineValuesTest() : scope_(10.0, 1e-6) {}

    void TearDown() override { EXPECT_EQ(edges_, gk_edge_live_count()) << "edges leaked"; }

private:
    GkToleranceScope scope_;
    int32_t edges_ = gk_edge_live_count();
};

}  // namespace gk_test
