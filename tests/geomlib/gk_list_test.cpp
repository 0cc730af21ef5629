/*
 * Exercises a doubly linked list of untyped pointers, comparing its contents from both ends after
 * changes. The fixture notes how many lists and nodes are alive before it creates its own list,
 * and compares again after deleting it, so a leaked node fails the test in TearDown. Most tests
 * store pointers into a static int array, which makes pointer identity the measure of equality.
 * The ownership tests store heap records instead, and pass the functions that copy and free them.
 */
#include "geomlib/gk_list.h"
#include "geomlib/gk_memory.h"
#include "geomlib/gk_record.h"
#include "geomlib/gk_typedata.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Values the list points at; the list never owns them.
int g_items[8] = {0, 1, 2, 3, 4, 5, 6, 7};

// Repeated calls with the same index give the same address, so a list filled with {1, 2, 1} really
// holds one pointer twice. The index must be 0 to 7.
void* item(int i)
{
    return &g_items[i];
}

std::vector<int> forward(const GK_LIST* list)
{
    std::vector<int> out;
    for (GK_NODE* n = gk_list_first(list); n; n = gk_node_next(n))
        out.push_back(*static_cast<int*>(gk_node_data(n)));
    return out;
}

// Follows the prev links from the tail. A change that repaired next but not prev would pass
// forward() and fail here.
std::vector<int> backward(const GK_LIST* list)
{
    std::vector<int> out;
    for (GK_NODE* n = gk_list_last(list); n; n = gk_node_prev(n))
        out.push_back(*static_cast<int*>(gk_node_data(n)));
    return out;
}

// Checks both directions and the count against the expected order.
void expect_list(const GK_LIST* list, std::vector<int> expected)
{
    EXPECT_EQ(forward(list), expected);
    EXPECT_EQ(list->count, static_cast<int32_t>(expected.size()));
    std::vector<int> reversed(expected.rbegin(), expected.rend());
    EXPECT_EQ(backward(list), reversed);
}

class GkList : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both baselines are read before gk_list_new, so the fixture's own list has to be gone as
        // well when TearDown compares.
        lists_ = gk_list_live_count();
        nodes_ = gk_node_live_count();
        list_ = gk_list_new();
    }
    void TearDown() override
    {
        // Deleting must come before the comparisons, because the fixture's list and its remaining
        // nodes still count as live until then.
        gk_list_delete(list_);
        EXPECT_EQ(gk_list_live_count(), lists_);
        EXPECT_EQ(gk_node_live_count(), nodes_);
    }
    void fill(std::initializer_list<int> values)
    {
        for (int v : values)
            gk_list_append(list_, item(v));
    }

    GK_LIST* list_ = nullptr;

private:
    int32_t lists_ = 0;
    int32_t nodes_ = 0;
};

TEST_F(GkList, EmptyListHasNullEnds)
{
    EXPECT_EQ(gk_list_first(list_), nullptr);
    EXPECT_EQ(gk_list_last(list_), nullptr);
    EXPECT_EQ(gk_list_first_data(list_), nullptr);
    EXPECT_EQ(gk_list_remove_first(list_), nullptr);
    EXPECT_EQ(gk_list_remove_last(list_), nullptr);
    // Removing a null node from an empty list must leave the ends null and the count at 0.
    gk_list_remove(list_, nullptr);
    expect_list(list_, {});
}

TEST_F(GkList, InsertKeepsBothEndsRight)
{
    gk_list_insert_after(list_, nullptr, item(2));        // into an empty list
    // The list holds one node here, which is both first and last, so inserting after it has to
    // move the last pointer too.
    GK_NODE* last = gk_list_insert_after(list_, list_->first, item(4));
    EXPECT_EQ(list_->last, last);
    // Goes between 2 and 4 and gives 2, 3, 4, with neither end changing.
    gk_list_insert_before(list_, last, item(3));
    gk_list_insert_before(list_, list_->first, item(1));  // new first
    gk_list_insert_before(list_, nullptr, item(5));       // appends
    gk_list_push(list_, item(0), true);
    gk_list_push(list_, item(6), false);
    expect_list(list_, {0, 1, 2, 3, 4, 5, 6});
    EXPECT_EQ(gk_list_first_data(list_), item(0));
    EXPECT_EQ(gk_list_last_data(list_), item(6));
    EXPECT_EQ(gk_node_next_data(list_->first), item(1));
}

