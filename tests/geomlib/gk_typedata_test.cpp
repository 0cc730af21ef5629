/*
 * These tests cover block allocation, a small cache of reusable cells, the geometry records built
 * on that memory, and routines over arrays of doubles. Records are created, copied and then freed
 * separately, so a copy that shared memory with its source would be released twice. Counts and
 * null pointers carry meaning throughout: a side table count of -1 differs from 0, and a cache
 * without cells has no slot array.
 */
#include "geomlib/gk_list.h"
#include "geomlib/gk_memory.h"
#include "geomlib/gk_pline.h"
#include "geomlib/gk_typedata.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

TEST(GkMem, ZeroSizeGivesAUsableBlock)
{
    void* p = gk_mem_alloc(0);
    ASSERT_NE(p, nullptr);
    // Writing 32 bytes holds the allocator to a minimum block size even for a request of zero.
    std::memset(p, 0xab, 32);
    gk_mem_free(p);
    gk_mem_free(nullptr);
}

// Global because the callback receives only the cell and has no other way to report. A test must
// reset it before counting.
int g_cleaned = 0;

void count_cleanup(void*)
{
    ++g_cleaned;
}

// Two slots serve three cells. The live count goes 3, 2, 3, 2, 1, 0 as cells are given and taken,
// and the null give does not change it. The slot array appears with the first takes and goes away
// with the last live cell.
TEST(GkCache, ParksCellsAndTearsDownWithTheLastOne)
{
    void** slots = nullptr;
    int32_t live = 0;
    g_cleaned = 0;
    void* a = gk_cache_take(&slots, 2, &live, 16);
    void* b = gk_cache_take(&slots, 2, &live, 16);
    void* c = gk_cache_take(&slots, 2, &live, 16);
    ASSERT_NE(slots, nullptr);
    EXPECT_EQ(live, 3);

    EXPECT_EQ(gk_cache_give(a, &slots, 2, &live, count_cleanup), 0);  // parked in slot 0
    EXPECT_EQ(g_cleaned, 1);
    EXPECT_EQ(gk_cache_take(&slots, 2, &live, 16), a);                 // handed out again
    EXPECT_EQ(gk_cache_give(a, &slots, 2, &live, count_cleanup), 0);
    // Slot 0 holds a again, so b goes to slot 1; the result is the index of the slot used.
    EXPECT_EQ(gk_cache_give(b, &slots, 2, &live, count_cleanup), 1);
    EXPECT_EQ(gk_cache_give(nullptr, &slots, 2, &live, count_cleanup), 0);
    EXPECT_EQ(live, 1);
    gk_cache_give(c, &slots, 2, &live, count_cleanup);                 // last one
    EXPECT_EQ(live, 0);
    EXPECT_EQ(slots, nullptr);
    // One cleanup for each of the four gives of a real cell: a twice, b and c. The null give adds
    // none.
    EXPECT_EQ(g_cleaned, 4);
}

TEST(GkCache, NoSlotsMeansPlainAllocation)
{
    void** slots = nullptr;
    int32_t live = 0;
    void* a = gk_cache_take(&slots, 0, &live, 8);
    void* b = gk_cache_take(&slots, 0, &live, 8);
    EXPECT_EQ(slots, nullptr);
    // With no slots nothing can be parked, which -1 reports, and a null cleanup callback is
    // accepted.
    EXPECT_EQ(gk_cache_give(a, &slots, 0, &live, nullptr), -1);
    EXPECT_EQ(gk_cache_give(b, &slots, 0, &live, nullptr), -1);
    EXPECT_EQ(live, 0);
    EXPECT_EQ(gk_cache_slots_new(0), nullptr);
    EXPECT_EQ(gk_cache_slots_new(-3), nullptr);
}

TEST(GkTypeData, ArcCopiesCarryTheFlagOnlyWhenAsked)
{
    GK_ARC* arc = gk_arc_data_alloc();
    ASSERT_NE(arc, nullptr);
    EXPECT_EQ(arc->degenerate, 0);
    *arc = GK_ARC{1, 2, 0.5, 3, 4, 1};
    GK_ARC* copy = gk_arc_data_copy(arc);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->degenerate, 1);
    EXPECT_EQ(copy->y1, 4);

    GK_ARC values{};
    EXPECT_EQ(gk_arc_values_copy(arc, &values), &values);
    EXPECT_EQ(values.bulge, 0.5);
    // The source has the flag set, yet the values copy leaves 0 here, unlike gk_arc_data_copy
    // above.
    EXPECT_EQ(values.degenerate, 0);
    EXPECT_EQ(gk_arc_values_copy(arc, nullptr), nullptr);
    EXPECT_EQ(gk_arc_values_copy(nullptr, &values), nullptr);
    EXPECT_EQ(gk_arc_bulge(arc), 0.5);
    gk_arc_data_free(arc);
    gk_arc_data_free(copy);
}

