/*
 * Checks the history of zoom windows, where index 0 is the newest. Push refuses a window that
 * hardly differs from the newest one and returns how many it added. Pop is given the window now
 * shown, drops it from the head if it is alike, and hands back the next without removing it.
 */
#include "drawing/interact/ZoomHistory.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Written as left, top, right, bottom.
CViewWindow Window(double left, double top, double right, double bottom)
{
    CViewWindow window;
    window.box.left = left;
    window.box.top = top;
    window.box.right = right;
    window.box.bottom = bottom;
    return window;
}

TEST(ZoomHistoryTest, WindowsThatHardlyDifferAreRefused)
{
    struct Case { const char* what; CViewWindow newest; CViewWindow pushed; int added; };
    // The bottom edge moves against a height of 100, so 4.99 is still alike and 5 is not. Two
    // windows without extent count as alike wherever they lie, while one holding a NaN counts as
    // different and is added.
    const Case cases[] = {
        {"0.1 of 100 apart", Window(0, 100, 100, 0.1), Window(0, 100, 100, 0), 0},
        {"10 of 100 apart", Window(0, 100, 100, 10), Window(0, 100, 100, 0), 1},
        {"just below 5 %", Window(0, 100, 100, 4.99), Window(0, 100, 100, 0), 0},
        {"exactly 5 %", Window(0, 100, 100, 5), Window(0, 100, 100, 0), 1},
        {"two degenerate windows", Window(5, 5, 5, 5), Window(90, 90, 90, 90), 0},
        {"not a number", Window(0, 100, 100, 0), Window(0, std::nan(""), 100, 0), 1},
    };
    for (const Case& c : cases) {
        // A fresh history makes c.newest the only window that c.pushed can be compared with.
        CZoomHistory history;
        ASSERT_EQ(history.Push(c.newest), 1) << c.what;
        EXPECT_EQ(history.Push(c.pushed), c.added) << c.what;
        EXPECT_EQ(history.GetCount(), 1 + c.added) << c.what;
    }
}

TEST(ZoomHistoryTest, HoldsTheNewest101)
{
    CZoomHistory history;
    for (int i = 0; i < 150; ++i)
        ASSERT_EQ(history.Push(Window(1000.0 * i, 100, 1000.0 * i + 100, 0)), 1);
    ASSERT_EQ(history.GetCount(), 101);
    // The last push, i = 149, is at index 0, so index 100 holds i = 49 and the first 49 windows
    // are gone.
    EXPECT_DOUBLE_EQ(history.GetAt(0).box.left, 149000);
    EXPECT_DOUBLE_EQ(history.GetAt(100).box.left, 49000);
}

TEST(ZoomHistoryTest, PreviousSkipsWindowsLikeTheCurrentOne)
{
    CZoomHistory history;
    // The sevens show whether a failed Pop leaves its output alone.
    CViewWindow out = Window(7, 7, 7, 7);
    EXPECT_EQ(history.Pop(Window(0, 10, 10, 0), out), 0);
    EXPECT_DOUBLE_EQ(out.box.left, 7);

    history.Push(Window(0, 10, 10, 0));
    history.Push(Window(0, 50, 50, 0));
    // Showing the newest: it is dropped and the one before comes back.
    ASSERT_EQ(history.Pop(Window(0, 50, 50, 0), out), 1);
    EXPECT_DOUBLE_EQ(out.box.right, 10);
    EXPECT_EQ(history.GetCount(), 1);
    // Asked again from elsewhere, the same window stays at the head.
    ASSERT_EQ(history.Pop(Window(0, 500, 500, 0), out), 1);
    EXPECT_EQ(history.GetCount(), 1);
    // From that window itself nothing is left.
    EXPECT_EQ(history.Pop(Window(0, 10, 10, 0), out), 0);
    EXPECT_TRUE(history.IsEmpty());
}

} // namespace