TEST_F(GkList, RemoveFromEveryPosition)
{
    fill({0, 1, 2, 3, 4});
    // Two steps from the head reach the node holding 2, which has neighbours on both sides.
    gk_list_remove(list_, list_->first->next->next);  // middle
    expect_list(list_, {0, 1, 3, 4});
    gk_list_remove(list_, list_->first);
    expect_list(list_, {1, 3, 4});
    gk_list_remove(list_, list_->last);
    expect_list(list_, {1, 3});
    // From {1, 3}, taking the tail leaves one node that is both ends, and taking the head then
    // empties the list. Both calls hand back the stored data pointer, not the node.
    EXPECT_EQ(gk_list_remove_last(list_), item(3));
    EXPECT_EQ(gk_list_remove_first(list_), item(1));
    expect_list(list_, {});
}

TEST_F(GkList, RemoveDataFindsTheFirstHolder)
{
    fill({1, 2, 1});
    EXPECT_FALSE(gk_list_remove_data(list_, item(7)));
    expect_list(list_, {1, 2, 1});
    // Both outer nodes hold the same pointer. The one nearer the head goes, leaving {2, 1} rather
    // than {1, 2}.
    EXPECT_TRUE(gk_list_remove_data(list_, item(1)));
    expect_list(list_, {2, 1});
    EXPECT_EQ(gk_list_find(list_, item(2)), list_->first);
    EXPECT_EQ(gk_list_find(list_, item(5)), nullptr);
}

TEST_F(GkList, MoveToFront)
{
    fill({0, 1, 2, 3});
    gk_list_move_to_front(list_, list_->last);
    expect_list(list_, {3, 0, 1, 2});
    // The third node of {3, 0, 1, 2} holds 1. Lifting it out must join 0 and 2 before it becomes
    // the head.
    gk_list_move_to_front(list_, list_->first->next->next);
    expect_list(list_, {1, 3, 0, 2});
    gk_list_move_to_front(list_, list_->first);
    gk_list_move_to_front(list_, nullptr);
    expect_list(list_, {1, 3, 0, 2});
}

TEST_F(GkList, ConcatMovesAllNodesAndLeavesTheOtherEmpty)
{
    GK_LIST* b = gk_list_new();
    gk_list_append(b, item(1));
    gk_list_append(b, item(2));
    GK_NODE* b_first = b->first;
    EXPECT_EQ(gk_list_concat(list_, b), list_);
    // The same node address shows that nodes are relinked rather than copied.
    EXPECT_EQ(list_->first, b_first);
    expect_list(list_, {1, 2});
    expect_list(b, {});

    // The drained list must accept new nodes, so its ends and count have to be reset by the
    // concat.
    gk_list_append(b, item(3));
    gk_list_concat(list_, b);
    expect_list(list_, {1, 2, 3});
    gk_list_concat(list_, b);         // empty b
    gk_list_concat(list_, nullptr);
    gk_list_concat(list_, list_);     // itself: unchanged, no ring
    expect_list(list_, {1, 2, 3});
    // Concat takes the nodes but leaves b itself alive. Without this call the live list count
    // would be one too high in TearDown.
    gk_list_delete(b);
}

TEST_F(GkList, ReverseRelinksBothDirections)
{
    fill({0, 1, 2});
    gk_list_reverse(list_);
    expect_list(list_, {2, 1, 0});
    EXPECT_EQ(gk_list_reverse(nullptr), nullptr);
}

int g_calls = 0;

// True means the pair is already in order. Equal values count as ordered, so duplicates give the
// sort no reason to exchange them.
bool ascending(const void* a, const void* b)
{
    ++g_calls;
    return *static_cast<const int*>(a) <= *static_cast<const int*>(b);
}

TEST_F(GkList, SortedListTakesOnePass)
{
    fill({0, 1, 2, 3});
    // The counter is shared by the sorting tests and keeps its value between them, so it is reset
    // before each counted sort.
    g_calls = 0;
    gk_list_sort(list_, ascending);
    // Four values form three neighbouring pairs, so three calls mean one pass that found nothing
    // to exchange.
    EXPECT_EQ(g_calls, 3);
    expect_list(list_, {0, 1, 2, 3});
}