TEST(GkTypeData, LineAndCornerData)
{
    const GK_POINT a{1, 2};
    const GK_POINT b{3, 4};
    GK_LINE* line = gk_line_data_new(&a, &b);
    GK_LINE* copy = gk_line_data_copy(line);
    EXPECT_EQ(copy->start.x, 1);
    EXPECT_EQ(copy->end.y, 4);
    // Start and end are passed in swapped order to show that the existing record is overwritten.
    gk_line_data_set(&b, &a, copy);
    EXPECT_EQ(copy->start.x, 3);
    gk_line_data_free(line);
    gk_line_data_free(copy);

    const GK_POINT c{5, 6};
    GK_CORNER* corner = gk_corner_data_new(&a, &b, &c);
    GK_CORNER* corner_copy = gk_corner_data_copy(corner);
    EXPECT_EQ(corner_copy->incoming.x, 3);
    EXPECT_EQ(corner_copy->outgoing.y, 6);
    gk_mem_free(corner);
    gk_mem_free(corner_copy);
}

TEST(GkTypeData, NewNurbsHasNoSideTable)
{
    GK_NURBS* nurbs = gk_nurbs_data_new(5, 3);
    ASSERT_NE(nurbs, nullptr);
    EXPECT_EQ(gk_nurbs_count(nurbs), 5);
    EXPECT_EQ(gk_nurbs_order(nurbs), 3);
    EXPECT_EQ(nurbs->side, nullptr);
    // -1 means the table was never built, which a count of 0 could not tell apart from an empty
    // table.
    EXPECT_EQ(nurbs->side_count, -1);
    EXPECT_EQ(nurbs->offset, 0);
    EXPECT_EQ(gk_nurbs_set_offset(nurbs, -2.5), nurbs);
    EXPECT_EQ(nurbs->offset, -2.5);
    gk_nurbs_data_free(nurbs);
    EXPECT_EQ(gk_nurbs_data_new(0, 3), nullptr);
    EXPECT_EQ(gk_nurbs_data_new(3, 0), nullptr);
}

struct SideCase {
    const char* name;
    int32_t count;  // -1: never built
};

class GkSideTableCopy : public ::testing::TestWithParam<SideCase> {};

TEST_P(GkSideTableCopy, CopyKeepsTheCount)
{
    const int32_t count = GetParam().count;
    GK_NURBS* nurbs = gk_nurbs_data_new(2, 2);
    // Two points of three doubles each make 6, and 2 points of order 2 need 2 + 2 = 4 knots. They
    // are filled so that the copy reads defined values.
    gk_doubles_zero(nurbs->points, 6);
    gk_doubles_zero(nurbs->knots, 4);
    // A count of 0 still allocates, giving a built but empty table; only -1 leaves the pointer
    // null.
    if (count >= 0) {
        nurbs->side = static_cast<GK_SIDE_ENTRY*>(gk_mem_alloc(count * sizeof(GK_SIDE_ENTRY)));
        for (int32_t i = 0; i < count; ++i)
            nurbs->side[i] = GK_SIDE_ENTRY{double(i), 0.1 * i, i + 1};
        nurbs->side_count = count;
    }
    GK_NURBS* copy = gk_nurbs_data_copy(nurbs);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->side_count, count);
    if (count < 0) {
        EXPECT_EQ(copy->side, nullptr);
    }
    for (int32_t i = 0; i < count; ++i) {
        EXPECT_EQ(copy->side[i].value, i);
        EXPECT_EQ(copy->side[i].span, i + 1);
    }
    // The copy already has its table here, so this also runs the table copy onto a filled target.
    // It returns the count, -1 included.
    EXPECT_EQ(gk_nurbs_side_table_copy(nurbs, copy), count);
    gk_nurbs_data_free(nurbs);
    gk_nurbs_data_free(copy);
}

INSTANTIATE_TEST_SUITE_P(Table, GkSideTableCopy,
                         ::testing::Values(SideCase{"never_built", -1}, SideCase{"empty", 0},
                                           SideCase{"three", 3}),
                         [](const ::testing::TestParamInfo<SideCase>& info) {
                             // The name becomes part of the test's name, so it must be unique
                             // within this table.
                             return std::string(info.param.name);
                         });

