// Point slots: distinct, stable, reused once given back, and a reserved run
// taken from one block.

#include "core/PointSlots.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

namespace {

// The i-th take stores the point (i, -i), so the content of a slot tells which take filled it. The
// pointers come back in the order they were taken, and the checks on reserved runs rely on that
// order.
std::vector<CPoint2D*> TakeMany(CPointSlots& slots, int count)
{
    std::vector<CPoint2D*> taken;
    for (int i = 0; i < count; ++i)
        taken.push_back(slots.Take(CPoint2D(i, -i)));
    return taken;
}

} // namespace

TEST(PointSlots, SlotsAreDistinctAndKeepTheirPointsAcrossGrowth)
{
    CPointSlots slots;
    const std::vector<CPoint2D*> taken = TakeMany(slots, 1000);
    // A set drops duplicates, so equal sizes mean that no slot was handed out twice.
    EXPECT_EQ(std::set<CPoint2D*>(taken.begin(), taken.end()).size(), taken.size());
    // Reading starts only after all 1000 takes, so growth that moved or overwrote an earlier point
    // would show here.
    for (int i = 0; i < 1000; ++i) {
        EXPECT_EQ(taken[i]->x, i);
        EXPECT_EQ(taken[i]->y, -i);
    }
}

TEST(PointSlots, AGivenSlotIsTakenNextWithTheWholeNewRecord)
{
    CPointSlots slots;
    // The old record gets tag 5 and id 9, where a fresh two-argument point has 0 in both. A slot
    // refilled with the coordinates alone would still show them.
    CPoint2D old(1, 2, 7);
    old.tag = 5;
    old.id = 9;
    CPoint2D* slot = slots.Take(old);
    slots.Give(slot);
    CPoint2D* again = slots.Take(CPoint2D(3, 4));
    EXPECT_EQ(again, slot);
    EXPECT_EQ(again->x, 3);
    EXPECT_EQ(again->kind, 1);
    EXPECT_EQ(again->tag, 0);
    EXPECT_EQ(again->id, 0);
}

TEST(PointSlots, AReservedRunIsOneBlockWhetherOrNotRoomWasLeft)
{
    struct Case {
        const char* name;
        int before;   // taken before the reserve
        int given;    // of those, given back
        int run;
    };
    const Case cases[] = {
        {"empty", 0, 0, 300},
        {"enough room already", 1, 0, 10},
        {"too little room left", 1, 0, 300},
        {"given-back slots count as room", 40, 10, 300},
    };
    for (const Case& c : cases) {
        CPointSlots slots;
        std::vector<CPoint2D*> before = TakeMany(slots, c.before);
        for (int i = 0; i < c.given; ++i)
            slots.Give(before[i]);
        slots.Reserve(c.run);
        const std::vector<CPoint2D*> run = TakeMany(slots, c.run);
        // Given-back slots may return in any order, hence a set. With 40 taken, 10 given back and
        // a run of 300, run[0] to run[9] are reused slots and run[10] starts the consecutive part,
        // so neighbours are compared from run[11] on.
        const std::set<CPoint2D*> reused(before.begin(), before.begin() + c.given);
        // Past the given-back slots the run is consecutive.
        for (int i = c.given + 1; i < c.run; ++i)
            EXPECT_EQ(run[i], run[i - 1] + 1) << c.name << " at " << i;
        for (int i = 0; i < c.given; ++i)
            EXPECT_EQ(reused.count(run[i]), 1u) << c.name;
    }
}

TEST(PointSlots, MovingKeepsTheSlotsAndLeavesAnEmptyStore)
{
    CPointSlots slots;
    CPoint2D* kept = slots.Take(CPoint2D(5, 6));
    CPointSlots moved(std::move(slots));
    EXPECT_EQ(kept->x, 5);
    // The moved-from store must still work, and it must not hand out the slot that now belongs to
    // the other store.
    CPoint2D* fresh = slots.Take(CPoint2D(7, 8));
    EXPECT_NE(fresh, kept);
    EXPECT_EQ(fresh->x, 7);

    CPointSlots assigned;
    assigned.Take(CPoint2D(1, 1));
    // The target already holds a point of its own; the slot moved in must survive and still count
    // as taken.
    assigned = std::move(moved);
    EXPECT_EQ(kept->y, 6);
    EXPECT_NE(assigned.Take(CPoint2D(9, 9)), kept);
}