TEST_F(GkList, SingleNodeIsNeverCompared)
{
    fill({5});
    g_calls = 0;
    gk_list_sort(list_, ascending);
    EXPECT_EQ(g_calls, 0);
}

TEST_F(GkList, SortMovesDataAndKeepsNodes)
{
    fill({3, 1, 4, 1, 0});
    GK_NODE* first = list_->first;
    gk_list_sort(list_, ascending);
    expect_list(list_, {0, 1, 1, 3, 4});
    // The head node is the same object, though its data changed from 3 to 0. Code holding a node
    // across a sort will therefore see other data in it.
    EXPECT_EQ(list_->first, first);
}

TEST_F(GkList, ForEachVisitsInOrder)
{
    fill({2, 0, 1});
    // The visitor has no context argument and a lambda with captures does not convert to a plain
    // function pointer, so the results go to a static. It is cleared because it outlives one run
    // of the test.
    static std::vector<int> seen;
    seen.clear();
    gk_list_for_each(list_, [](void* d) { seen.push_back(*static_cast<int*>(d)); });
    EXPECT_EQ(seen, (std::vector<int>{2, 0, 1}));
    gk_list_for_each(list_, static_cast<GK_VISIT_FN>(nullptr));
}

TEST_F(GkList, ClearFreesNodesButNotData)
{
    fill({0, 1, 2});
    gk_list_clear(list_);
    expect_list(list_, {});
    EXPECT_EQ(g_items[2], 2);
}

TEST(GkListOwnership, FreeWithTheRecordsFreeFunction)
{
    const int32_t records = gk_curve_live_count();
    const int32_t lists = gk_list_live_count();
    GK_LIST* list = gk_list_new();
    for (int i = 0; i < 3; ++i) {
        GK_CURVE* rec = gk_curve_new();
        const GK_POINT a{0, 0};
        const GK_POINT b{1, double(i)};
        rec->data = gk_line_data_new(&a, &b);
        gk_list_append(list, rec);
    }
    GK_LIST* copy = gk_list_copy(list, gk_curve_copy, gk_curve_free);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->count, 3);
    EXPECT_NE(copy->first->data, list->first->data);
    // Three originals plus three copies: the records themselves are duplicated, not just the
    // nodes.
    EXPECT_EQ(gk_curve_live_count(), records + 6);
    gk_list_free(list, gk_curve_free);
    gk_list_free(copy, gk_curve_free);
    gk_list_free(nullptr, gk_curve_free);
    EXPECT_EQ(gk_curve_live_count(), records);
    EXPECT_EQ(gk_list_live_count(), lists);
    EXPECT_EQ(gk_list_delete(nullptr), 0);
}

TEST(GkListOwnership, FailedElementCopyFailsTheListCopyAndReleasesTheRest)
{
    const int32_t records = gk_curve_live_count();
    GK_LIST* list = gk_list_new();
    const GK_POINT a{0, 0};
    GK_CURVE* good = gk_curve_new();
    good->data = gk_line_data_new(&a, &a);
    GK_CURVE* bad = gk_curve_new();
    bad->tag = GK_TAG_PLINE;
    bad->data = gk_mem_alloc(sizeof(GK_PLINE));
    *static_cast<GK_PLINE*>(bad->data) = GK_PLINE{nullptr, 5, 0, nullptr};  // count past capacity
    // The sound record goes first, so one element has been copied by the time the second fails.
    // That finished copy is what the list copy has to release.
    gk_list_append(list, good);
    gk_list_append(list, bad);
    EXPECT_EQ(gk_list_copy(list, gk_curve_copy, gk_curve_free), nullptr);
    // Just the two originals remain.
    EXPECT_EQ(gk_curve_live_count(), records + 2);
    // A count of 0 agrees again with the null array and zero capacity, so the record is consistent
    // before it is freed.
    static_cast<GK_PLINE*>(bad->data)->count = 0;
    gk_list_free(list, gk_curve_free);
    EXPECT_EQ(gk_curve_live_count(), records);
    EXPECT_EQ(gk_list_copy(static_cast<GK_LIST*>(nullptr), gk_curve_copy), nullptr);
}

}  // namespace