TEST(GkTypeData, PolylineCopyCopiesEveryChunk)
{
    // Taken as a baseline, so that the check at the end finds any list that freeing the polylines
    // left behind.
    const int32_t lists = gk_list_live_count();
    auto chunk = [](int32_t capacity, std::vector<double> xy) {
        // Vertices are x, y, bulge triples, but the last one has no room for a bulge: a capacity
        // of 4 takes 3 * 4 - 1 = 11 doubles.
        auto* c = static_cast<GK_PLINE*>(gk_mem_alloc(sizeof(GK_PLINE)));
        const int32_t n = static_cast<int32_t>(xy.size() / 2);
        *c = GK_PLINE{static_cast<GK_VERTEX*>(gk_mem_alloc((3 * capacity - 1) * sizeof(double))),
                      n, capacity, nullptr};
        for (int32_t i = 0; i < n; ++i) {
            c->vertices[i].x = xy[2 * i];
            c->vertices[i].y = xy[2 * i + 1];
            // In a full chunk the last vertex's bulge would lie past the end of the block, so it
            // is never written.
            if (i + 1 < n)
                c->vertices[i].bulge = 0.1 * i;
        }
        return c;
    };
    GK_PLINE* head = chunk(4, {0, 0, 1, 0, 2, 0});
    head->cont = gk_list_new();
    // Further chunks hang in the list of the head chunk, and their own cont stays null. This one
    // is full, 3 of 3, while the head has a vertex to spare.
    gk_list_append(head->cont, chunk(3, {2, 0, 3, 1, 4, 1}));

    GK_PLINE* copy = gk_pline_copy(head);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(gk_pline_chunk_capacity(copy), 4);
    EXPECT_EQ(gk_pline_chunk_count(copy), 3);
    EXPECT_EQ(copy->vertices[1].bulge, 0.1);
    ASSERT_NE(copy->cont, nullptr);
    auto* cont = static_cast<GK_PLINE*>(gk_list_first_data(copy->cont));
    // Different pointers show that the chunk itself was copied and not just the list that refers
    // to it.
    EXPECT_NE(cont, gk_list_first_data(head->cont));
    EXPECT_EQ(cont->vertices[2].x, 4);
    EXPECT_EQ(cont->cont, nullptr);
    gk_pline_free(head);
    gk_pline_free(copy);
    gk_pline_free(nullptr);
    EXPECT_EQ(gk_list_live_count(), lists);
}

TEST(GkArrays, ElementWiseRoutines)
{
    const double a[3] = {1, 2, 4};
    const double b[3] = {0.5, -1, 2};
    double out[3] = {};
    EXPECT_EQ(gk_doubles_add(a, b, 3, out), out);
    EXPECT_TRUE(gk_doubles_equal(out, std::vector<double>{1.5, 1, 6}.data(), 3, 0));
    gk_doubles_scale(a, -2, 3, out);
    EXPECT_TRUE(gk_doubles_equal(out, std::vector<double>{-2, -4, -8}.data(), 3, 0));
    // Computes a + 2 * b, for instance 2 + 2 * -1 = 0 in the middle.
    gk_doubles_axpy(a, b, 2, 3, out);
    EXPECT_TRUE(gk_doubles_equal(out, std::vector<double>{2, 0, 8}.data(), 3, 0));
    double diff[3] = {9, 9, 9};
    gk_doubles_diff(a, 3, diff);
    // Three inputs have only two differences, so the third element keeps its 9.
    EXPECT_TRUE(gk_doubles_equal(diff, std::vector<double>{1, 2, 9}.data(), 3, 0));
    // The first pair differs by exactly 0.5, but the second by 3, which is enough to fail.
    EXPECT_FALSE(gk_doubles_equal(a, b, 3, 0.5));
    EXPECT_TRUE(gk_doubles_equal(a, a, 0, 0));
    gk_doubles_zero(out, 2);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[2], 8);
    gk_doubles_copy(a, 3, out);
    EXPECT_EQ(out[2], 4);
}

TEST(GkArrays, MinMaxOrdersTwoValues)
{
    double lo = 0;
    double hi = 0;
    gk_minmax(3, -1, &lo, &hi);
    EXPECT_EQ(lo, -1);
    EXPECT_EQ(hi, 3);
    gk_minmax(-1, 3, &lo, &hi);
    EXPECT_EQ(lo, -1);
    EXPECT_EQ(hi, 3);
}

}  // namespace
