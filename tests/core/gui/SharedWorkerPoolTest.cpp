#include "core/WorkerPool.h"
#include "core/gui/FontSizeFactor.h"
#include "platform/gui/GuiApplication.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <latch>

namespace {

// The program's pool is made before the application draws any text, each
// of its threads then draws text, and the program ends. Under the leak
// checker of the sanitizer build the program fails at exit when what the
// toolkit keeps for those threads is lost.
TEST(SharedWorkerPool, ThreadsThatDrewTextLeaveNothingLostAtExit)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            CWorkerPool& pool = CWorkerPool::Shared();
            EnsureGuiApplication();
            MeasureFontSizeFactor("DejaVu Sans");
            std::latch together(pool.Width());
            pool.Run(pool.Width(), [&](int) {
                together.arrive_and_wait();
                MeasureFontSizeFactor("DejaVu Sans");
            });
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
