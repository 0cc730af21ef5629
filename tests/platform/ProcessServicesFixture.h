#pragma once

#include "support/TestFolder.h"

#include <gtest/gtest.h>

// A private runtime folder of the test's own, so locks, sockets and shared
// blocks of a running program are never touched.
class ProcessServicesTest : public ::testing::Test {
protected:
    TestFolder runtime;
    ScopedEnv runtimeEnv{"XDG_RUNTIME_DIR", runtime.path()};
};
